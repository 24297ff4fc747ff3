#pragma once
// The shell's visible taskbar among the desktop's "Shell_TrayWnd" windows.
#include <windows.h>

namespace menuvo::companions {

// nullptr when the shell shows none (yet).
HWND FindShellTaskbar();

}  // namespace menuvo::companions
