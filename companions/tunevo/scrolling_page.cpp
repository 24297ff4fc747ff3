#include "companions/tunevo/scrolling_page.h"

#include <algorithm>

#include "companions/tunevo/page_scroll.h"

namespace menuvo::tunevo {

void ScrollingPage::FillCreateParams(ui::CreateParams& params) {
  Panel::FillCreateParams(params);
  params.exStyle |= WS_EX_CONTROLPARENT;
}

// Asking for the window here would create it before its controls, which then never appear.
int ScrollingPage::ViewHeight() {
  if (!HandleAllocated()) return Height();
  RECT client{};
  ::GetClientRect(Handle(), &client);
  return client.bottom - client.top;
}

void ScrollingPage::SetContentHeight(int height, int margin) {
  contentHeight_ = height;
  margin_ = margin;
  ScrollTo(position_);
}

void ScrollingPage::HandleCreated() {
  Panel::HandleCreated();
  UpdateScrollBar();
}

void ScrollingPage::UpdateScrollBar() {
  if (!HandleAllocated()) return;
  ::ShowScrollBar(Handle(), SB_VERT, Scrolls());
  if (!Scrolls()) return;
  SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, contentHeight_ - 1, UINT(ViewHeight()), position_, 0};
  ::SetScrollInfo(Handle(), SB_VERT, &info, TRUE);
}

// Moves every control, windowed or drawn by the page, so the framework's bounds stay the
// ones on screen.
void ScrollingPage::ScrollTo(int position) {
  const int next = ClampScroll(position, contentHeight_, ViewHeight());
  const int delta = next - position_;
  position_ = next;
  if (delta != 0) {
    for (ui::Control* child : Controls()) child->SetBounds(child->Left(), child->Top() - delta, child->Width(), child->Height());
    if (HandleAllocated()) ::RedrawWindow(Handle(), nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN);
  }
  UpdateScrollBar();
}

void ScrollingPage::ShowControl(HWND control) {
  if (!HandleAllocated() || !Scrolls()) return;
  HWND page = Handle();
  while (control && ::GetParent(control) != page) control = ::GetParent(control);
  if (!control) return;
  RECT r{};
  ::GetWindowRect(control, &r);
  ::MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&r), 2);
  // The page's margin shows around the control, as it does at the top and the bottom.
  ScrollTo(ScrollToShow(position_, ViewHeight(), r.top + position_ - margin_, r.bottom + position_ + margin_));
}

void ScrollingPage::Scrolled(int request) {
  const int line = std::max(16, ViewHeight() / 12);
  SCROLLINFO info{sizeof info, SIF_TRACKPOS, 0, 0, 0, 0, 0};
  ::GetScrollInfo(Handle(), SB_VERT, &info);
  switch (request) {
    case SB_LINEUP: ScrollBy(-line); break;
    case SB_LINEDOWN: ScrollBy(line); break;
    case SB_PAGEUP: ScrollBy(-ViewHeight()); break;
    case SB_PAGEDOWN: ScrollBy(ViewHeight()); break;
    case SB_TOP: ScrollTo(0); break;
    case SB_BOTTOM: ScrollTo(contentHeight_); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: ScrollTo(info.nTrackPos); break;
    default: break;
  }
}

LRESULT ScrollingPage::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  // The page's own scroll bar (a control's would name itself in lParam).
  if (msg == WM_VSCROLL && lParam == 0) {
    Scrolled(LOWORD(wParam));
    return 0;
  }
  if (msg == WM_MOUSEWHEEL && Scrolls()) {
    wheelRest_ += GET_WHEEL_DELTA_WPARAM(wParam);
    const int notches = wheelRest_ / WHEEL_DELTA;
    wheelRest_ -= notches * WHEEL_DELTA;
    UINT lines = 3;
    ::SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    ScrollBy(-notches * int(std::min<UINT>(lines, 20)) * std::max(16, ViewHeight() / 12));
    return 0;
  }
  return Panel::WndProc(msg, wParam, lParam);
}

}  // namespace menuvo::tunevo
