#include "startmenu/menu/power_commands.h"

#include <shellapi.h>
#include <wtsapi32.h>

#include <initializer_list>
#include <string>

#include "common/shell/processes.h"
#include "common/win/handles.h"
#include "startmenu/shell/taskbar_control.h"

namespace menuvo::menu {

namespace {

// Runs one step; a failure of any kind is only reported back.
template <typename Step>
bool Try(Step&& step) noexcept {
  try {
    return step();
  } catch (...) {
    return false;
  }
}

// Runs steps in order until one fails; the ones after a failure are left out.
bool TryInOrder(std::initializer_list<std::function<bool()>> steps) noexcept {
  for (const auto& step : steps) {
    if (!Try(step)) return false;
  }
  return true;
}

// Releases the Windows keys the hook may still hold pressed. The keypad-1 press first keeps
// the Start screen from opening on the Windows keys' release.
std::function<bool()> ReleaseWindowsKeys(PowerSystem& system) {
  return [&system] {
    return TryInOrder({[&] { return system.SendKey(VK_NUMPAD1, true); },
                       [&] { return system.SendKey(VK_LWIN, false); },
                       [&] { return system.SendKey(VK_RWIN, false); },
                       [&] { return system.SendKey(VK_NUMPAD1, false); }});
  };
}

}  // namespace

void DoSwitchUser(PowerSystem& system) noexcept {
  Try([&] { return system.DisconnectSession(); });
  Try([&] { return system.CloseMenu(); });
}

void DoLogOff(PowerSystem& system) noexcept {
  Try([&] { return system.ExitWindowsByKind(2); });
  Try([&] { return system.CloseMenu(); });
}

void DoLock(PowerSystem& system) noexcept {
  Try([&] { return system.LockWorkstation(); });
  Try([&] { return system.CloseMenu(); });
}

void DoRestart(PowerSystem& system) noexcept {
  TryInOrder({[&] { return system.StopWatchdog(); }, [&] { return system.RestoreTaskbar(); },
              ReleaseWindowsKeys(system)});
  Try([&] { return system.EnableShutdownPrivilege(); });
  Try([&] { return system.RestartWindows(); });
  Try([&] { return system.CloseMenu(); });
  Try([&] {
    system.EndProcess(0);
    return true;
  });
}

void DoSleep(PowerSystem& system) noexcept {
  Try([&] { return system.EnableShutdownPrivilege(); });
  Try([&] { return system.Suspend(); });
  Try([&] { return system.CloseMenu(); });
}

void DoHibernate(PowerSystem& system) noexcept {
  Try([&] { return system.EnableShutdownPrivilege(); });
  Try([&] { return system.StartHibernation(); });
  Try([&] { return system.CloseMenu(); });
}

void DoShutDown(PowerSystem& system) noexcept {
  TryInOrder({[&] { return system.StopWatchdog(); }, [&] { return system.RestoreTaskbar(); }});
  // Shut down and power off; the process stays until Windows asks the session to end.
  Try([&] { return system.ExitWindowsByKind(5); });
}

void RunPowerCommand(PowerCommand command, PowerSystem& system) noexcept {
  switch (command) {
    case PowerCommand::SwitchUser: DoSwitchUser(system); break;
    case PowerCommand::LogOff: DoLogOff(system); break;
    case PowerCommand::Lock: DoLock(system); break;
    case PowerCommand::Restart: DoRestart(system); break;
    case PowerCommand::Sleep: DoSleep(system); break;
    case PowerCommand::Hibernate: DoHibernate(system); break;
    case PowerCommand::ShutDown: DoShutDown(system); break;
  }
}

bool WindowsPowerSystem::StopWatchdog() {
  return KillTimer(menu_.Handle(), watchdogTimer_) != FALSE;
}

bool WindowsPowerSystem::RestoreTaskbar() {
  startmenu::RestoreTaskbar(app_);
  return true;
}

bool WindowsPowerSystem::SendKey(WORD virtualKey, bool down) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = virtualKey;
  input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
  return SendInput(1, &input, sizeof input) == 1;
}

bool WindowsPowerSystem::EnableShutdownPrivilege() {
  HANDLE raw = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &raw)) {
    return false;
  }
  win::UniqueHandle token(raw);
  TOKEN_PRIVILEGES privileges{};
  privileges.PrivilegeCount = 1;
  privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
  if (!LookupPrivilegeValueW(nullptr, SE_SHUTDOWN_NAME, &privileges.Privileges[0].Luid)) return false;
  // Succeeds without the privilege held too; only the last error tells.
  return AdjustTokenPrivileges(token.Get(), FALSE, &privileges, 0, nullptr, nullptr) &&
         GetLastError() == ERROR_SUCCESS;
}

bool WindowsPowerSystem::RestartWindows() { return ExitWindowsEx(EWX_REBOOT, 0) != FALSE; }

bool WindowsPowerSystem::ExitWindowsByKind(int kind) {
  shell::ExitWindowsByKind(kind);
  return true;
}

bool WindowsPowerSystem::DisconnectSession() {
  return WTSDisconnectSession(WTS_CURRENT_SERVER_HANDLE, WTS_CURRENT_SESSION, FALSE) != FALSE;
}

bool WindowsPowerSystem::LockWorkstation() { return ::LockWorkStation() != FALSE; }

bool WindowsPowerSystem::Suspend() { return SetSystemPowerState(TRUE, FALSE) != FALSE; }

bool WindowsPowerSystem::StartHibernation() {
  // The system's own rundll32, never one that happens to lie beside the program.
  wchar_t folder[MAX_PATH] = {};
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return false;
  const std::wstring rundll = std::wstring(folder) + L"\\rundll32.exe";
  const auto result = reinterpret_cast<INT_PTR>(ShellExecuteW(
      nullptr, L"open", rundll.c_str(), L"PowrProf.dll SetSuspendState", nullptr, SW_SHOW));
  return result > 32;
}

bool WindowsPowerSystem::CloseMenu() {
  menu_.CloseMenu();
  return true;
}

void WindowsPowerSystem::EndProcess(UINT exitCode) { ExitProcess(exitCode); }

std::function<void(PowerCommand)> MakePowerCommandHandler(startmenu::AppContext& app,
                                                          startmenu::MenuControl& menu,
                                                          UINT_PTR watchdogTimer) {
  return [&app, &menu, watchdogTimer](PowerCommand command) {
    WindowsPowerSystem system(app, menu, watchdogTimer);
    RunPowerCommand(command, system);
  };
}

}  // namespace menuvo::menu
