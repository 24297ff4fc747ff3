/*
 * Draws themed scroll bar arrows and thumbs when visual styles are active. Each Draw call returns
 * false when no theme is open or drawing fails, and the caller then falls back to classic drawing.
 * Open closes any previous handle first.
 */
#include "controls/scrollbar/scroll_bar_theme.h"

#include <vsstyle.h>

#include "controls/scrollbar/rd_scroll_bar.h"

namespace menuvo::controls {

namespace {

// Offset of a state inside a group of four (normal, hot, pressed, disabled).
int StateOffset(ScrollPartState state) {
  // vsstyle.h numbers each part's normal, hot, pressed and disabled states consecutively, so
  // adding this offset picks the state.
  switch (state) {
    case ScrollPartState::Hot: return 1;
    case ScrollPartState::Pressed: return 2;
    case ScrollPartState::Disabled: return 3;
    default: return 0;
  }
}

}  // namespace

void ScrollBarTheme::Open(HWND window) {
  Close();
  if (window && ::IsThemeActive()) theme_ = ::OpenThemeData(window, L"SCROLLBAR");
}

void ScrollBarTheme::Close() {
  if (theme_) ::CloseThemeData(theme_);
  theme_ = nullptr;
}

bool ScrollBarTheme::DrawArrow(HDC dc, const RECT& rect, ScrollKind kind, bool first, ScrollPartState state) const {
  if (!theme_) return false;
  // The base is the normal state for the arrow's direction.
  const int group = kind == ScrollKind::Vertical ? (first ? ABS_UPNORMAL : ABS_DOWNNORMAL)
                                                 : (first ? ABS_LEFTNORMAL : ABS_RIGHTNORMAL);
  return SUCCEEDED(::DrawThemeBackground(theme_, dc, SBP_ARROWBTN, group + StateOffset(state), &rect, nullptr));
}

bool ScrollBarTheme::DrawThumb(HDC dc, const RECT& rect, ScrollKind kind, ScrollPartState state) const {
  if (!theme_) return false;
  const int part = kind == ScrollKind::Vertical ? SBP_THUMBBTNVERT : SBP_THUMBBTNHORZ;
  return SUCCEEDED(::DrawThemeBackground(theme_, dc, part, SCRBS_NORMAL + StateOffset(state), &rect, nullptr));
}

}  // namespace menuvo::controls
