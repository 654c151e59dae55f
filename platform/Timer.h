#pragma once

#include "platform/Component.h"
#include "platform/Types.h"

namespace platform {

// The message-driven timer. Its countdown restarts whenever the interval, Enabled
// or the handler changes; a running handler is never re-entered.
class TTimer : public TComponent {
 public:
  explicit TTimer(TComponent* owner);
  ~TTimer() override;

  bool Enabled() const { return enabled_; }
  int Interval() const { return interval_; }
  const TNotifyEvent& OnTimer() const { return onTimer_; }
  void SetEnabled(bool value);
  void SetInterval(int value);
  void SetOnTimer(TNotifyEvent handler);

  // Called by the backends when the interval has elapsed.
  void Fire();
  bool Running() const { return running_; }

 private:
  bool enabled_ = true;
  int interval_ = 1000;
  TNotifyEvent onTimer_;
  bool running_ = false;
};

}  // namespace platform
