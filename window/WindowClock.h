#pragma once

#include <QTimer>
#include <cstdint>
#include <functional>

#include "view/GameClock.h"

class TGame;

// The game's clock in the real window. Game time follows the wall clock, but an
// input never gets a time past an event that has not fired yet, and an event
// fires at its own time on the grid however late the wall clock wakes us. So
// the inputs and the events keep, on game time, the order they had here, and a
// replay played on the runner's virtual time meets them in the same order.
class TWindowClock {
 public:
  // fired runs after each wake that let events fire (the window draws then).
  TWindowClock(TGame& game, std::function<void()> fired);

  const TGameClock& Game() const { return clock_; }
  std::int64_t Now() const { return clock_.Now(); }
  // The game time of an input that comes now; events due before it have fired.
  std::int64_t InputTime();
  // The game set its clock anew: the countdown starts from now.
  void Restart();
  // Waits for the next event, or for nothing while none can fire.
  void Follow();
  // The game held for so long (a sleep, a tone), on game time as in the runner.
  void Skip(int milliseconds);
  // The next event falls due now: game time passes to it and it fires.
  void Wake();
  void Stop() { timer_.stop(); }
  // A wake is waited for.
  bool Armed() const { return timer_.isActive(); }

 private:
  std::int64_t WallTime() const;

  TGameClock clock_;
  std::function<void()> fired_;
  QTimer timer_;
  // How far game time is behind the wall clock: it grows when a wake comes
  // late, so that game time never jumps.
  std::int64_t behind_ = 0;
};
