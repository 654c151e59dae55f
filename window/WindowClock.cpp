#include "window/WindowClock.h"

#include <algorithm>

#include "window/GameTime.h"

TWindowClock::TWindowClock(TGame& game, std::function<void()> fired)
    : clock_(game), fired_(std::move(fired)) {
  timer_.setTimerType(Qt::PreciseTimer);
  timer_.setSingleShot(true);
  QObject::connect(&timer_, &QTimer::timeout, [this] { Wake(); });
  behind_ = GameTimeNow();
}

std::int64_t TWindowClock::WallTime() const { return GameTimeNow() - behind_; }

std::int64_t TWindowClock::InputTime() {
  std::int64_t time = std::max(clock_.Now(), WallTime());
  // An event that the wall clock has reached but that has not woken us yet
  // comes after this input, here and in a replay alike.
  if (const auto due = clock_.NextDue(); due && time >= *due)
    time = std::max(clock_.Now(), *due - 1);
  if (time > clock_.Now()) clock_.PassUntil(time);
  return clock_.Now();
}

void TWindowClock::Restart() {
  timer_.stop();
  clock_.Restart();
  Follow();
}

void TWindowClock::Follow() {
  const auto due = clock_.NextDue();
  if (!due) {
    timer_.stop();
    return;
  }
  const std::int64_t wait = std::clamp<std::int64_t>(*due - WallTime(), 0, INT32_MAX);
  timer_.start(int(wait));
}

void TWindowClock::Skip(int milliseconds) {
  clock_.Skip(milliseconds);
  behind_ = std::max(behind_, GameTimeNow() - clock_.Now());
}

void TWindowClock::Wake() {
  // Inside a handler the event is held: time passes to it all the same.
  const auto due = clock_.Due();
  if (!due) return;
  const std::uint64_t before = clock_.Events();
  clock_.PassUntil(std::max(*due, clock_.Now()));
  behind_ = std::max(behind_, GameTimeNow() - clock_.Now());
  if (clock_.Events() != before && fired_) fired_();
  Follow();
}
