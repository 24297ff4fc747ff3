/*
 * Runs the start screen's slow requests on a single background thread. The public calls only queue
 * a Request under the lock and wake the thread, starting it on first use; Run takes one request at
 * a time and Execute dispatches it by kind. Pause waits on the same condition variable, so the
 * destructor's stopping_ flag cuts any pause short and the thread returns instead of taking its
 * next request.
 */
#include "start_screen_worker.h"

#include <string>

#include "common/protocol/messages.h"
#include "common/protocol/names.h"
#include "common/win/crash_report.h"
#include "common/win/trace.h"

namespace menuvo::startmenu {

namespace {

// The pauses: how long the Windows key stays down, the wait after Escape to the flyout and the
// wait before a second task-list request.
constexpr DWORD kKeyHoldMs = 200;
constexpr DWORD kFlyoutWaitMs = 100;
constexpr DWORD kSecondCloseWaitMs = 200;
// A start screen that does not answer must not hold the worker (and the program's exit).
constexpr UINT kSendLimitMs = 2000;

HWND FindLauncher() { return FindWindowW(protocol::kStartScreenClass, nullptr); }

std::wstring ClassOf(HWND window) {
  wchar_t name[256] = {};
  if (!window || !GetClassNameW(window, name, 256)) return {};
  return name;
}

void Send(HWND window, UINT msg, WPARAM wp) {
  DWORD_PTR ignored = 0;
  // SMTO_ABORTIFHUNG and the 2-second limit let a hung target return early; the result is not
  // used.
  SendMessageTimeoutW(window, msg, wp, 0, SMTO_ABORTIFHUNG, kSendLimitMs, &ignored);
}

void SendWindowsKey(DWORD flags) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = VK_LWIN;
  input.ki.dwFlags = flags;
  // The extra info marks the key event as the program's own.
  input.ki.dwExtraInfo = protocol::kSyntheticKeyMarker;
  SendInput(1, &input, sizeof input);
}

}  // namespace

StartScreenWorker::~StartScreenWorker() {
  {
    std::lock_guard guard(lock_);
    stopping_ = true;
    // Requests not yet started are dropped; the one under way sees stopping_ through Pause.
    queue_.clear();
  }
  // Wakes both the idle wait in Run and any Pause, after the flag was set under the lock.
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void StartScreenWorker::Close(bool launcherOnPrimary) { Queue({Kind::Close, launcherOnPrimary}); }

void StartScreenWorker::PressWindowsKey() { Queue({Kind::WindowsKey}); }

void StartScreenWorker::StretchOver(HWND launcher, RECT area) {
  Queue({Kind::Stretch, true, launcher, area});
}

void StartScreenWorker::Queue(Request request) {
  {
    std::lock_guard guard(lock_);
    // Once destruction has begun, new requests are dropped and no thread is started.
    if (stopping_) return;
    queue_.push_back(request);
    // Started on the first request: most sessions never need it.
    if (!worker_.joinable()) worker_ = std::thread([this] { win::RunThreadGuarded([this] { Run(); }); });
  }
  wake_.notify_all();
}

void StartScreenWorker::Run() {
  for (;;) {
    Request request;
    {
      std::unique_lock guard(lock_);
      // Stopping wins over pending work: once it is set the thread returns even with requests
      // left.
      wake_.wait(guard, [this] { return stopping_ || !queue_.empty(); });
      if (stopping_) return;
      request = queue_.front();
      queue_.pop_front();
    }
    // Runs outside the lock, so Queue and the destructor are never blocked by a request under way.
    Execute(request);
  }
}

bool StartScreenWorker::Pause(DWORD ms) {
  std::unique_lock guard(lock_);
  // wait_for with a predicate returns true only when stopping_ was set, so Pause gives true after
  // a full wait and false when the owner is going.
  return !wake_.wait_for(guard, std::chrono::milliseconds(ms), [this] { return stopping_; });
}

void StartScreenWorker::Execute(const Request& request) {
  switch (request.kind) {
    case Kind::Close: CloseSequence(request.onPrimary); break;
    case Kind::WindowsKey: HoldWindowsKey(); break;
    case Kind::Stretch: {
      // The handle is checked because the window may be gone; width and height come from the
      // rectangle, so {0, 0, 1920, 1080} gives 1920 by 1080.
      const RECT& r = request.area;
      if (IsWindow(request.launcher))
        SetWindowPos(request.launcher, HWND_TOPMOST, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_SHOWWINDOW);
      break;
    }
  }
}

void StartScreenWorker::HoldWindowsKey() {
  Trace(L"CloseMetroWindow SendKey(VK_LWIN)");
  SendWindowsKey(0);
  // The pause result is ignored so the key-up is always sent.
  Pause(kKeyHoldMs);
  SendWindowsKey(KEYEVENTF_KEYUP);  // released even when the owner is going
}

void StartScreenWorker::CloseSequence(bool onPrimary) {
  HWND launcher = FindLauncher();
  if (!launcher) {
    HoldWindowsKey();
    return;
  }
  if (HWND flyout = FindWindowW(protocol::kFlyoutClass, nullptr)) {
    if (IsWindowEnabled(flyout)) {
      Send(flyout, WM_KEYDOWN, VK_ESCAPE);
      Send(flyout, WM_KEYUP, VK_ESCAPE);
    }
    // Ends the sequence if destruction began during the wait.
    if (!Pause(kFlyoutWaitMs)) return;
  }
  // A disabled start screen is taken as already closing, so no request is sent.
  if (!IsWindowEnabled(launcher)) return;
  Send(launcher, WM_SYSCOMMAND, SC_TASKLIST);
  // Only on the primary monitor does a second request follow, and only after a full wait.
  if (!onPrimary || !Pause(kSecondCloseWaitMs)) return;
  launcher = FindLauncher();
  // A second request only while the start screen still shows: sent to a hidden one it
  // would bring it back.
  if (launcher && IsWindowEnabled(launcher) && IsWindowVisible(launcher)) {
    const std::wstring cls = ClassOf(launcher);
    Trace(L"SC_TASKLIST find ", cls);
    if (cls == protocol::kStartScreenClass) Send(launcher, WM_SYSCOMMAND, SC_TASKLIST);
  }
}

}  // namespace menuvo::startmenu
