// The power commands' steps, recorded by a stand-in for the system: their order, which steps
// a failure cuts short and which still run after one.
#include "startmenu/menu/power_commands.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/win/handles.h"

namespace menuvo::menu {
namespace {

// Records every step; the steps named in `failing` fail, odd ones by throwing, the rest by
// returning false, so both ways of failing are covered.
class RecordingSystem final : public PowerSystem {
 public:
  std::vector<std::string> steps;
  std::set<std::string> failing;
  bool throws = false;

  bool StopWatchdog() override { return Step("watchdog"); }
  bool RestoreTaskbar() override { return Step("taskbar"); }
  bool SendKey(WORD key, bool down) override {
    const std::string name = key == VK_NUMPAD1 ? "num1" : key == VK_LWIN ? "lwin" : key == VK_RWIN ? "rwin" : "?";
    return Step(name + (down ? " down" : " up"));
  }
  bool EnableShutdownPrivilege() override { return Step("privilege"); }
  bool RestartWindows() override { return Step("reboot"); }
  bool ExitWindowsByKind(int kind) override { return Step("exit " + std::to_string(kind)); }
  bool DisconnectSession() override { return Step("disconnect"); }
  bool LockWorkstation() override { return Step("lock"); }
  bool Suspend() override { return Step("suspend"); }
  bool StartHibernation() override { return Step("hibernate"); }
  bool CloseMenu() override { return Step("close"); }
  void EndProcess(UINT code) override { Step("end " + std::to_string(code)); }

 private:
  bool Step(const std::string& name) {
    steps.push_back(name);
    if (!failing.count(name)) return true;
    if (throws) throw std::runtime_error(name);
    return false;
  }
};

using Steps = std::vector<std::string>;

const Steps kRestartAll = {"watchdog", "taskbar", "num1 down", "lwin up", "rwin up", "num1 up",
                           "privilege", "reboot", "close", "end 0"};

TEST(PowerCommands, EachCommandTakesItsStepsInOrder) {
  struct Case {
    PowerCommand command;
    Steps steps;
  };
  const Case cases[] = {
      {PowerCommand::SwitchUser, {"disconnect", "close"}},
      {PowerCommand::LogOff, {"exit 2", "close"}},
      {PowerCommand::Lock, {"lock", "close"}},
      {PowerCommand::Restart, kRestartAll},
      {PowerCommand::Sleep, {"privilege", "suspend", "close"}},
      {PowerCommand::Hibernate, {"privilege", "hibernate", "close"}},
      {PowerCommand::ShutDown, {"watchdog", "taskbar", "exit 5"}},
  };
  for (const Case& c : cases) {
    RecordingSystem system;
    RunPowerCommand(c.command, system);
    EXPECT_EQ(system.steps, c.steps) << int(c.command);
  }
}

TEST(PowerCommands, AFailureEndsOnlyTheGroupOfStepsItBelongsTo) {
  struct Case {
    PowerCommand command;
    std::set<std::string> failing;
    Steps steps;
  };
  const Case cases[] = {
      // Stopping the watchdog, giving back the taskbar and releasing the keys stop at the
      // first failure; the restart itself still follows.
      {PowerCommand::Restart, {"watchdog"}, {"watchdog", "privilege", "reboot", "close", "end 0"}},
      {PowerCommand::Restart, {"taskbar"},
       {"watchdog", "taskbar", "privilege", "reboot", "close", "end 0"}},
      {PowerCommand::Restart, {"lwin up"},
       {"watchdog", "taskbar", "num1 down", "lwin up", "privilege", "reboot", "close", "end 0"}},
      // A privilege that cannot be had or a refused restart leaves the rest running.
      {PowerCommand::Restart, {"privilege", "reboot", "close"}, kRestartAll},
      {PowerCommand::ShutDown, {"watchdog"}, {"watchdog", "exit 5"}},
      {PowerCommand::ShutDown, {"taskbar"}, {"watchdog", "taskbar", "exit 5"}},
      {PowerCommand::SwitchUser, {"disconnect"}, {"disconnect", "close"}},
      {PowerCommand::LogOff, {"exit 2"}, {"exit 2", "close"}},
      {PowerCommand::Lock, {"lock"}, {"lock", "close"}},
      {PowerCommand::Sleep, {"privilege", "suspend"}, {"privilege", "suspend", "close"}},
      {PowerCommand::Hibernate, {"privilege", "hibernate"}, {"privilege", "hibernate", "close"}},
  };
  for (const bool throws : {false, true}) {
    for (const Case& c : cases) {
      RecordingSystem system;
      system.failing = c.failing;
      system.throws = throws;
      RunPowerCommand(c.command, system);
      EXPECT_EQ(system.steps, c.steps) << int(c.command) << " throws=" << throws;
    }
  }
}

TEST(PowerCommands, AnEndOfProcessThatThrowsDoesNotEscape) {
  RecordingSystem system;
  system.failing = {"end 0"};
  system.throws = true;
  RunPowerCommand(PowerCommand::Restart, system);
  EXPECT_EQ(system.steps, kRestartAll);
}

// A menu window that is only a window with the watchdog's timer running.
class TimerWindow final : public startmenu::MenuControl {
 public:
  static constexpr UINT_PTR kTimer = 7;
  TimerWindow() : window_(CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr)) {
    SetTimer(window_.Get(), kTimer, 60000, nullptr);
  }
  HWND Handle() const override { return window_.Get(); }
  bool IsShowing() const override { return false; }
  void ResetBeforeShow() override {}
  void HideMenu() override {}
  void CloseMenu() override { closed = true; }
  void ShowMetroMenu(bool, bool) override {}
  bool closed = false;

 private:
  win::UniqueWindow window_;
};

// Only the steps that neither end the session nor press keys run for real here.
TEST(WindowsPowerSystem, HarmlessStepsDoTheirWork) {
  startmenu::AppContext app;
  TimerWindow menu;
  ASSERT_NE(menu.Handle(), nullptr);
  WindowsPowerSystem system(app, menu, TimerWindow::kTimer);
  EXPECT_TRUE(system.StopWatchdog());
  EXPECT_FALSE(system.StopWatchdog());  // nothing left to stop
  EXPECT_TRUE(system.EnableShutdownPrivilege());
  EXPECT_TRUE(system.CloseMenu());
  EXPECT_TRUE(menu.closed);
}

}  // namespace
}  // namespace menuvo::menu
