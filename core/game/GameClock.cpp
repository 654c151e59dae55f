#include "core/game/GameClock.h"

#include <algorithm>

#include "core/game/Game.h"

std::int64_t TimeAfter(std::int64_t time, std::int64_t milliseconds) {
  milliseconds = std::max<std::int64_t>(milliseconds, 0);
  return time > INT64_MAX - milliseconds ? INT64_MAX : time + milliseconds;
}

namespace {

// The first point of the grid from origin, every interval, after time.
std::int64_t GridAfter(std::int64_t origin, std::int64_t interval, std::int64_t time) {
  const std::int64_t periods = (time - origin) / interval + 1;
  return periods > (INT64_MAX - origin) / interval ? INT64_MAX : origin + periods * interval;
}

}  // namespace

void TGameClock::Restart() {
  const TClock& timer = game_.World.Timer;
  if (!timer.Enabled() || timer.Interval() <= 0 || timer.Handler() == TTimerHandler::None) {
    active_ = false;
    return;
  }
  active_ = true;
  origin_ = now_;
  due_ = TimeAfter(now_, timer.Interval());
  late_ = false;
  restarted_ = true;
}

void TGameClock::Skip(std::int64_t milliseconds) { now_ = TimeAfter(now_, milliseconds); }

void TGameClock::AdvanceTo(std::int64_t time) {
  TClock& timer = game_.World.Timer;
  // A handler is never re-entered: time passing inside one lets no event through.
  while (active_ && !timer.Running && (due_ <= time || late_)) {
    if (game_.TickMovesNothing()) {
      // Every creature stands frozen: the events change nothing, however long
      // the time, and the clock keeps its grid past its end.
      due_ = GridAfter(origin_, timer.Interval(), std::max(time, now_));
      late_ = false;
      break;
    }
    now_ = std::max(now_, due_);
    const std::int64_t firedAt = now_;
    restarted_ = false;
    late_ = false;
    ++events_;
    {
      struct TRunning {
        bool& flag;
        explicit TRunning(bool& f) : flag(f) { flag = true; }
        ~TRunning() { flag = false; }
      } running(timer.Running);
      game_.TimerFired();
    }
    if (!active_ || restarted_) continue;
    // The grid stays where the last restart put it; events that fell due while
    // the handler ran come once, at once.
    due_ = GridAfter(origin_, timer.Interval(), firedAt);
    if (due_ <= now_) {
      due_ = now_;
      late_ = true;
    }
  }
  now_ = std::max(now_, time);
}

std::optional<std::int64_t> TGameClock::NextDue() const {
  if (game_.World.Timer.Running) return std::nullopt;
  return Due();
}

std::optional<std::int64_t> TGameClock::Due() const {
  if (!active_ || game_.TickMovesNothing()) return std::nullopt;
  // While its handler runs, the event it handles is still the one set.
  if (game_.World.Timer.Running) return GridAfter(origin_, game_.World.Timer.Interval(), due_);
  return late_ ? now_ : due_;
}
