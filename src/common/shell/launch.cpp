#include "common/shell/launch.h"

#include <shellapi.h>

#include "common/shell/redirection.h"
#include "common/shell/shell_logic.h"
#include "common/shell/shortcuts.h"
#include "common/shell/system_queries.h"
#include "common/win/handles.h"
#include "common/win/trace.h"

namespace menuvo::shell {
namespace {

bool ShellExecuteVerb(HWND owner, const wchar_t* verb, const std::wstring& file,
                      const std::wstring& parameters) {
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof(info);
  info.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
  info.hwnd = owner;
  info.lpVerb = verb;
  info.lpFile = file.c_str();
  info.lpParameters = parameters.empty() ? nullptr : parameters.c_str();
  info.nShow = SW_SHOWNORMAL;
  return ShellExecuteExW(&info) != FALSE;
}

// The wide process-start call, so paths outside the system code page survive; the path is
// quoted so one with blanks reaches the run routine whole. rundll32 comes from the system
// folder by full path: a bare name would be looked for first beside this program and in the
// current folder.
void RunThroughRundll(const std::wstring& path) {
  RedirectionOff redirection;
  const std::wstring rundll = SystemFilePath(L"rundll32.exe");
  if (rundll.empty()) return;
  SwitchToWindow(GetDesktopWindow(), true);
  std::wstring commandLine =
      L"\"" + rundll + L"\" shell32.dll,ShellExec_RunDLL \"" + path + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(rundll.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    Trace(L"LaunchItem Error:", GetLastError(), L" ", path);
    return;
  }
  win::UniqueHandle processHandle(process.hProcess), threadHandle(process.hThread);
}

}  // namespace

bool ShellOpen(HWND owner, const std::wstring& file, const std::wstring& parameters) {
  return ShellExecuteVerb(owner, L"open", file, parameters);
}

bool ShellRunAs(HWND owner, const std::wstring& file, const std::wstring& parameters) {
  return ShellExecuteVerb(owner, L"runas", file, parameters);
}

void LaunchItem(const std::wstring& path) {
  if (IsShortcutPath(path)) {
    const ShortcutInfo link = ReadShortcut(path);
    if (!link.targetPath.empty()) ShellOpen(nullptr, link.targetPath, link.arguments);
    else ShellOpen(nullptr, path, L"");
    return;
  }
  RunThroughRundll(path);
}

}  // namespace menuvo::shell
