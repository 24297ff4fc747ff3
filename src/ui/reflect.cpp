/*
 * Finds the child window a parent's notification concerns, reading it from lParam, from the NMHDR
 * sender, or from the DRAWITEMSTRUCT. Any other message gives null.
 */
#include "ui/reflect.h"

namespace menuvo::ui {

HWND ReflectTarget(UINT msg, WPARAM, LPARAM lParam) {
  switch (msg) {
    case WM_COMMAND:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSCROLLBAR:
      return reinterpret_cast<HWND>(lParam);
    case WM_NOTIFY:
      return lParam ? reinterpret_cast<NMHDR*>(lParam)->hwndFrom : nullptr;
    case WM_DRAWITEM: {
      auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
      // Menu owner-draw has no child control, so it is not reflected.
      return item && item->CtlType != ODT_MENU ? item->hwndItem : nullptr;
    }
  }
  return nullptr;
}

}  // namespace menuvo::ui
