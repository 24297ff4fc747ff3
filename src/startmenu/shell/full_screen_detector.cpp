/*
 * Creates a hidden tool window, registers it with the shell as an appbar, and turns the shell's
 * full-screen notices into calls of onChange_ only when the state flips. The window's user data
 * points at the detector from WM_NCCREATE until the destructor clears it.
 */
#include "full_screen_detector.h"

#include <shellapi.h>

#include "common/protocol/messages.h"
#include "common/win/trace.h"

namespace menuvo::startmenu {

namespace {

constexpr wchar_t kDetectorClass[] = L"TCheckFullScreenMsg";

APPBARDATA AppbarRecord(HWND window) {
  APPBARDATA data{};
  data.cbSize = sizeof data;
  data.hWnd = window;
  data.uCallbackMessage = protocol::kMsgFullScreenAppbar;
  data.uEdge = ABE_TOP;
  data.rc = {0, 0, 50, 50};
  return data;
}

}  // namespace

FullScreenDetector::FullScreenDetector(Callback onChange) : onChange_(std::move(onChange)) {
  // The class is registered the first time any detector is built; later detectors reuse it.
  static const ATOM atom = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &FullScreenDetector::WndProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kDetectorClass;
    return RegisterClassExW(&wc);
  }();
  (void)atom;
  // A hidden top-level window: the shell only tells top-level appbars.
  window_.Reset(CreateWindowExW(WS_EX_TOOLWINDOW, kDetectorClass, L"", WS_POPUP, 0, 0, 0, 0,
                                nullptr, nullptr, GetModuleHandleW(nullptr), this));
  // Without a window, registered_ stays false and the destructor sends no ABM_REMOVE.
  if (!window_) return;
  APPBARDATA data = AppbarRecord(window_.Get());
  registered_ = SHAppBarMessage(ABM_NEW, &data) != 0;
}

FullScreenDetector::~FullScreenDetector() {
  if (registered_) {
    APPBARDATA data = AppbarRecord(window_.Get());
    SHAppBarMessage(ABM_REMOVE, &data);
  }
  // Cleared so a message that reaches the window while window_ is released no longer reaches this
  // destroyed object.
  if (window_) SetWindowLongPtrW(window_.Get(), GWLP_USERDATA, 0);
}

LRESULT CALLBACK FullScreenDetector::WndProc(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lp);
    // lpCreateParams carries this from CreateWindowExW; messages before WM_NCCREATE find no object
    // and go to DefWindowProcW.
    SetWindowLongPtrW(window, GWLP_USERDATA, LONG_PTR(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<FullScreenDetector*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self && msg == protocol::kMsgFullScreenAppbar) {
    try {
      self->OnAppbarNotice(wp, lp);
    } catch (...) {
      Trace(L"TCheckFullScreenMsg: error in the callback");
    }
    return 0;
  }
  return DefWindowProcW(window, msg, wp, lp);
}

void FullScreenDetector::OnAppbarNotice(WPARAM notice, LPARAM lp) {
  if (notice != ABN_FULLSCREENAPP) return;
  if (lp) {
    Trace(L"Is full");
    // Repeats are dropped: notices of full, full, not full give one call with true and one with
    // false.
    if (full_) return;
    full_ = true;
    if (onChange_) onChange_(true);
  } else {
    Trace(L"not is full");
    if (!full_) return;
    full_ = false;
    if (onChange_) onChange_(false);
  }
}

}  // namespace menuvo::startmenu
