#pragma once
// Processes, privileges and the end of the session.
#include <string>

namespace menuvo::shell {

// Terminates every process whose executable name (or the text the process snapshot lists)
// equals the given text, ignoring case; the result of the last termination, false when none.
bool KillProcessesByName(const std::wstring& exeName);
// Switches the debug privilege of this process on or off; true when no error is left.
bool EnableDebugPrivilege(bool on);
// 1..6 end the session in the ways of ExitRequestFor; other kinds do nothing.
void ExitWindowsByKind(int kind);
// Mode 1 deletes the file at the next start of Windows, mode 2 renames it to newName then.
bool MoveFileAtReboot(const std::wstring& file, const std::wstring& newName, int mode);

}  // namespace menuvo::shell
