#pragma once
// Small questions to the system: the taskbar, the foreground window, the Windows release,
// the process and session, version resources.
#include <windows.h>

#include <string>

namespace menuvo::shell {

// The taskbar window: the visible "Shell_TrayWnd" with a real size when there is one (a
// hidden zero-sized one may exist beside it), else any; null when there is none.
HWND FindTaskbarWindow();
// 1 bottom, 2 left, 3 top, 4 right; 1 when it cannot be told.
int GetTaskbarEdge();
// The same for a taskbar window already found (callers that ask several questions look the
// window up once).
int GetTaskbarEdgeOf(HWND taskbar);
// The taskbar's rectangle and the work area of its monitor (the primary monitor's when
// there is no taskbar).
RECT GetTaskbarWorkArea();
RECT GetTaskbarWorkAreaOf(HWND taskbar);
bool IsTaskbarAutoHide();

std::wstring GetForegroundClassName();
// Brings the window to the front even when another thread owns the foreground; true when it
// is in front afterwards.
bool ForceForegroundWindow(HWND window);
// The user interface's switch-to-window function, looked up by name; nothing if absent.
void SwitchToWindow(HWND window, bool altTab);

// 0 on Windows 8, 1 on Windows 8.1, -1 otherwise, from kernel32.dll's file version.
int GetWindowsRelease();
bool IsWow64();
DWORD GetSessionId();
// "C:\" for the drive of the system directory.
std::wstring GetSystemDriveRoot();
// The full path of a file of the system folder ("rundll32.exe", "dwmapi.dll"): system tools
// and libraries are started and loaded by full path, never found through the search path,
// which starts in the program's and the current folder. Empty when the system folder cannot
// be read.
std::wstring SystemFilePath(const std::wstring& fileName);

// The "FileVersion" string of the version resource; "Unknown" when there is none.
std::wstring GetFileVersionText(const std::wstring& file);
// The binary file version as "a.b.c.d"; empty when there is none.
std::wstring GetFileVersionNumbers(const std::wstring& file);

}  // namespace menuvo::shell
