/*
 * Holds a timer's settings and tells the backend about each change, so that it can reschedule; the
 * backend calls Fire when the interval has elapsed.
 */
#include "platform/Timer.h"

#include "platform/Application.h"
#include "platform/Backend.h"

namespace platform {

TTimer::TTimer(TComponent* owner) : TComponent(owner) { Backend::Get().TimerChanged(*this); }

TTimer::~TTimer() { Backend::Get().TimerDestroyed(*this); }

void TTimer::SetEnabled(bool value) {
  // An unchanged value must not reach the backend, as that would restart the countdown.
  if (enabled_ == value) return;
  enabled_ = value;
  Backend::Get().TimerChanged(*this);
}

void TTimer::SetInterval(int value) {
  if (interval_ == value) return;
  interval_ = value;
  Backend::Get().TimerChanged(*this);
}

void TTimer::SetOnTimer(TNotifyEvent handler) {
  onTimer_ = std::move(handler);
  Backend::Get().TimerChanged(*this);
}

void TTimer::Fire() {
  // The guard below clears running_ even when the handler throws; otherwise the timer would stay
  // blocked.
  if (running_ || !enabled_ || !onTimer_) return;
  struct Running {
    bool& flag;
    explicit Running(bool& f) : flag(f) { flag = true; }
    ~Running() { flag = false; }
  } running(running_);
  // The handler may replace itself; keep the one that runs alive.
  TNotifyEvent handler = onTimer_;
  Application->Dispatch([&] { handler(this); });
}

}  // namespace platform
