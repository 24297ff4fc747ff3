#pragma once
// Starting programs, shortcuts, documents and folders.
#include <windows.h>

#include <string>

namespace menuvo::shell {

// A shortcut (".lnk" in any case) opens its target with its arguments (the shortcut file
// itself when it has no target path, as advertised shortcuts do); anything else goes through
// the shell's run routine in rundll32. Failures are silent.
void LaunchItem(const std::wstring& path);
// The shell's "open" verb, without error dialogs, waiting for the shell's hand-over.
bool ShellOpen(HWND owner, const std::wstring& file, const std::wstring& parameters);
// The same with "runas" (run as administrator).
bool ShellRunAs(HWND owner, const std::wstring& file, const std::wstring& parameters);

}  // namespace menuvo::shell
