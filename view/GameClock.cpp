#include "view/GameClock.h"

#include <algorithm>

#include "core/game/Game.h"

namespace {

// Time stops at the end of its range rather than wrapping round.
std::int64_t Later(std::int64_t time, std::int64_t milliseconds) {
  milliseconds = std::max<std::int64_t>(milliseconds, 0);
  return time > INT64_MAX - milliseconds ? INT64_MAX : time + milliseconds;
}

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
  due_ = Later(now_, timer.Interval());
  late_ = false;
  restarted_ = true;
}

void TGameClock::Skip(std::int64_t milliseconds) { now_ = Later(now_, milliseconds); }

void TGameClock::PassUntil(std::int64_t until) {
  // A handler is never re-entered: time passing inside one lets no event through.
  while (active_ && !game_.World.Timer.Running && (due_ <= until || late_)) {
    const std::int64_t interval = game_.World.Timer.Interval();
    if (game_.TickMovesNothing()) {
      // Every creature stands frozen: the events change nothing, however long
      // the time, and the clock keeps its grid past its end.
      due_ = GridAfter(origin_, interval, std::max(until, now_));
      late_ = false;
      break;
    }
    now_ = std::max(now_, due_);
    const std::int64_t firedAt = now_;
    restarted_ = false;
    late_ = false;
    ++events_;
    game_.TimerFired(now_);
    if (!active_ || restarted_) continue;
    // The grid stays where the last restart put it; events that fell due while
    // the handler ran come once, at once.
    due_ = GridAfter(origin_, game_.World.Timer.Interval(), firedAt);
    if (due_ <= now_) {
      due_ = now_;
      late_ = true;
    }
  }
  now_ = std::max(now_, until);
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
