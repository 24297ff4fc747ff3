#pragma once
// The Start button's hold on the taskbar: making room on the band, placing the button, and
// giving everything back when the program leaves.
#include <windows.h>

#include "startmenu/shell/app_context.h"
#include "startmenu/shell/taskbar_geometry.h"
#include "startmenu/shell/taskbar_windows.h"

namespace menuvo::startmenu {

// Looked up again before each use: the shell can restart at any time.
TaskbarWindows FindTaskbar();
// A taskbar the button can sit on: shown and with a real size (the shell's may exist hidden
// and empty for a while, and Wine keeps one like that for ever).
bool IsUsableTaskbar(HWND taskbar);
// Edge, layout direction, rectangle and monitor of the taskbar; nullopt without a taskbar.
std::optional<TaskbarLayout> ReadTaskbarLayout(HWND taskbar);

// Where the button goes now; nullopt when the taskbar or a rectangle cannot be read.
std::optional<POINT> PlaceButtonOnTaskbar(HWND button);
void MoveButtonOntoTaskbar(HWND button);

// Moves the band aside and shows the button on the taskbar; without a usable taskbar, or
// where the button's place cannot be worked out, the button stays hidden.
void MakeRoomOnTaskbar(AppContext& app);
void RestoreTaskbar(AppContext& app);
// Gives the taskbar back and stops the companions; with terminate, releases the Windows key
// and ends the message loop.
void ExitProgram(AppContext& app, bool terminate);

// Starts a program from the program's folder with the verb "open".
void StartCompanion(const AppContext& app, const wchar_t* file, const wchar_t* arguments,
                    int show);

}  // namespace menuvo::startmenu
