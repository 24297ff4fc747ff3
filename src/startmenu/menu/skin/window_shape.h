#pragma once
// The menu window's shape: square in style 0, two rounded top corners in style 1.
#include <windows.h>

#include "common/win/handles.h"

namespace menuvo::menu::skin {

// The union of a rounded rectangle (0, 0, width, height) with corner ellipses
// radius x radius and the plain rectangle (0, radius, width, height): only the two top
// corners are rounded.
win::UniqueRegion MakeRoundedRegion(int radius, int height, int width);

// Hands MakeRoundedRegion to the window (which then owns it) and repaints. False when the
// region could not be made or set.
bool SetRoundedRegion(HWND window, int radius, int height, int width);

// The plain rectangle (0, 0, width, height) as the window's region, with a repaint.
bool SetRectangularRegion(HWND window, int width, int height);

}  // namespace menuvo::menu::skin
