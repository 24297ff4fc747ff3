#include "companions/probik/session_exit.h"

#include "common/protocol/messages.h"
#include "common/protocol/names.h"
#include "common/win/handles.h"
#include "companions/common/companion_log.h"
#include "companions/kelvra/hook_program_identity.h"

namespace menuvo::companions {
namespace {

constexpr wchar_t kProgram[] = L"Probik";
// The start menu program gives the taskbar back, ends its companions and quits: a second
// or two under load. Ended by force only after this.
constexpr DWORD kMenuExitWaitMs = 10000;
constexpr DWORD kHookExitWaitMs = 5000;

win::UniqueHandle ProcessOf(HWND window, DWORD access) {
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  return win::UniqueHandle(pid ? OpenProcess(access, FALSE, pid) : nullptr);
}

bool EndStartMenuProgram() {
  HWND button = FindWindowW(protocol::kStartButtonClass, protocol::kStartButtonCaption);
  if (!button) {
    LogEvent(kProgram, L"start menu program not running");
    return true;
  }
  win::UniqueHandle process = ProcessOf(button, SYNCHRONIZE | PROCESS_TERMINATE);
  PostMessageW(button, protocol::kMsgExitFromButton, 0, 0);
  if (!process) {
    LogEvent(kProgram, L"start menu program asked to exit");
    return true;
  }
  if (WaitForSingleObject(process.Get(), kMenuExitWaitMs) == WAIT_OBJECT_0) {
    LogEvent(kProgram, L"start menu program ended");
    return true;
  }
  // A program that does not answer would keep its files in use; the hook program below
  // still gives the taskbar back.
  const bool ended = TerminateProcess(process.Get(), 1) &&
                     WaitForSingleObject(process.Get(), kHookExitWaitMs) == WAIT_OBJECT_0;
  LogEvent(kProgram,
           ended ? L"start menu program ended by force" : L"start menu program still runs");
  return ended;
}

bool EndHookProgram() {
  HWND hook = FindHookProgramWindow();
  if (!hook) return true;
  const bool ended = CloseAndWait(hook, kHookExitWaitMs);
  LogEvent(kProgram, ended ? L"hook program ended" : L"hook program did not end");
  return ended;
}

}  // namespace

bool CloseAndWait(HWND window, DWORD timeoutMs) {
  win::UniqueHandle process = ProcessOf(window, SYNCHRONIZE);
  PostMessageW(window, WM_CLOSE, 0, 0);
  return !process || WaitForSingleObject(process.Get(), timeoutMs) == WAIT_OBJECT_0;
}

bool EndSessionPrograms() {
  const bool menuEnded = EndStartMenuProgram();
  const bool hookEnded = EndHookProgram();
  return menuEnded && hookEnded;
}

}  // namespace menuvo::companions
