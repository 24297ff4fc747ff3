/*
 * Starts and supervises the helper processes around the menu. StartCompanions clears out old
 * service processes and starts the checker and the hot-corner service. WatchdogTick runs each
 * second: it posts the heartbeat to the taskbar band and acts on what WatchdogState decides.
 * OnHeartbeatAnswer reports the first answer to the service and places the Start button once
 * start-up's wait is over. Session checks compare processes against app.consoleSession, which
 * ReadConsoleSession supplies.
 */
#include "companions.h"

#include <tlhelp32.h>

#include "common/protocol/messages.h"
#include "common/protocol/names.h"
#include "common/shell/processes.h"
#include "common/shell/system_queries.h"
#include "common/text/text.h"
#include "common/win/handles.h"
#include "startmenu/shell/start_button.h"
#include "startmenu/shell/taskbar_control.h"

namespace menuvo::startmenu {

namespace {

HWND FindServiceWindow() {
  return FindWindowW(protocol::kServiceWindowClass, protocol::kServiceWindowCaption);
}

// A 64-bit build always runs on 64-bit Windows; a 32-bit one asks whether it runs under WOW64.
bool Is64BitWindows() {
#if defined(_WIN64)
  return true;
#else
  return shell::IsWow64();
#endif
}

}  // namespace

void StartCompanions(AppContext& app) {
  // Any service left from an earlier run is stopped before a new one may be started below.
  shell::KillProcessesByName(protocol::kService32Exe);
  shell::KillProcessesByName(protocol::kService64Exe);
  app.Send(protocol::kKelvraWin, protocol::kTextKill);
  // Must come before EnsureHotCorners, which picks the 32- or 64-bit service from this flag.
  app.is64BitWindows = Is64BitWindows();
  StartCompanion(app, protocol::kCheckerExe, protocol::kArgLoadDll, SW_HIDE);
  EnsureHotCorners(app);
  // Hides the taskbar's own Start child window, if found, so only this program's button shows.
  if (HWND taskbar = FindTaskbar().taskbar) {
    if (HWND own = FindWindowExW(taskbar, nullptr, protocol::kTaskbarStartClass, nullptr))
      ShowWindow(own, SW_HIDE);
  }
}

void RequestHookProgram(AppContext& app) {
  app.Send(protocol::kKelvraWin, app.WithSession(protocol::kTextStartSession));
  app.watchdog.ResetHookProgramCounter();
}

void EnsureHotCorners(const AppContext& app) {
  // A running service gets a message to apply the hot corners; only when no service window exists
  // is a new service process started.
  if (HWND service = FindServiceWindow()) {
    PostMessageW(service, protocol::kMsgServiceHotCorners, 0, protocol::kServiceApplyHotCorners);
    return;
  }
  StartCompanion(app, app.is64BitWindows ? protocol::kService64Exe : protocol::kService32Exe,
                 protocol::kArgHotCorners, SW_HIDE);
}

void WatchdogTick(AppContext& app) {
  const WatchdogActions actions = app.watchdog.Tick();
  const TaskbarWindows w = FindTaskbar();
  // Posted on every tick when the band exists; the value comes from the watchdog state.
  if (w.band) PostMessageW(w.band, protocol::kMsgHeartbeat, 0, actions.heartbeatToPost);
  if (actions.hookTimedOut) {
    if (app.button) app.button->HideFromTaskbar();
    ExitProgram(app, false);
    if (!IsRunningInConsoleSession(app, protocol::kCheckerExe)) {
      if (w.taskbar) {
        DWORD_PTR ignored = 0;
        // The send gives up after 2000 ms or when the taskbar hangs, so a frozen taskbar cannot
        // block the restart below.
        SendMessageTimeoutW(w.taskbar, WM_NULL, 0, protocol::kTaskbarGoingAway, SMTO_ABORTIFHUNG,
                            2000, &ignored);
      }
      shell::KillProcessesByName(protocol::kService32Exe);
      shell::KillProcessesByName(protocol::kService64Exe);
      StartCompanion(app, protocol::kCheckerExe, protocol::kArgRestart, SW_HIDE);
    }
  }
  if (actions.ensureHotCorners) EnsureHotCorners(app);
  // With consoleSession unknown, IsRunningInConsoleSession is false, so every check asks for the
  // hook program again.
  if (actions.checkHookProgram && !IsRunningInConsoleSession(app, protocol::kHookProgramExe))
    RequestHookProgram(app);
}

void OnHeartbeatAnswer(AppContext& app, LPARAM value) {
  const bool first = app.watchdog.OnHeartbeatAnswer(value);
  if (first) {
    if (HWND service = FindServiceWindow())
      PostMessageW(service, protocol::kMsgServiceHotCorners, 0, protocol::kServiceFirstHeartbeat);
  }
  // During start-up's wait the end of the wait makes room; the button must not show before.
  if (!app.shellWaitOver || !(first || app.buttonAwaitsTaskbar)) return;
  MakeRoomOnTaskbar(app);
  // To the top of the z-order only: activating it would take the keyboard from the window in
  // front (the open menu among them).
  if (app.button)
    SetWindowPos(app.button->Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

bool IsRunningInConsoleSession(const AppContext& app, const std::wstring& fileName) {
  // An unknown console session reports false, not true.
  if (app.consoleSession < 0) return false;
  win::UniqueFile snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return false;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot.Get(), &entry); more;
       more = Process32NextW(snapshot.Get(), &entry)) {
    DWORD session = 0;
    // Processes whose session cannot be read are skipped. The name is compared without regard to
    // case and without a path.
    if (ProcessIdToSessionId(entry.th32ProcessID, &session) &&
        long(session) == app.consoleSession && text::EqualsNoCase(entry.szExeFile, fileName))
      return true;
  }
  return false;
}

long ReadConsoleSession() {
  using Fn = DWORD(WINAPI*)();
  // Looked up at run time, so a kernel32 without this export gives -1 instead of failing to load.
  HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
  auto fn = kernel ? reinterpret_cast<Fn>(
                         reinterpret_cast<void*>(GetProcAddress(kernel, "WTSGetActiveConsoleSessionId")))
                   : nullptr;
  if (!fn) return -1;
  const DWORD session = fn();
  // The all-ones result is mapped to -1, the same value as a missing function.
  return session == 0xFFFFFFFF ? -1 : long(session);
}

}  // namespace menuvo::startmenu
