/*
 * Ends processes by name, switches privileges in this process's token, ends the Windows session
 * and schedules file moves at reboot. SetPrivilege is the shared step: ExitWindowsByKind enables
 * the shutdown privilege before calling ExitWindowsEx, and EnableDebugPrivilege wraps it for the
 * debug privilege.
 */
#include "common/shell/processes.h"

#include <windows.h>
#include <tlhelp32.h>

#include "common/shell/shell_logic.h"
#include "common/text/text.h"
#include "common/win/files.h"
#include "common/win/handles.h"

namespace menuvo::shell {
namespace {

bool SetPrivilege(const wchar_t* privilege, bool on) {
  win::UniqueHandle token;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, token.Put()))
    return false;
  TOKEN_PRIVILEGES privileges{};
  privileges.PrivilegeCount = 1;
  if (!LookupPrivilegeValueW(nullptr, privilege, &privileges.Privileges[0].Luid)) return false;
  privileges.Privileges[0].Attributes = on ? SE_PRIVILEGE_ENABLED : 0;
  // AdjustTokenPrivileges can succeed yet leave ERROR_NOT_ALL_ASSIGNED, so the last error, cleared
  // first, decides the result rather than the return value.
  SetLastError(ERROR_SUCCESS);
  AdjustTokenPrivileges(token.Get(), FALSE, &privileges, sizeof(privileges), nullptr, nullptr);
  return GetLastError() == ERROR_SUCCESS;
}

}  // namespace

bool KillProcessesByName(const std::wstring& exeName) {
  const std::wstring wanted = text::ToUpper(exeName);
  win::UniqueFile snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return false;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof(entry);
  bool result = false;
  for (BOOL more = Process32FirstW(snapshot.Get(), &entry); more;
       more = Process32NextW(snapshot.Get(), &entry)) {
    const std::wstring listed = text::ToUpper(entry.szExeFile);
    // A process matches on the full listed text or on its file-name part, both upper-cased, so
    // "notepad.exe" matches either form.
    if (listed != wanted && text::ToUpper(win::ExtractFileName(entry.szExeFile)) != wanted)
      continue;
    win::UniqueHandle process(OpenProcess(PROCESS_TERMINATE, FALSE, entry.th32ProcessID));
    // Overwritten on each match, so only the last attempt decides the result; a process that
    // cannot be opened counts as a failure.
    result = process && TerminateProcess(process.Get(), 0);
  }
  return result;
}

bool EnableDebugPrivilege(bool on) { return SetPrivilege(SE_DEBUG_NAME, on); }

void ExitWindowsByKind(int kind) {
  const auto request = ExitRequestFor(kind);
  if (!request) return;
  SetPrivilege(SE_SHUTDOWN_NAME, true);
  ExitWindowsEx(request->flags, request->reason);
}

bool MoveFileAtReboot(const std::wstring& file, const std::wstring& newName, int mode) {
  const DWORD flags = MOVEFILE_DELAY_UNTIL_REBOOT | MOVEFILE_REPLACE_EXISTING;
  // A null new name together with the delay flag asks Windows to delete the file at the next
  // start.
  if (mode == 1) return MoveFileExW(file.c_str(), nullptr, flags) != FALSE;
  if (mode == 2) return MoveFileExW(file.c_str(), newName.c_str(), flags) != FALSE;
  // Any mode other than 1 or 2 does nothing and returns false.
  return false;
}

}  // namespace menuvo::shell
