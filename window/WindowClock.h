#pragma once

#include <QTimer>
#include <cstdint>
#include <functional>

class TGame;
class TGameClock;

// Wakes the game in the real window when its clock next falls due. The game
// keeps its own time and decides what fires; the window only tells it the
// wall clock's time, counted from when the game was made, at each wake and
// with each input.
class TWindowClock {
 public:
  // fired runs after each wake that let events fire (the window draws then).
  TWindowClock(TGame& game, std::function<void()> fired);

  const TGameClock& Game() const;
  std::int64_t Now() const;
  // The wall clock's time, which game time follows: the time of an input that
  // comes now.
  std::int64_t WallTime() const;
  // Game time passes to the wall clock's, the events due by then firing.
  void CatchUp();
  // Waits for the next event, or for nothing while none can fire.
  void Follow();
  // The next event falls due now (or the wall clock has passed it): game time
  // passes to it and it fires.
  void Wake();
  void Stop() { timer_.stop(); }
  // A wake is waited for.
  bool Armed() const { return timer_.isActive(); }

 private:
  TGame& game_;
  std::function<void()> fired_;
  QTimer timer_;
  std::int64_t origin_;  // the wall clock when the game was made
};
