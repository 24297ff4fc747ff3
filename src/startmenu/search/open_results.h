#pragma once
// Carries out an opening decided by open_rules: through the shell, as a command line, or
// through the shell's run routine in rundll32 (so the program starts outside the menu's
// process). Failures are silent; each rule leaves its debug trace.
#include <windows.h>

#include <string>

#include "startmenu/search/open_rules.h"

namespace menuvo::search {

void CarryOut(HWND owner, const OpenAction& action);

// The shell's run routine in rundll32, after switching to the desktop window.
void RunViaShell(const std::wstring& target);
// Opens the console file of an "mmc.exe <file>" command line by its own name.
void OpenConsoleFile(HWND owner, const std::wstring& commandLine);
// A program in the side-by-side store is started from a hard link outside it.
std::wstring ResolveSideBySidePath(const std::wstring& path);
// Environment variables expanded; the text itself when that fails.
std::wstring ExpandEnvironment(const std::wstring& text);

}  // namespace menuvo::search
