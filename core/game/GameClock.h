#pragma once

#include <cstdint>
#include <optional>

class TGame;

// A time later by milliseconds (none when negative), stopping at the end of
// the range rather than wrapping round.
std::int64_t TimeAfter(std::int64_t time, std::int64_t milliseconds);

// The game's clock on game time, in whole milliseconds that only go forward.
// It falls due every Interval of the game's timer counted from its last
// restart, however long its handler takes. A handler is never re-entered: an
// event that falls due while it runs fires as soon as it returns, once, and the
// later ones keep the grid. The game owns it; whoever shows the game only says
// how far time has come (the runner by its script, the window by its wall
// clock, the page by the browser's), so a game recorded in one plays the same
// in the others.
class TGameClock {
 public:
  explicit TGameClock(TGame& game) : game_(game) {}

  std::int64_t Now() const { return now_; }
  // The game set its timer anew: the countdown starts from now.
  void Restart();
  // Time passes while the game handles nothing (a sleep, a tone).
  void Skip(std::int64_t milliseconds);
  // Time passes until then; every event due by then fires, in order, each at
  // its own time. A time already past changes nothing.
  void AdvanceTo(std::int64_t time);
  // When the next event can fire: nothing while the clock is stopped, while
  // its handler runs, or while a tick would change nothing.
  std::optional<std::int64_t> NextDue() const;
  // When the next event falls due, even while its handler runs and holds it.
  std::optional<std::int64_t> Due() const;
  // When the timer was last set anew (a level's or a life's get-ready wait, play).
  std::int64_t Restarted() const { return origin_; }
  // How many events have fired.
  std::uint64_t Events() const { return events_; }

 private:
  TGame& game_;
  std::int64_t now_ = 0;
  bool active_ = false;
  std::int64_t origin_ = 0;  // the last restart
  std::int64_t due_ = 0;
  bool late_ = false;  // fell due while its handler ran: fires as soon as it can
  bool restarted_ = false;
  std::uint64_t events_ = 0;
};
