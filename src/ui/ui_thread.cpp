/*
 * Owns the UI thread's hidden message-only window and its message loop. Work from other threads
 * travels as a heap-allocated std::function whose pointer is posted to that window; UtilityProc
 * takes it back, runs it guarded and frees it. SendToUi makes the same post and then waits on an
 * event. Exceptions from handed-over work and from key preview go through ReportError, to the
 * installed handler or else to the trace.
 */
#include "ui/ui_thread.h"

#include <atomic>
#include <memory>

#include "common/win/handles.h"
#include "common/win/trace.h"
#include "ui/form.h"
#include "ui/timer.h"

namespace menuvo::ui {

namespace {

constexpr UINT kPostedWork = WM_APP + 1;

// Zero until InitUiThread succeeds; after that, the id of the thread that made the utility window.
std::atomic<DWORD> uiThreadId{0};
std::atomic<HWND> utilityWindow{nullptr};
std::function<void(std::exception_ptr)> errorHandler;

void RunGuarded(const std::function<void()>& fn) {
  try {
    fn();
  } catch (...) {
    ReportError(std::current_exception());
  }
}

LRESULT CALLBACK UtilityProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case kPostedWork: {
      // Takes ownership of the posted pointer, so the function is freed once it has run.
      std::unique_ptr<std::function<void()>> fn(reinterpret_cast<std::function<void()>*>(lParam));
      if (fn && *fn) RunGuarded(*fn);
      return 0;
    }
    case WM_TIMER:
      DeliverWindowTimer(wParam);
      return 0;
  }
  return ::DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace

void InitUiThread() {
  if (uiThreadId.load()) return;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = &UtilityProc;
  wc.hInstance = ::GetModuleHandleW(nullptr);
  wc.lpszClassName = L"MenuvoUiThread";
  ::RegisterClassExW(&wc);
  HWND hwnd = ::CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                wc.hInstance, nullptr);
  // On failure nothing is recorded, so PostToUi and SendToUi keep returning false and a later
  // InitUiThread tries again.
  if (!hwnd) {
    Trace(L"UiThread window Failed:", ::GetLastError());
    return;
  }
  utilityWindow = hwnd;
  uiThreadId = ::GetCurrentThreadId();
}

bool IsUiThread() { return uiThreadId.load() == ::GetCurrentThreadId(); }

HWND UtilityWindow() { return utilityWindow.load(); }

bool PostToUi(std::function<void()> fn) {
  HWND hwnd = utilityWindow.load();
  if (!hwnd || !fn) return false;
  auto* heap = new std::function<void()>(std::move(fn));
  // A posted message owns the copy; a copy that could not be posted is freed here.
  if (!::PostMessageW(hwnd, kPostedWork, 0, reinterpret_cast<LPARAM>(heap))) {
    delete heap;
    return false;
  }
  return true;
}

bool SendToUi(std::function<void()> fn) {
  HWND hwnd = utilityWindow.load();
  if (!hwnd || !fn) return false;
  if (IsUiThread()) {
    RunGuarded(fn);
    return true;
  }
  // Posted like PostToUi, so work handed over earlier by the same thread runs first; the
  // caller waits for the done signal while the UI window exists.
  auto done = std::make_shared<win::UniqueHandle>(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
  // The event is shared with the posted work, so it stays valid if this caller gives up before the
  // work runs.
  if (!*done) return false;
  bool posted = PostToUi([fn = std::move(fn), done] {
    RunGuarded(fn);
    ::SetEvent(done->Get());
  });
  if (!posted) return false;
  // Polls every 100 ms, so a destroyed UI window ends the wait with false.
  while (::WaitForSingleObject(done->Get(), 100) == WAIT_TIMEOUT)
    if (!::IsWindow(hwnd)) return false;
  return true;
}

void DispatchUiMessage(MSG& msg) {
  if (msg.message == WM_KEYDOWN || msg.message == WM_KEYUP || msg.message == WM_SYSKEYDOWN ||
      msg.message == WM_SYSKEYUP || msg.message == WM_CHAR) {
    if (Form* form = Form::FormOf(msg.hwnd)) {
      bool eaten = false;
      try {
        // A form's key preview can swallow the message; a preview that throws counts as not
        // swallowed.
        eaten = form->PreviewKey(msg);
      } catch (...) {
        ReportError(std::current_exception());
      }
      if (eaten) return;
    }
  }
  ::TranslateMessage(&msg);
  ::DispatchMessageW(&msg);
}

int RunMessageLoop() {
  MSG msg;
  while (true) {
    BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
    // GetMessageW gives 0 for WM_QUIT, whose wParam is the exit code, and -1 on failure.
    if (got == 0) return static_cast<int>(msg.wParam);
    if (got == -1) return -1;
    DispatchUiMessage(msg);
  }
}

void QuitMessageLoop(int exitCode) { ::PostQuitMessage(exitCode); }

bool ProcessMessages() {
  MSG msg;
  while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      ::PostQuitMessage(static_cast<int>(msg.wParam));  // leave it for the outer loop
      return false;
    }
    DispatchUiMessage(msg);
  }
  return true;
}

void SetErrorHandler(std::function<void(std::exception_ptr)> handler) {
  errorHandler = std::move(handler);
}

void ReportError(std::exception_ptr error) {
  // A handler that throws falls back to the trace below.
  if (errorHandler) {
    try {
      errorHandler(error);
      return;
    } catch (...) {
    }
  }
  try {
    if (error) std::rethrow_exception(error);
  } catch (const std::exception& e) {
    Trace(L"Event Error:", std::wstring(e.what(), e.what() + strlen(e.what())));
  } catch (...) {
    Trace(L"Event Error:");
  }
}

}  // namespace menuvo::ui
