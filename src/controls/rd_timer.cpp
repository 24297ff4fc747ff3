/*
 * Keeps one thread timer in step with the component's settings. SetEnabled, SetInterval and
 * SetOnTimer (unless the identity matches) call UpdateTimer, which stops any running timer and
 * restarts it only when all three settings allow. live_ counts the timers armed by all instances.
 */
#include "controls/rd_timer.h"

#include <windows.h>

#include <string>

#include "common/text/text.h"
#include "ui/ui_thread.h"

namespace menuvo::controls {

std::atomic<int> TRdTimer::live_{0};

TRdTimer::TRdTimer(ui::Component* owner) : ui::Component(owner) {}

TRdTimer::~TRdTimer() {
  // Clearing enabled_ first makes UpdateTimer only stop the timer and decrement live_, never
  // re-arm it.
  enabled_ = false;
  UpdateTimer();
}

void TRdTimer::SetEnabled(bool value) {
  if (value == enabled_) return;
  enabled_ = value;
  UpdateTimer();
}

void TRdTimer::SetInterval(int ms) {
  if (ms == interval_) return;
  interval_ = ms;
  UpdateTimer();
}

void TRdTimer::SetOnTimer(Handler handler, const void* identity) {
  // A null identity never counts as the same, so such an assignment always re-arms, and so does
  // emptying the handler under the same identity.
  bool same = identity != nullptr && identity == handlerIdentity_ && bool(handler) == bool(onTimer_);
  onTimer_ = std::move(handler);
  handlerIdentity_ = identity;
  if (!same) UpdateTimer();
}

bool TRdTimer::Armed() const {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  return timer_.Running();
}

void TRdTimer::UpdateTimer() {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  if (timer_.Running()) {
    timer_.Stop();
    --live_;
  }
  // A zero or negative interval leaves the timer stopped, as do disabling and an empty handler.
  if (!enabled_ || interval_ <= 0 || !onTimer_) return;
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (attempt > 0) ::Sleep(100);
    if (timer_.Start(UINT(interval_), [this] { Tick(); })) {
      ++live_;
      return;
    }
  }
  wchar_t message[256] = L"";
  ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                   ::GetLastError(), 0, message, 256, nullptr);
  throw TimerOutOfResources(text::WideToUtf8(text::Trim(message)) + ":" + std::to_string(live_.load()));
}

void TRdTimer::Tick() {
  if (busy_ || !onTimer_) return;
  Handler handler = onTimer_;  // the handler may replace itself
  try {
    handler(*this);
  } catch (...) {
    busy_ = true;
    ui::ReportError(std::current_exception());
    busy_ = false;
  }
}

}  // namespace menuvo::controls
