#pragma once
// The system accent colour the menu background follows.
#include <windows.h>

namespace menuvo::shell {

// From the window manager when it answers usably, else from the DWM registry values; false
// (colour untouched) when neither can be read.
bool GetSystemAccentColor(COLORREF& color);

}  // namespace menuvo::shell
