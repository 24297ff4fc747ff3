#pragma once
// Small value types shared by the form layer: colours, mouse buttons, shift state, alignment.
#include <windows.h>

#include <cstdint>

namespace menuvo::ui {

// Colours as stored everywhere: red + 256 x green + 65536 x blue, or a system colour
// (kSystemColorFlag | COLOR_xxx index), or one of the two sentinels below.
using Color = uint32_t;
inline constexpr Color kSystemColorFlag = 0xFF000000u;
inline constexpr Color kColorNone = 0x1FFFFFFFu;     // nothing is drawn
inline constexpr Color kColorDefault = 0x20000000u;  // "use the font's/parent's own colour"
constexpr Color SystemColor(int index) { return kSystemColorFlag | static_cast<Color>(index); }
inline constexpr Color kColorBtnFace = SystemColor(COLOR_BTNFACE);
inline constexpr Color kColorWindow = SystemColor(COLOR_WINDOW);
inline constexpr Color kColorWindowText = SystemColor(COLOR_WINDOWTEXT);
inline constexpr Color kColorGrayText = SystemColor(COLOR_GRAYTEXT);
inline constexpr Color kColor3DDarkShadow = SystemColor(COLOR_3DDKSHADOW);
inline constexpr Color kColorHighlight = SystemColor(COLOR_BTNHIGHLIGHT);
inline constexpr Color kColorShadow = SystemColor(COLOR_BTNSHADOW);

// The COLORREF to draw with; sentinels give black.
COLORREF ToColorRef(Color color);

enum class MouseButton { Left, Right, Middle };

// Keys and buttons held during an event.
using ShiftState = unsigned;
inline constexpr ShiftState kShift = 1, kAlt = 2, kCtrl = 4, kLeftHeld = 8, kRightHeld = 16,
                            kMiddleHeld = 32, kDouble = 64;
ShiftState ShiftFromMouseWParam(WPARAM wParam);
ShiftState ShiftFromKeyboard();

enum class Align { None, Top, Bottom, Left, Right, Client, Custom };
enum class Alignment { Left, Right, Center };
enum class VerticalAlignment { Top, Bottom, Center };

// Size limits of a control; 0 means no limit. A side whose minimum equals its maximum is pinned.
struct SizeConstraints {
  int minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0;
  int Width(int width) const { return Limit(width, minWidth, maxWidth); }
  int Height(int height) const { return Limit(height, minHeight, maxHeight); }
  bool WidthPinned() const { return maxWidth > 0 && minWidth == maxWidth; }
  bool HeightPinned() const { return maxHeight > 0 && minHeight == maxHeight; }

 private:
  static int Limit(int value, int low, int high) {
    if (high > 0 && value > high) value = high;
    return value < low ? low : value;
  }
};

inline int RectWidth(const RECT& r) { return r.right - r.left; }
inline int RectHeight(const RECT& r) { return r.bottom - r.top; }
inline RECT MakeRect(int left, int top, int width, int height) {
  return RECT{left, top, left + width, top + height};
}

}  // namespace menuvo::ui

// RECT is a global type: its comparison lives beside it so every namespace finds it.
inline bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
