#include "window/WindowClock.h"

#include <algorithm>
#include <climits>

#include "core/game/Game.h"
#include "window/WallTime.h"

TWindowClock::TWindowClock(TGame& game, std::function<void()> fired)
    : game_(game), fired_(std::move(fired)), origin_(WallTimeNow()) {
  timer_.setTimerType(Qt::PreciseTimer);
  timer_.setSingleShot(true);
  QObject::connect(&timer_, &QTimer::timeout, [this] { Wake(); });
}

const TGameClock& TWindowClock::Game() const { return game_.Clock(); }

std::int64_t TWindowClock::Now() const { return game_.Time(); }

std::int64_t TWindowClock::Time() {
  std::int64_t time = WallTimeNow() - origin_ - behind_;
  if (const auto due = game_.NextDue(); due && time > *due) {
    behind_ += time - *due;
    time = *due;
  }
  return time;
}

void TWindowClock::CatchUp() { game_.AdvanceTo(Time()); }

void TWindowClock::Follow() {
  const auto due = game_.NextDue();
  if (!due) {
    timer_.stop();
    return;
  }
  timer_.start(
      int(std::clamp<std::int64_t>(*due - (WallTimeNow() - origin_ - behind_), 0, INT32_MAX)));
}

void TWindowClock::Wake() {
  // Inside a handler the event is held: time passes to it all the same. A
  // timer that wakes a millisecond early by the wall clock's rounding has
  // still brought the event's time.
  const auto due = game_.Clock().Due();
  if (!due) return;
  const std::uint64_t before = game_.Clock().Events();
  game_.AdvanceTo(std::max(*due, Time()));
  if (game_.Clock().Events() != before && fired_) fired_();
  Follow();
}
