#pragma once
// The shell's taskbar window and its band, as one look-up found them.
#include <windows.h>

namespace menuvo::startmenu {

struct TaskbarWindows {
  HWND taskbar = nullptr;
  HWND band = nullptr;
};

}  // namespace menuvo::startmenu
