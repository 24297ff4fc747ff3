/*
 * Computes where popup menus go. A first-level popup that would run past the bottom of the work
 * area moves up by the anchor-height rule. A nested submenu opens on its preferred side, falling
 * back to the other side or to a clamped position.
 */
#include "ui/popup_placement.h"

namespace menuvo::ui {

RECT PlaceWithAnchorHeight(const RECT& popup, int anchorHeight, const RECT& workArea,
                           const RECT& monitor) {
  int width = popup.right - popup.left;
  int height = popup.bottom - popup.top;
  int workHeight = workArea.bottom - workArea.top;
  if (height > workHeight) height = workHeight;
  int top = popup.top;
  // Example: work area bottom 1040, popup top 900, height 300, anchor height 20. Since 1200 >
  // 1040, the top becomes 900 + 20 - 300 = 620.
  if (popup.top + height > workArea.bottom) top = popup.top + anchorHeight - height;
  if (top + height > workArea.bottom) top = workArea.bottom - height;
  if (top < workArea.top) top = workArea.top;
  int left = popup.left;
  if (left + width > monitor.right) left = monitor.right - width;
  if (left < monitor.left) left = monitor.left;
  return RECT{left, top, left + width, top + height};
}

SubmenuSide PlaceSubmenu(const RECT& parentPopup, int width, const RECT& monitor, bool preferLeft,
                         int overlap) {
  // Example: parent spanning 500 to 700, width 200, overlap 3. The left candidate is 303 and the
  // right is 697. With the monitor's right edge at 800, the right side has no room, so {303, true}
  // is returned.
  int leftSide = parentPopup.left - width + overlap;
  int rightSide = parentPopup.right - overlap;
  bool roomLeft = leftSide >= monitor.left;
  bool roomRight = rightSide + width <= monitor.right;
  if (preferLeft) {
    if (roomLeft || !roomRight) return {roomLeft ? leftSide : monitor.left, true};
    return {rightSide, false};
  }
  if (roomRight || !roomLeft) return {roomRight ? rightSide : monitor.right - width, false};
  return {leftSide, true};
}

}  // namespace menuvo::ui
