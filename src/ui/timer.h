#pragma once
// Timers that deliver on the UI thread. `Timer` is a form component driven by a window timer
// of the UI thread's utility window. `ThreadTimer` needs no window: a thread timer whose
// ticks arrive from the message loop of the thread that started it; its binding is looked up
// by id, so a tick that arrives after the owner is gone only kills the system timer.
// Handlers that throw are reported (ReportError) and the timer keeps running.
#include <windows.h>

#include <functional>
#include <memory>

#include "ui/component.h"

namespace menuvo::ui {

class Timer : public Component {
 public:
  explicit Timer(Component* owner);
  ~Timer() override;

  Kind GetKind() const override { return Kind::Timer; }
  bool IsKindOf(Kind kind) const override { return kind == Kind::Timer || Component::IsKindOf(kind); }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  UINT Interval() const { return interval_; }
  void SetInterval(UINT ms);
  // Restarts the countdown (stop, then start with the current settings).
  void Restart();
  bool Running() const { return id_ != 0; }

  std::function<void(Timer&)> OnTimer;

  // Internal: a WM_TIMER of the utility window.
  void Tick();

 private:
  void Rearm();

  bool enabled_ = true;
  UINT interval_ = 1000;
  UINT_PTR id_ = 0;
};

// Internal: routes a WM_TIMER of the utility window to its Timer.
void DeliverWindowTimer(UINT_PTR id);

class ThreadTimer {
 public:
  ThreadTimer() = default;
  ~ThreadTimer();
  ThreadTimer(const ThreadTimer&) = delete;
  ThreadTimer& operator=(const ThreadTimer&) = delete;

  // Arms a timer ticking on the calling thread (which must run a message loop), replacing
  // a running one. False when the system refused it.
  bool Start(UINT intervalMs, std::function<void()> tick);
  void Stop();
  bool Running() const;

  struct Binding;

 private:
  std::shared_ptr<Binding> binding_;
};

}  // namespace menuvo::ui
