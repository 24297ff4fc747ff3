// The live Start button hands the Power submenu's items to the menu window's commands.
#include <gtest/gtest.h>

#include <vector>

#include "startmenu/shell/app_context.h"
#include "startmenu/shell/start_button.h"
#include "tests/startmenu/shell/scratch_folder.h"

namespace menuvo::startmenu {
namespace {

TEST(StartButtonPower, EachPowerItemReachesItsCommand) {
  AppContext app;
  app.exeFolder = test::ScratchFolder(L"start_button_power");
  StartButton button(app);
  ASSERT_NE(button.Handle(), nullptr);
  std::vector<PowerCommand> ran;
  button.SetPowerCommandHandler([&](PowerCommand command) { ran.push_back(command); });

  const UINT items[] = {kCmdShutDown, kCmdRestart, kCmdLogOff, kCmdSwitchUser,
                        kCmdLock,     kCmdSleep,   kCmdHibernate};
  for (UINT item : items) SendMessageW(button.Handle(), WM_COMMAND, item, 0);
  const std::vector<PowerCommand> expected = {
      PowerCommand::ShutDown, PowerCommand::Restart, PowerCommand::LogOff,
      PowerCommand::SwitchUser, PowerCommand::Lock, PowerCommand::Sleep, PowerCommand::Hibernate};
  EXPECT_EQ(ran, expected);
}

}  // namespace
}  // namespace menuvo::startmenu
