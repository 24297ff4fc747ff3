/*
 * Delivers timer ticks on the UI thread in two ways. A Timer arms a window timer of the utility
 * window under an id taken from a counter, and WindowTimers maps that id back to the Timer for
 * DeliverWindowTimer. Every change of setting goes through Rearm, which kills the old timer and
 * arms a new one. A ThreadTimer arms a windowless timer with a system-chosen id. Its Binding lives
 * in a mutex-protected map keyed by thread and id, and the callback copies out a shared pointer so
 * the tick runs outside the lock.
 */
#include "ui/timer.h"

#include <map>
#include <mutex>
#include <utility>

#include "common/win/trace.h"
#include "ui/ui_thread.h"

namespace menuvo::ui {

// ---- window timers ----

namespace {
std::map<UINT_PTR, Timer*>& WindowTimers() {
  static std::map<UINT_PTR, Timer*> timers;  // UI thread only
  return timers;
}
UINT_PTR nextWindowTimerId = 1;
}  // namespace

Timer::Timer(Component* owner) : Component(owner) {}

Timer::~Timer() {
  // Clearing enabled_ first makes Rearm only kill the timer and unregister it.
  enabled_ = false;
  Rearm();
}

void Timer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Rearm();
}

void Timer::SetInterval(UINT ms) {
  if (ms == interval_) return;
  interval_ = ms;
  Rearm();
}

void Timer::Restart() { Rearm(); }

// Always kills and unregisters any current timer first, so a restart also begins a fresh
// countdown. No new timer is armed while disabled, when the interval is 0, or during Loading.
void Timer::Rearm() {
  if (id_) {
    ::KillTimer(UtilityWindow(), id_);
    WindowTimers().erase(id_);
    id_ = 0;
  }
  if (!enabled_ || interval_ == 0 || Loading()) return;
  if (!UtilityWindow()) InitUiThread();
  HWND window = UtilityWindow();
  if (!window) return;
  // Ids come from a counter and are not reused, so a late WM_TIMER for a killed id finds no Timer
  // in the map.
  UINT_PTR id = nextWindowTimerId++;
  if (!::SetTimer(window, id, interval_, nullptr)) {
    Trace(L"SetTimer Failed:", ::GetLastError());
    return;
  }
  id_ = id;
  WindowTimers()[id] = this;
}

void Timer::Tick() {
  if (!OnTimer) return;
  try {
    OnTimer(*this);
  } catch (...) {
    ReportError(std::current_exception());
  }
}

void DeliverWindowTimer(UINT_PTR id) {
  auto it = WindowTimers().find(id);
  // An id with no Timer is a stale one, and its window timer is killed so it stops ticking.
  if (it == WindowTimers().end()) {
    ::KillTimer(UtilityWindow(), id);
    return;
  }
  it->second->Tick();
}

// ---- thread timers ----

struct ThreadTimer::Binding {
  std::function<void()> tick;
  DWORD thread = 0;
  UINT_PTR id = 0;
};

namespace {

std::mutex threadTimersLock;
// Keyed by thread and id, because windowless timer ids from different threads can coincide.
std::map<std::pair<DWORD, UINT_PTR>, std::shared_ptr<ThreadTimer::Binding>>& ThreadTimers() {
  static std::map<std::pair<DWORD, UINT_PTR>, std::shared_ptr<ThreadTimer::Binding>> timers;
  return timers;
}

void CALLBACK ThreadTimerProc(HWND, UINT, UINT_PTR id, DWORD) {
  std::shared_ptr<ThreadTimer::Binding> binding;
  {
    std::lock_guard<std::mutex> lock(threadTimersLock);
    // The binding is copied out under the lock. The tick then runs unlocked, so it may call Stop
    // or Start without deadlocking, and the binding stays alive through the call.
    auto it = ThreadTimers().find({::GetCurrentThreadId(), id});
    if (it != ThreadTimers().end()) binding = it->second;
  }
  if (!binding) {  // the owner is gone: the system timer goes too
    ::KillTimer(nullptr, id);
    return;
  }
  try {
    if (binding->tick) binding->tick();
  } catch (...) {
    ReportError(std::current_exception());
  }
}

}  // namespace

ThreadTimer::~ThreadTimer() { Stop(); }

bool ThreadTimer::Start(UINT intervalMs, std::function<void()> tick) {
  // A running timer is stopped first, so one ThreadTimer holds at most one binding.
  Stop();
  // A null window with id 0 lets the system choose the id. The timer then belongs to the calling
  // thread.
  UINT_PTR id = ::SetTimer(nullptr, 0, intervalMs, &ThreadTimerProc);
  if (!id) return false;
  auto binding = std::make_shared<Binding>();
  binding->tick = std::move(tick);
  binding->thread = ::GetCurrentThreadId();
  binding->id = id;
  {
    std::lock_guard<std::mutex> lock(threadTimersLock);
    ThreadTimers()[{binding->thread, id}] = binding;
  }
  binding_ = std::move(binding);
  return true;
}

void ThreadTimer::Stop() {
  if (!binding_) return;
  {
    std::lock_guard<std::mutex> lock(threadTimersLock);
    ThreadTimers().erase({binding_->thread, binding_->id});
  }
  // Only the arming thread can kill it; elsewhere its next tick finds no binding and ends it.
  if (binding_->thread == ::GetCurrentThreadId()) ::KillTimer(nullptr, binding_->id);
  binding_.reset();
}

bool ThreadTimer::Running() const { return binding_ != nullptr; }

}  // namespace menuvo::ui
