/*
 * Reads whether this process is elevated and whether the session's shell user is an administrator,
 * and decides whether an elevated copy must hand over to an unelevated one. The caller supplies
 * both answers to HandOverToUnelevatedCopy, which makes that guard free of system calls.
 */
#include "elevation.h"

#include <shlobj.h>
#include <tlhelp32.h>

#include "common/text/text.h"
#include "common/win/handles.h"
#include "common/win/trace.h"

namespace menuvo::startmenu {

DWORD CurrentSessionId() {
  DWORD session = 0;
  // Returns 0 on failure, so the shell search below then matches shells in session 0.
  if (!ProcessIdToSessionId(GetCurrentProcessId(), &session)) return 0;
  return session;
}

bool IsProcessElevated() {
  win::UniqueHandle token;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, token.Put())) return false;
  TOKEN_ELEVATION elevation{};
  DWORD size = 0;
  if (!GetTokenInformation(token.Get(), TokenElevation, &elevation, sizeof elevation, &size))
    return false;
  return elevation.TokenIsElevated != 0;
}

bool IsShellUserAdmin() {
  const DWORD session = CurrentSessionId();
  win::UniqueFile snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return false;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  DWORD shellPid = 0;
  // Stops at the first "explorer.exe" in this session; any other shell processes are not looked
  // at.
  for (BOOL more = Process32FirstW(snapshot.Get(), &entry); more && !shellPid;
       more = Process32NextW(snapshot.Get(), &entry)) {
    DWORD processSession = 0;
    if (text::EqualsNoCase(entry.szExeFile, L"explorer.exe") &&
        ProcessIdToSessionId(entry.th32ProcessID, &processSession) && processSession == session)
      shellPid = entry.th32ProcessID;
  }
  if (!shellPid) return false;
  win::UniqueHandle token;
  {
    win::UniqueHandle process(OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, shellPid));
    if (!process) return false;
    // Every right but session adjustment, as the impersonation below needs.
    if (!OpenProcessToken(process.Get(), 0xF00FF, token.Put())) return false;
  }
  if (!ImpersonateLoggedOnUser(token.Get())) {
    Trace(L"CloseHandle");
    return false;
  }
  // Asked while impersonating, so IsUserAnAdmin answers for the shell's user, not for this
  // process; RevertToSelf then restores this process's own identity.
  const bool admin = IsUserAnAdmin() != FALSE;
  RevertToSelf();
  return admin;
}

bool HandOverToUnelevatedCopy(bool elevated, bool shellAdmin, SingleInstance& instance,
                              const std::function<void()>& requestRestart) {
  // An unelevated copy, or an elevated one under an administrator shell, keeps running and keeps
  // its single-instance name.
  if (!elevated || shellAdmin) return false;
  instance.Release();
  // An empty callback is allowed; the copy still ends.
  if (requestRestart) requestRestart();
  return true;
}

}  // namespace menuvo::startmenu
