/*
 * Turns stored Color values into GDI colours and reads the held keys and buttons into ShiftState
 * bits.
 */
#include "ui/types.h"

namespace menuvo::ui {

COLORREF ToColorRef(Color color) {
  // kColorNone needs its own test: its top byte is not the system flag, so masking would otherwise
  // turn it into 0xFFFFFF.
  if (color == kColorNone || color == kColorDefault) return RGB(0, 0, 0);
  if ((color & kSystemColorFlag) == kSystemColorFlag) return ::GetSysColor(color & 0xFF);
  return static_cast<COLORREF>(color & 0xFFFFFF);
}

ShiftState ShiftFromMouseWParam(WPARAM wParam) {
  ShiftState s = 0;
  if (wParam & MK_SHIFT) s |= kShift;
  if (wParam & MK_CONTROL) s |= kCtrl;
  if (wParam & MK_LBUTTON) s |= kLeftHeld;
  if (wParam & MK_RBUTTON) s |= kRightHeld;
  if (wParam & MK_MBUTTON) s |= kMiddleHeld;
  if (::GetKeyState(VK_MENU) < 0) s |= kAlt;
  return s;
}

ShiftState ShiftFromKeyboard() {
  ShiftState s = 0;
  if (::GetKeyState(VK_SHIFT) < 0) s |= kShift;
  if (::GetKeyState(VK_CONTROL) < 0) s |= kCtrl;
  if (::GetKeyState(VK_MENU) < 0) s |= kAlt;
  return s;
}

}  // namespace menuvo::ui
