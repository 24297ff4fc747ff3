#pragma once
// A message-only window for tests of code that posts or sends to a window: each message it
// gets goes to a handler, and the test pumps this thread's messages until a condition holds
// or a time limit passes.
#include <windows.h>

#include <functional>
#include <utility>

namespace menuvo::testing {

class MessageReceiver {
 public:
  using Handler = std::function<void(UINT msg, WPARAM wp, LPARAM lp)>;

  explicit MessageReceiver(Handler handler) : handler_(std::move(handler)) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kClassName;
    RegisterClassW(&wc);  // fails harmlessly when an earlier receiver registered it
    window_ = CreateWindowW(kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, this);
  }
  ~MessageReceiver() {
    if (window_) DestroyWindow(window_);
  }
  MessageReceiver(const MessageReceiver&) = delete;
  MessageReceiver& operator=(const MessageReceiver&) = delete;

  HWND Window() const { return window_; }

  // Dispatches this thread's messages until ready() holds or limitMs passed; returns ready().
  static bool PumpUntil(const std::function<bool()>& ready, DWORD limitMs) {
    const ULONGLONG end = GetTickCount64() + limitMs;
    while (!ready() && GetTickCount64() < end) {
      MSG msg;
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
      Sleep(5);
    }
    return ready();
  }

 private:
  static constexpr const wchar_t* kClassName = L"MenuvoTestMessageReceiver";

  static LRESULT CALLBACK Proc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE) {
      auto* create = reinterpret_cast<CREATESTRUCTW*>(lp);
      SetWindowLongPtrW(w, GWLP_USERDATA, LONG_PTR(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<MessageReceiver*>(GetWindowLongPtrW(w, GWLP_USERDATA));
    if (msg == WM_NCDESTROY) SetWindowLongPtrW(w, GWLP_USERDATA, 0);
    if (self && self->handler_) self->handler_(msg, wp, lp);
    return DefWindowProcW(w, msg, wp, lp);
  }

  Handler handler_;
  HWND window_ = nullptr;
};

}  // namespace menuvo::testing
