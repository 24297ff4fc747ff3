#pragma once
// The visual style's scroll bar parts, used for arrow buttons and the thumb that have no
// pictures. Without an active visual style nothing is drawn and the caller uses the classic
// DrawFrameControl looks.
#include <windows.h>
#include <uxtheme.h>

#include "controls/scrollbar/scroll_logic.h"

namespace menuvo::controls {

enum class ScrollPartState;

class ScrollBarTheme {
 public:
  ScrollBarTheme() = default;
  ~ScrollBarTheme() { Close(); }
  ScrollBarTheme(const ScrollBarTheme&) = delete;
  ScrollBarTheme& operator=(const ScrollBarTheme&) = delete;

  // (Re)opens the style's scroll bar data for the window; on WM_THEMECHANGED too.
  void Open(HWND window);
  void Close();
  // False when no visual style is active (nothing drawn).
  bool DrawArrow(HDC dc, const RECT& rect, ScrollKind kind, bool first, ScrollPartState state) const;
  bool DrawThumb(HDC dc, const RECT& rect, ScrollKind kind, ScrollPartState state) const;

 private:
  HTHEME theme_ = nullptr;
};

}  // namespace menuvo::controls
