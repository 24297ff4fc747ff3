// Settings changed in Tunevo.exe's window reach the running start menu program: after OK it
// performs the newly chosen power action from its power button and holds the newly chosen
// Run shortcut instead of the old one.
#include <windows.h>

#include <gtest/gtest.h>

#include <iostream>

#include "startmenu/menu/menu_layout.h"
#include "tests/desktop/companions/tunevo_driver.h"
#include "tests/desktop/startmenu/startmenu_desktop_fixture.h"

namespace menuvo::companions::desktop_test {
namespace {

using startmenu::desktop_test::Desktop;
using startmenu::desktop_test::Menu;

// Whether some program of the desktop holds the shortcut: a second registration is refused.
bool ShortcutTaken(UINT modifiers, UINT key) {
  if (!RegisterHotKey(nullptr, 0x7001, modifiers | MOD_NOREPEAT, key)) return true;
  UnregisterHotKey(nullptr, 0x7001);
  return false;
}

class TunevoWithMenu : public testing::Test, public TunevoDriver {};

TEST_F(TunevoWithMenu, ThePowerActionAndARunShortcutChosenInTheWindowActInTheMenu) {
  const std::wstring trace = startmenu::desktop_test::UseFreshTraceFile(L"tunevo_menu");
  SetEnvironmentVariableW(L"MENUVO_TEST_POWER_DRY_RUN", L"1");
  Desktop desktop(L"");
  desktop.StartMenuvo();
  ASSERT_TRUE(WaitUntil([&] { return desktop.HeartbeatAnswered(); }, 10s));
  ASSERT_TRUE(WaitUntil([] { return ShortcutTaken(MOD_ALT, 'R'); }, 5s)) << "Alt+R is the menu's";
  EXPECT_FALSE(ShortcutTaken(MOD_CONTROL | MOD_ALT, 'R'));
  // Otherwise the button's one turn in front could take the keys meant for the window.
  ASSERT_TRUE(startmenu::desktop_test::WaitForButtonsFirstTurnInFront());

  ASSERT_TRUE(Open());
  Focus(Control(WC_COMBOBOXW, L"Shut down"));
  Press(VK_HOME);
  Press(VK_DOWN, 2);  // lock
  ASSERT_NE(Control(WC_COMBOBOXW, L"Lock"), nullptr);
  GoToPage(3);
  Focus(Controls(HOTKEY_CLASSW).at(2));
  KeyChord({VK_CONTROL, VK_MENU, 'R'});
  SaveScreenshot(L"tunevo", L"tunevo_menu_before_ok");
  Press(VK_RETURN);  // OK
  if (tunevo_->WaitForExit(3s) != 0u) {
    // Wine now and then loses an injected key: once more.
    std::cout << "Enter repeated: the window was still open\n";
    Press(VK_RETURN);
  }
  ASSERT_EQ(tunevo_->WaitForExit(10s), 0u)
      << "window " << IsWindow(window_) << " foreground " << (GetForegroundWindow() == window_) << " ini "
      << win::ReadFileBytes(desktop.Profile() + L"AppData\\LocalLow\\Zorvik\\Menuvo\\Main.ini").value_or("-");

  EXPECT_TRUE(WaitUntil([] { return ShortcutTaken(MOD_CONTROL | MOD_ALT, 'R'); }, 5s))
      << "the menu took the new shortcut";
  EXPECT_FALSE(ShortcutTaken(MOD_ALT, 'R')) << "and gave the old one back";

  // The power button now locks.
  PostMessageW(startmenu::desktop_test::Button(), protocol::kMsgToggleMenu, 0, 0);
  ASSERT_TRUE(WaitUntil([] { return IsWindowVisible(Menu()) != FALSE; }, 5s));
  WaitUntil([] { return false; }, 700ms);
  SaveScreenshot(L"tunevo", L"tunevo_menu_power_lock");
  RECT w{};
  GetWindowRect(Menu(), &w);
  const POINT power{w.left + menu::kPowerButtonLeft + 25, w.bottom - menu::kSearchFrameHeight - 18 + 15};
  auto locked = [&] {
    return startmenu::desktop_test::ReadText(trace).find("Power command (dry run): 2") != std::string::npos;
  };
  EXPECT_TRUE(ClickUntil(power, locked, 5s)) << startmenu::desktop_test::ReadText(trace);
  SetEnvironmentVariableW(L"MENUVO_TEST_POWER_DRY_RUN", nullptr);
}

}  // namespace
}  // namespace menuvo::companions::desktop_test
