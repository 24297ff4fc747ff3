#pragma once
// The window-less timer component: a thread timer bound to the component, ticking on the
// thread that armed it. Setting Enabled, Interval or a different OnTimer re-arms it. A
// refused timer is retried twice after 100 ms; then an out-of-resources error is raised.
// Errors of OnTimer go to the error handler and never stop the timer; ticks arriving while
// such an error is being reported do not run the handler again.
#include <atomic>
#include <functional>
#include <mutex>
#include <stdexcept>

#include "ui/component.h"
#include "ui/timer.h"

namespace menuvo::controls {

class TRdTimer : public ui::Component {
 public:
  using Handler = std::function<void(TRdTimer&)>;

  explicit TRdTimer(ui::Component* owner);
  ~TRdTimer() override;

  ui::Kind GetKind() const override { return ui::Kind::RdTimer; }
  bool IsKindOf(ui::Kind kind) const override { return kind == ui::Kind::RdTimer || Component::IsKindOf(kind); }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value);
  int Interval() const { return interval_; }
  void SetInterval(int ms);
  // A handler and an identity: assigning the same identity again does not re-arm.
  void SetOnTimer(Handler handler, const void* identity);
  bool Armed() const;
  static int LiveTimers() { return live_.load(); }

 private:
  void UpdateTimer();
  void Tick();

  bool enabled_ = true;
  int interval_ = 1000;
  Handler onTimer_;
  const void* handlerIdentity_ = nullptr;
  bool busy_ = false;
  mutable std::recursive_mutex lock_;
  ui::ThreadTimer timer_;
  static std::atomic<int> live_;
};

// Raised when the system refuses a timer three times.
class TimerOutOfResources : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace menuvo::controls
