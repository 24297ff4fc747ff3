#include "ui/form.h"

#include <dwmapi.h>

#include "common/win/trace.h"
#include "ui/canvas.h"

namespace menuvo::ui {

Form::Form(Component* owner) : WindowedControl(owner) {
  Control::SetVisible(false);
  SetBounds(0, 0, 320, 240);
}

Form::~Form() { DestroyHandle(); }

void Form::FillCreateParams(CreateParams& params) {
  params.className = className_;
  params.caption = caption_;
  params.classStyle = classStyle_;
  params.parent = nullptr;  // no owner window
  DWORD style = WS_CLIPCHILDREN;
  switch (border_) {
    case FormBorder::None: style |= WS_POPUP; break;
    case FormBorder::Single: style |= WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX; break;
    case FormBorder::Sizeable: style |= WS_OVERLAPPEDWINDOW; break;
  }
  params.style = style & ~styleRemove_;
  DWORD ex = exAdd_ & ~exRemove_;
  if (alwaysOnTop_) ex |= WS_EX_TOPMOST;
  if (alphaBlend_) ex |= WS_EX_LAYERED;
  params.exStyle = ex;
}

void Form::HandleCreated() {
  if (alphaBlend_) ::SetLayeredWindowAttributes(HandleIfCreated(), 0, alphaValue_, LWA_ALPHA);
  ExtendFrame();
}

bool RectOnGlass(const RECT& client, const RECT& rect, const GlassFrame& glass) {
  if (!glass.enabled) return false;
  if (glass.sheetOfGlass) return true;
  RECT inner{client.left + glass.left, client.top + glass.top, client.right - glass.right,
             client.bottom - glass.bottom};
  return rect.left < inner.left || rect.top < inner.top || rect.right > inner.right || rect.bottom > inner.bottom;
}

bool Form::CompositionEnabled() const {
  BOOL enabled = FALSE;
  return SUCCEEDED(::DwmIsCompositionEnabled(&enabled)) && enabled;
}

void Form::SetGlassFrame(const GlassFrame& glass) {
  glass_ = glass;
  ExtendFrame();
  Invalidate();
}

void Form::ExtendFrame() {
  HWND h = HandleIfCreated();
  if (!h || !CompositionEnabled()) return;
  MARGINS margins{0, 0, 0, 0};
  if (glass_.enabled)
    margins = glass_.sheetOfGlass ? MARGINS{-1, -1, -1, -1}
                                  : MARGINS{glass_.left, glass_.right, glass_.top, glass_.bottom};
  ::DwmExtendFrameIntoClientArea(h, &margins);
}

void Form::PaintWindow(Canvas& canvas) {
  WindowedControl::PaintWindow(canvas);
  if (!GlassFrameExtended()) return;
  // Black with zero alpha is where the window manager shows the glass.
  RECT client = ClientRect();
  if (glass_.sheetOfGlass) {
    canvas.FillRect(client, RGB(0, 0, 0));
    return;
  }
  RECT inner{glass_.left, glass_.top, client.right - glass_.right, client.bottom - glass_.bottom};
  win::UniqueRegion glass(::CreateRectRgnIndirect(&client));
  win::UniqueRegion hole(::CreateRectRgnIndirect(&inner));
  ::CombineRgn(glass.Get(), glass.Get(), hole.Get(), RGN_DIFF);
  win::UniqueBrush black(::CreateSolidBrush(RGB(0, 0, 0)));
  ::FillRgn(canvas.Dc(), glass.Get(), black.Get());
}

Form* Form::FormOf(const Control& control) {
  const Control* c = &control;
  while (c->Parent()) c = c->Parent();
  return c->IsKindOf(Kind::Form) ? const_cast<Form*>(static_cast<const Form*>(c)) : nullptr;
}

bool Form::InGlassPaint(const Control& control) {
  Form* form = FormOf(control);
  if (!form || form == &control || !form->GlassFrameExtended()) return false;
  RECT rect = MakeRect(0, 0, control.Width(), control.Height());
  for (const Control* c = &control; c != form; c = c->Parent()) ::OffsetRect(&rect, c->Left(), c->Top());
  return RectOnGlass(form->ClientRect(), rect, form->Glass());
}

void Form::SetCaption(std::wstring caption) {
  caption_ = std::move(caption);
  if (HWND h = HandleIfCreated()) ::SetWindowTextW(h, caption_.c_str());
}

void Form::SetAlwaysOnTop(bool value) {
  alwaysOnTop_ = value;
  if (HWND h = HandleIfCreated())
    ::SetWindowPos(h, value ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Form::SetAlphaBlend(bool on, BYTE value) {
  alphaBlend_ = on;
  alphaValue_ = value;
  HWND h = HandleIfCreated();
  if (!h) return;
  LONG ex = ::GetWindowLongW(h, GWL_EXSTYLE);
  if (on) {
    ::SetWindowLongW(h, GWL_EXSTYLE, ex | WS_EX_LAYERED);
    ::SetLayeredWindowAttributes(h, 0, value, LWA_ALPHA);
  } else if (!(exAdd_ & WS_EX_LAYERED)) {
    ::SetWindowLongW(h, GWL_EXSTYLE, ex & ~WS_EX_LAYERED);
    ::RedrawWindow(h, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
  }
}

void Form::SetRegion(win::UniqueRegion region) {
  HWND h = Handle();
  if (!h) return;
  // On success the system owns the region.
  if (::SetWindowRgn(h, region.Get(), TRUE)) region.Release();
}

bool Form::UpdateLayered(const Bitmap32& bitmap, POINT position, BYTE constantAlpha) {
  HWND h = Handle();
  if (!h || bitmap.Empty()) return false;
  LONG ex = ::GetWindowLongW(h, GWL_EXSTYLE);
  if (!(ex & WS_EX_LAYERED)) ::SetWindowLongW(h, GWL_EXSTYLE, ex | WS_EX_LAYERED);
  ::GdiFlush();
  SIZE size{bitmap.Width(), bitmap.Height()};
  POINT source{0, 0};
  BLENDFUNCTION blend{AC_SRC_OVER, 0, constantAlpha, AC_SRC_ALPHA};
  win::WindowDc screen(nullptr);
  BOOL ok = ::UpdateLayeredWindow(h, screen.Get(), &position, &size, bitmap.Dc(), &source, 0,
                                  &blend, ULW_ALPHA);
  if (!ok) Trace(L"UpdateLayeredWindow Failed:", ::GetLastError());
  return ok != FALSE;
}

void Form::ShowNoActivate() {
  showNoActivate_ = true;
  if (Visible())
    VisibleChanged();
  else
    SetVisible(true);
  showNoActivate_ = false;
}

void Form::VisibleChanged() {
  if (Visible()) {
    HWND h = Handle();
    if (h) ::ShowWindow(h, showNoActivate_ ? SW_SHOWNOACTIVATE : SW_SHOW);
  } else if (HWND h = HandleIfCreated()) {
    ::ShowWindow(h, SW_HIDE);
  }
}

bool Form::Showing() const {
  HWND h = HandleIfCreated();
  return Visible() && h && ::IsWindowVisible(h);
}

void Form::Close() {
  if (HWND h = HandleIfCreated()) ::SendMessageW(h, WM_CLOSE, 0, 0);
}

LRESULT Form::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CLOSE: {
      if (!closeAllowed_) return 0;
      bool canClose = true;
      if (OnCloseQuery) OnCloseQuery(*this, canClose);
      if (!canClose) return 0;
      if (OnClose) OnClose(*this);
      Hide();
      return 0;
    }
    case WM_WINDOWPOSCHANGING: {
      LRESULT result = DefaultProc(msg, wParam, lParam);
      auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
      if (pos && !(pos->flags & SWP_NOMOVE) && OnPositionChanging) OnPositionChanging(*this, *pos);
      return result;
    }
    case WM_SHOWWINDOW:
      if (!wParam) PointerGone();
      if (lParam == 0) {
        if (wParam && OnShow) OnShow(*this);
        if (!wParam && OnHide) OnHide(*this);
      }
      break;
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        if (OnDeactivate) OnDeactivate(*this);
        break;
      }
      if (OnActivate) OnActivate(*this);
      if (!HIWORD(wParam) && OnActivateFocus && OnActivateFocus(*this)) return 0;
      break;
  }
  return WindowedControl::WndProc(msg, wParam, lParam);
}

Form* Form::FormOf(HWND hwnd) {
  if (!hwnd) return nullptr;
  WindowedControl* root = WindowedControl::FromHandle(::GetAncestor(hwnd, GA_ROOT));
  return root && root->IsKindOf(Kind::Form) ? static_cast<Form*>(root) : nullptr;
}

bool Form::PreviewKey(MSG& msg) {
  if (!keyPreview_) return false;
  if (msg.message == WM_CHAR) {
    if (!OnPreviewKeyPress) return false;
    wchar_t ch = static_cast<wchar_t>(msg.wParam);
    OnPreviewKeyPress(*this, ch);
    msg.wParam = ch;
    return ch == 0;
  }
  bool down = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
  auto& handler = down ? OnPreviewKeyDown : OnPreviewKeyUp;
  if (!handler) return false;
  WORD key = static_cast<WORD>(msg.wParam);
  handler(*this, key, ShiftFromKeyboard());
  msg.wParam = key;
  return key == 0;
}

}  // namespace menuvo::ui
