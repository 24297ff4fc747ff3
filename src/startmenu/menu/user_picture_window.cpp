/*
 * Shows a small popup with per-pixel alpha holding either a row's picture or the user picture
 * composed into its frame. The window class is registered once per process, and the constructing
 * object travels through CreateWindowExW's create parameter into GWLP_USERDATA, where WndProc
 * finds it. Both Show methods set clickable_ before calling Present. Present keeps the bitmap in
 * shown_ and hands it to UpdateLayeredWindow, or hides the window when the bitmap is empty. Only
 * while clickable_ is set does the window show a hand cursor and pass left-button releases to
 * OnUserPictureClick.
 */
#include "startmenu/menu/user_picture_window.h"

#include "common/win/trace.h"

namespace menuvo::menu {

namespace {
constexpr wchar_t kClassName[] = L"TLogoHintWindow";
}

// The result takes the frame's size, and the avatar goes into kUserPictureOpening, the rectangle
// from (11,11) to (60,61).
ui::Bitmap32 ComposeUserPicture(const ui::Picture& frame, const ui::Picture& avatar) {
  if (frame.Empty()) return {};
  ui::Bitmap32 out(frame.Width(), frame.Height());
  if (out.Empty()) return out;
  ui::DrawPictureAt(out.Dc(), 0, 0, frame);
  if (!avatar.Empty()) ui::DrawPicture(out.Dc(), kUserPictureOpening, avatar);
  // Finishes the GDI drawing batched on this thread before anything reads the bitmap's pixels.
  GdiFlush();
  return out;
}

// An empty setting, or one whose file gives an empty picture, falls back to the default, which is
// returned even when it is empty too.
ui::Picture LoadAvatar(const std::wstring& settingPath, const std::wstring& defaultPath) {
  if (!settingPath.empty()) {
    ui::Picture own = ui::Picture::FromFile(settingPath);
    if (!own.Empty()) return own;
  }
  return ui::Picture::FromFile(defaultPath);
}

UserPictureWindow::UserPictureWindow(HWND owner) {
  // The function-local static runs the registration once, on the first construction; the atom is
  // not checked, and when creation fails window_ holds no handle, so Present and Hide do nothing.
  static const ATOM atom = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &UserPictureWindow::WndProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kClassName;
    return RegisterClassExW(&wc);
  }();
  (void)atom;
  // The window takes no focus and gets no taskbar button; `this` reaches WndProc as
  // lpCreateParams, and Present replaces the 64x64 size with the bitmap's.
  window_.Reset(CreateWindowExW(WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kClassName, L"",
                                WS_POPUP, 0, 0, 64, 64, owner, nullptr, GetModuleHandleW(nullptr), this));
}

void UserPictureWindow::ShowRowPicture(const std::wstring& path, POINT at) {
  // A row picture is never clickable; a path that does not load gives an empty bitmap and hides
  // the window.
  clickable_ = false;
  Present(ui::Picture::FromFile(path).Bitmap(), at);
}

void UserPictureWindow::ShowUserPicture(POINT at, const std::wstring& framePath,
                                        const std::wstring& avatarSetting, const std::wstring& defaultAvatar) {
  clickable_ = true;
  Present(ComposeUserPicture(ui::Picture::FromFile(framePath), LoadAvatar(avatarSetting, defaultAvatar)), at);
}

void UserPictureWindow::Present(ui::Bitmap32 bitmap, POINT at) {
  HWND h = window_.Get();
  if (!h) return;
  if (bitmap.Empty()) {  // nothing loadable: show nothing rather than a stale picture
    Hide();
    return;
  }
  shown_ = std::move(bitmap);
  SIZE size{shown_.Width(), shown_.Height()};
  POINT source{0, 0};
  // A constant alpha of 255 together with AC_SRC_ALPHA means only the bitmap's own per-pixel alpha
  // decides the blending.
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  GdiFlush();
  // A failed update is only traced; the window is still moved and shown below.
  if (!UpdateLayeredWindow(h, nullptr, &at, &size, shown_.Dc(), &source, 0, &blend, ULW_ALPHA))
    Trace(L"UpdateLayeredWindow Failed:", GetLastError());
  // An owned window stays above its owner by itself: no change of the z-order here.
  SetWindowPos(h, nullptr, at.x, at.y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void UserPictureWindow::Hide() {
  if (window_) ShowWindow(window_.Get(), SW_HIDE);
}

LRESULT CALLBACK UserPictureWindow::WndProc(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
  // Messages that arrive before WM_NCCREATE find no pointer, which is why every use of self checks
  // it for null.
  if (msg == WM_NCCREATE) {
    SetWindowLongPtrW(window, GWLP_USERDATA,
                      LONG_PTR(reinterpret_cast<const CREATESTRUCTW*>(lp)->lpCreateParams));
  }
  auto* self = reinterpret_cast<UserPictureWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  try {
    switch (msg) {
      // A click does not activate the popup, so the menu keeps the focus.
      case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
      case WM_SETCURSOR:
        if (self && self->clickable_ && LOWORD(lp) == HTCLIENT) {
          SetCursor(LoadCursorW(nullptr, IDC_HAND));
          return TRUE;
        }
        break;
      case WM_LBUTTONUP:
        if (self && self->clickable_ && self->OnUserPictureClick) self->OnUserPictureClick();
        return 0;
      // After this message the pointer is gone, so later messages find no object.
      case WM_NCDESTROY:
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        break;
    }
  } catch (...) {
    Trace(L"TLogoHintWindow: error in message ", msg);
    return 0;
  }
  return DefWindowProcW(window, msg, wp, lp);
}

}  // namespace menuvo::menu
