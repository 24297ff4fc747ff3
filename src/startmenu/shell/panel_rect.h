#pragma once
// The rectangle the Windows start screen takes when it is shown as a panel beside the
// taskbar instead of the menu.
#include <windows.h>

namespace menuvo::startmenu {

struct PanelBounds {
  int x, top, width, height;
};

// style 0 to 4 (others count as 0); monitor = the taskbar's monitor (the whole screen with
// left 0 when there is no taskbar, taskbar then empty).
PanelBounds PanelRect(int style, int edge, bool rtl, const RECT& monitor, const RECT& taskbar);

}  // namespace menuvo::startmenu
