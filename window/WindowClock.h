#pragma once

#include <QTimer>
#include <cstdint>
#include <functional>

class TGame;
class TGameClock;

// Wakes the game in the real window when its clock next falls due. The game
// keeps its own time and decides what fires; the window only tells it its
// time, the wall clock's counted from when the game was made, at each wake and
// with each input.
class TWindowClock {
 public:
  // fired runs after each wake that let events fire (the window draws then).
  TWindowClock(TGame& game, std::function<void()> fired);

  const TGameClock& Game() const;
  std::int64_t Now() const;
  // The window's game time, the time of an input that comes now: the wall
  // clock's, less what the game fell behind it. After a stall (the window
  // dragged, the machine asleep) the game goes on where it stood rather than
  // rushing through all it missed at once: at most the next event is due.
  std::int64_t Time();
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
  std::int64_t origin_;      // the wall clock when the game was made
  std::int64_t behind_ = 0;  // how far the game fell behind the wall clock
};
