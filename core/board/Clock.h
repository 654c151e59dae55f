#pragma once

#include <functional>

// Which of the game's two handlers the clock runs when it falls due.
enum class TTimerHandler { None, Tick, EndReady };

// The setting of the game's timer: it falls due every Interval milliseconds
// while Enabled. Its countdown restarts whenever Interval or Enabled changes,
// or a handler is set; the game's clock (TGameClock) learns of it through
// Changed and keeps the time.
class TClock {
 public:
  bool Enabled() const { return enabled_; }
  int Interval() const { return interval_; }
  TTimerHandler Handler() const { return handler_; }
  void SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    if (Changed) Changed();
  }
  void SetInterval(int value) {
    if (interval_ == value) return;
    interval_ = value;
    if (Changed) Changed();
  }
  void SetHandler(TTimerHandler handler) {
    handler_ = handler;
    if (Changed) Changed();
  }

  // A handler is running: the game's clock never re-enters it.
  bool Running = false;
  std::function<void()> Changed;

 private:
  bool enabled_ = false;
  int interval_ = 60;
  TTimerHandler handler_ = TTimerHandler::Tick;
};

const char* HandlerName(TTimerHandler handler);
