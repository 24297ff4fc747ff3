#pragma once
// Where the menu window stands for each taskbar edge, and where the user picture sits on it.
#include <windows.h>

namespace menuvo::menu {

struct MenuPlacement {
  POINT topLeft;        // MenuLeft, MenuTop
  POINT pictureAnchor;  // screen point of the user picture window
};

// The menu of width x height next to the Start button: above a bottom taskbar, below a top
// one, at y 50 beside a vertical one; flush with the taskbar's start (its right end when the
// taskbar lays out right to left).
MenuPlacement ComputeMenuPosition(int edge, bool rtl, const RECT& taskbar, int width, int height);

}  // namespace menuvo::menu
