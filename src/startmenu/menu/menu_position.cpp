/*
 * Places the menu window for a taskbar edge and rectangle, and derives the user picture's anchor
 * from that top-left.
 */
#include "menu_position.h"

#include "common/shell/shell_logic.h"

namespace menuvo::menu {

namespace {
constexpr int kVerticalTaskbarMenuTop = 50;
constexpr int kPictureAboveMenu = 30;  // the user picture overlaps the top above a bottom bar
}  // namespace

MenuPlacement ComputeMenuPosition(int edge, bool rtl, const RECT& taskbar, int width, int height) {
  POINT p{};
  switch (edge) {
    case shell::kEdgeLeft:
      p = {taskbar.left, kVerticalTaskbarMenuTop};
      break;
    case shell::kEdgeTop:
      // The top is the taskbar's height, not its bottom coordinate.
      p = {rtl ? taskbar.right - width : taskbar.left, taskbar.bottom - taskbar.top};
      break;
    case shell::kEdgeRight:
      p = {taskbar.right - width, kVerticalTaskbarMenuTop};
      break;
    default:
      // The bottom edge and any unlisted edge value come here: the menu ends at the taskbar's top.
      p = {rtl ? taskbar.right - width : taskbar.left, taskbar.top - height};
      break;
  }
  // Width 410 gives x = left + 241 + 57 = left + 298.
  const POINT anchor{p.x + 241 + (width - 295) / 2,
                     edge == shell::kEdgeBottom ? p.y - kPictureAboveMenu : p.y};
  return {p, anchor};
}

}  // namespace menuvo::menu
