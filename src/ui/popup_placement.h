#pragma once
// Where popup menus go: the anchor-height rule for a popup that would run off the bottom of
// the work area, and the side on which a nested submenu opens.
#include <windows.h>

namespace menuvo::ui {

// popup: the proposed window rectangle. When it would reach below workArea.bottom it moves
// up to top + anchorHeight - height (its bottom level with the anchor's bottom); it is cut
// to the work area's height, never starts above the work area's top, and is kept inside
// monitor horizontally.
RECT PlaceWithAnchorHeight(const RECT& popup, int anchorHeight, const RECT& workArea,
                           const RECT& monitor);

struct SubmenuSide {
  int left;
  bool opensLeft;
};
// A submenu of the given width next to its parent popup: on the preferred side, or on the
// other when the preferred side has no room on the monitor. overlap pulls it over the parent
// by that many pixels (as the system's menus do).
SubmenuSide PlaceSubmenu(const RECT& parentPopup, int width, const RECT& monitor, bool preferLeft,
                         int overlap = 3);

}  // namespace menuvo::ui
