#pragma once
// The menu window's power and account commands: switch user, log off, lock, restart, sleep,
// hibernate and shut down. Each step goes through PowerSystem, so the order of the steps can
// be checked without ending anyone's session.
#include <windows.h>

#include <functional>

#include "startmenu/shell/app_context.h"
#include "startmenu/shell/menu_control.h"
#include "startmenu/shell/start_button_menu.h"

namespace menuvo::menu {

using startmenu::PowerCommand;

// One system call per step. A step reports failure by returning false or by throwing; the
// commands never let either escape.
class PowerSystem {
 public:
  virtual ~PowerSystem() = default;
  virtual bool StopWatchdog() = 0;
  virtual bool RestoreTaskbar() = 0;
  virtual bool SendKey(WORD virtualKey, bool down) = 0;
  virtual bool EnableShutdownPrivilege() = 0;
  virtual bool RestartWindows() = 0;
  virtual bool ExitWindowsByKind(int kind) = 0;
  virtual bool DisconnectSession() = 0;
  virtual bool LockWorkstation() = 0;
  virtual bool Suspend() = 0;
  virtual bool StartHibernation() = 0;
  virtual bool CloseMenu() = 0;
  virtual void EndProcess(UINT exitCode) = 0;
};

void DoSwitchUser(PowerSystem& system) noexcept;
void DoLogOff(PowerSystem& system) noexcept;
void DoLock(PowerSystem& system) noexcept;
void DoRestart(PowerSystem& system) noexcept;
void DoSleep(PowerSystem& system) noexcept;
void DoHibernate(PowerSystem& system) noexcept;
void DoShutDown(PowerSystem& system) noexcept;
void RunPowerCommand(PowerCommand command, PowerSystem& system) noexcept;

// The real system calls, on behalf of the given menu window.
class WindowsPowerSystem final : public PowerSystem {
 public:
  WindowsPowerSystem(startmenu::AppContext& app, startmenu::MenuControl& menu, UINT_PTR watchdogTimer)
      : app_(app), menu_(menu), watchdogTimer_(watchdogTimer) {}
  bool StopWatchdog() override;
  bool RestoreTaskbar() override;
  bool SendKey(WORD virtualKey, bool down) override;
  bool EnableShutdownPrivilege() override;
  bool RestartWindows() override;
  bool ExitWindowsByKind(int kind) override;
  bool DisconnectSession() override;
  bool LockWorkstation() override;
  bool Suspend() override;
  bool StartHibernation() override;
  bool CloseMenu() override;
  void EndProcess(UINT exitCode) override;

 private:
  startmenu::AppContext& app_;
  startmenu::MenuControl& menu_;
  UINT_PTR watchdogTimer_;
};

// What the program's entry hands the Start button: runs a command with the real system calls.
std::function<void(PowerCommand)> MakePowerCommandHandler(startmenu::AppContext& app,
                                                          startmenu::MenuControl& menu,
                                                          UINT_PTR watchdogTimer);

}  // namespace menuvo::menu
