// Menuvo.exe on the virtual desktop with the taskbar double: where the Start button lands,
// how the menu is toggled, the watchdog and the ways the program ends.
#include <windows.h>

#include <gtest/gtest.h>

#include <commctrl.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "common/protocol/messages.h"
#include "common/protocol/names.h"
#include "common/shell/shell_logic.h"
#include "common/text/text.h"
#include "common/win/files.h"
#include "startmenu/menu/menu_position.h"
#include "startmenu/shell/panel_rect.h"
#include "startmenu/shell/taskbar_geometry.h"
#include "tests/desktop/companions/desktop_support.h"
#include "tests/desktop/startmenu/startmenu_desktop_fixture.h"
#include "ui/picture.h"

namespace menuvo::startmenu {
namespace {

using namespace desktop_test;
using namespace std::chrono_literals;
using companions::desktop_test::Process;
using companions::desktop_test::WaitUntil;

struct EdgeCase {
  const char* name;
  const wchar_t* args;
  int edge;
};

class StartButtonOnTaskbar : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(StartButtonOnTaskbar, SitsWherePlacementSaysAndTheMenuOpensBesideIt) {
  const EdgeCase& c = GetParam();
  Desktop desktop(c.args);
  desktop.StartMenuvo();
  HWND taskbar = VisibleTaskbar();
  ASSERT_TRUE(taskbar);
  const RECT bar = RectOf(taskbar);
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  GetMonitorInfoW(MonitorFromWindow(taskbar, MONITOR_DEFAULTTOPRIMARY), &mi);
  const bool rtl = (GetWindowLongW(taskbar, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
  const POINT expected = ButtonPosition({c.edge, rtl, bar, mi.rcMonitor}, {54, 40});
  const RECT button = RectOf(Button());
  EXPECT_EQ(button.left, expected.x) << c.name;
  EXPECT_EQ(button.top, expected.y) << c.name;
  EXPECT_EQ(button.right - button.left, 54);
  EXPECT_EQ(button.bottom - button.top, 40);

  // The band leaves room for the button, as the double reports it was told.
  ASSERT_TRUE(WaitUntil([&] { return desktop.Log().find("room 1 0") != std::string::npos; }, 5s));
  ASSERT_TRUE(WaitUntil([&] { return desktop.HeartbeatAnswered(); }, 5s));

  // A toggle request opens the menu beside the button, a second one closes it.
  PostMessageW(Button(), protocol::kMsgToggleMenu, 0, 0);
  ASSERT_TRUE(WaitUntil([] { return IsWindowVisible(Menu()); }, 5s)) << c.name;
  const RECT menu = RectOf(Menu());
  const menu::MenuPlacement place =
      menu::ComputeMenuPosition(c.edge, rtl, bar, menu.right - menu.left, menu.bottom - menu.top);
  EXPECT_EQ(menu.left, place.topLeft.x) << c.name;
  EXPECT_EQ(menu.top, place.topLeft.y) << c.name;
  std::wstring shotName = L"menu_" + text::Utf8ToWide(c.name);
  for (wchar_t& ch : shotName) if (ch == L' ') ch = L'_';
  Screenshot(shotName);
  PostMessageW(Button(), protocol::kMsgToggleMenu, 0, 0);
  EXPECT_TRUE(WaitUntil([] { return !IsWindowVisible(Menu()); }, 5s)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Edges, StartButtonOnTaskbar,
    ::testing::Values(EdgeCase{"bottom", L"--edge bottom", shell::kEdgeBottom},
                      EdgeCase{"top", L"--edge top", shell::kEdgeTop},
                      EdgeCase{"left", L"--edge left --size 62", shell::kEdgeLeft},
                      EdgeCase{"right", L"--edge right --size 62", shell::kEdgeRight},
                      EdgeCase{"bottom rtl", L"--edge bottom --rtl", shell::kEdgeBottom},
                      EdgeCase{"bottom autohide", L"--edge bottom --autohide",
                               shell::kEdgeBottom}));

TEST(StartButton, ClickTogglesTheMenuAndSecondCopyToo) {
  Desktop desktop(L"--edge bottom");
  desktop.StartMenuvo();
  ASSERT_TRUE(WaitUntil([&] { return desktop.HeartbeatAnswered(); }, 5s));
  // The service window the program started was asked for the Control Panel list.
  EXPECT_TRUE(WaitUntil([&] { return desktop.Log().find("Servira64: sent ") != std::string::npos; },
                        10s)) << desktop.Log();
  EXPECT_EQ(desktop.Log().find("Servira64: sent 0 items"), std::string::npos);
  const RECT b = RectOf(Button());
  ClickAt({b.left + 27, b.top + 20});
  ASSERT_TRUE(WaitUntil([] { return IsWindowVisible(Menu()); }, 5s));
  Screenshot(L"click_opened");
  // A second copy ends at once and makes the running one toggle its menu.
  Process second(Dist() + L"Menuvo.exe", L"");
  EXPECT_TRUE(WaitUntil([&] { return !second.Running(); }, 10s));
  EXPECT_TRUE(WaitUntil([] { return !IsWindowVisible(Menu()); }, 5s));
  EXPECT_TRUE(desktop.Menuvo()->Running());
}

TEST(Watchdog, WithoutAnswersNothingOpensAndTheTaskbarIsGivenBack) {
  Desktop desktop(L"--edge bottom --no-heartbeat");
  desktop.StartMenuvo();
  PostMessageW(Button(), protocol::kMsgToggleMenu, 0, 0);
  WaitUntil([] { return false; }, 1500ms);
  EXPECT_FALSE(IsWindowVisible(Menu())) << "no toggling before the hook answered";
  // Ten unanswered seconds: the band is given back and the checker restarts the companions.
  EXPECT_TRUE(WaitUntil([&] { return desktop.Log().find("room 0 0") != std::string::npos; }, 15s))
      << desktop.Log();
  EXPECT_TRUE(WaitUntil([&] { return desktop.Log().find("Probik: /Restart") != std::string::npos ||
                                     desktop.Log().find("taskbar restarted") != std::string::npos; },
                        5s))
      << desktop.Log();
  EXPECT_TRUE(desktop.Menuvo()->Running()) << "the program keeps running";
  // The checker started a taskbar of its own; it belongs to this scenario and goes with it.
  WaitUntil([] { return false; }, 1s);
  DWORD pid = 0;
  if (HWND restarted = VisibleTaskbar()) GetWindowThreadProcessId(restarted, &pid);
  win::UniqueHandle process(pid ? OpenProcess(PROCESS_TERMINATE, FALSE, pid) : nullptr);
  if (process) TerminateProcess(process.Get(), 0);
}

TEST(Ending, ExitMessageRestoresTheTaskbarAndEnds) {
  Desktop desktop(L"--edge bottom");
  desktop.StartMenuvo();
  PostMessageW(Button(), protocol::kMsgExitFromButton, 0, 0);
  EXPECT_TRUE(WaitUntil([&] { return !desktop.Menuvo()->Running(); }, 10s));
  EXPECT_TRUE(win::FileExists(desktop.Profile() + L"AppData\\LocalLow\\ChangeTaskbarRect"));
  // The notices were posted: the double logs them when it gets to them.
  EXPECT_TRUE(WaitUntil([&] {
    const std::string log = desktop.Log();
    return log.find("room 0 0") != std::string::npos && log.find("going away") != std::string::npos;
  }, 5s)) << desktop.Log();
}

TEST(Ending, EndOfSessionEndsWithCodeZero) {
  for (auto target : {&Button, &Menu}) {
    Desktop desktop(L"--edge bottom");
    desktop.StartMenuvo();
    DWORD pid = 0;
    GetWindowThreadProcessId(target(), &pid);
    win::UniqueHandle process(OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, pid));
    ASSERT_TRUE(process);
    DWORD_PTR result = 0;
    SendMessageTimeoutW(target(), WM_QUERYENDSESSION, 0, 0, SMTO_ABORTIFHUNG, 3000, &result);
    ASSERT_EQ(WaitForSingleObject(process.Get(), 10000), WAIT_OBJECT_0);
    DWORD code = 1;
    GetExitCodeProcess(process.Get(), &code);
    EXPECT_EQ(code, 0u);
  }
}

TEST(StartScreenPanel, StartButtonShowsItAsAPanelAndAClickOnTheDesktopClosesIt) {
  const std::wstring trace = UseFreshTraceFile(L"menuvo_panel");
  Desktop desktop(L"--edge bottom");
  WriteMainIni(desktop.Profile(), L"Windows_Style", L"win7");
  WriteMainIni(desktop.Profile(), L"OpenMetroStyle", L"0");
  DesktopSurface surface;
  Process startScreen(Dist() + L"StartScreenDouble.exe", L"");
  ASSERT_TRUE(WaitUntil([] { return StartScreen() != nullptr; }, 10s));
  ASSERT_FALSE(IsWindowVisible(StartScreen()));
  desktop.StartMenuvo();
  ASSERT_TRUE(WaitUntil([&] { return desktop.HeartbeatAnswered(); }, 5s));

  const RECT b = RectOf(Button());
  ClickAt({b.left + 27, b.top + 20});
  ASSERT_TRUE(WaitUntil([] { return IsWindowVisible(StartScreen()); }, 5s)) << desktop.Log();
  EXPECT_FALSE(IsWindowVisible(Menu())) << "the panel takes the menu's place";

  // The program put the start screen where PanelRect says before asking it to show.
  HWND taskbar = VisibleTaskbar();
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  GetMonitorInfoW(MonitorFromWindow(taskbar, MONITOR_DEFAULTTOPRIMARY), &mi);
  const PanelBounds p = PanelRect(0, shell::kEdgeBottom, false, mi.rcMonitor, RectOf(taskbar));
  const std::string expected = "ShowStartScreenPanel " + std::to_string(p.x) + "," +
                               std::to_string(p.top) + " " + std::to_string(p.width) + "x" +
                               std::to_string(p.height);
  EXPECT_NE(ReadText(trace).find(expected), std::string::npos) << ReadText(trace);
  EXPECT_EQ(p.height, mi.rcMonitor.bottom - mi.rcMonitor.top - p.top -
                          (RectOf(taskbar).bottom - RectOf(taskbar).top));
  // The double fills the screen whenever it shows; the real start screen keeps the
  // rectangle it was given, so the double is put back there for the clicks below.
  SetWindowPos(StartScreen(), HWND_TOPMOST, p.x, p.top, p.width, p.height, SWP_NOACTIVATE);
  Screenshot(L"start_screen_panel");

  // A click inside the panel leaves it open.
  ClickAt({p.x + p.width / 2, p.top + p.height / 2});
  WaitUntil([] { return false; }, 1500ms);
  EXPECT_TRUE(IsWindowVisible(StartScreen()));

  // A click on the desktop beside it closes it.
  ClickAt({mi.rcMonitor.right - 60, mi.rcMonitor.top + 60});
  EXPECT_TRUE(WaitUntil([] { return !IsWindowVisible(StartScreen()); }, 5s)) << ReadText(trace);
  // The watcher learns it from the start screen's popup-end event.
  EXPECT_TRUE(WaitUntil([&] {
    return ReadText(trace).find("EVENT_SYSTEM_MENUPOPUPEND 2") != std::string::npos;
  }, 5s)) << ReadText(trace);
}

TEST(CrashReport, AnExceptionInAWorkerThreadIsAddedToTheEarlierReports) {
  Desktop desktop(L"--edge bottom");
  const std::wstring folder = desktop.Profile() + L"AppData\\LocalLow\\Zorvik\\Menuvo\\";
  const std::wstring report = folder + L"Menuvo_Bugreprot.txt";
  win::ForceDirectories(folder);
  {
    std::ofstream earlier(text::WideToUtf8(report), std::ios::binary);
    earlier << "an earlier report\r\n";
  }
  SetEnvironmentVariableW(L"MENUVO_TEST_THROW_IN_WORKER", L"1");
  Process menuvo(Dist() + L"Menuvo.exe", L"");
  SetEnvironmentVariableW(L"MENUVO_TEST_THROW_IN_WORKER", nullptr);
  ASSERT_TRUE(WaitUntil([&] { return !menuvo.Running(); }, 30s)) << "the failure ends the program";
  const std::string text = ReadText(report);
  EXPECT_EQ(text.find("an earlier report"), 0u) << text;
  EXPECT_NE(text.find("worker thread test failure"), std::string::npos) << text;
  EXPECT_NE(text.find("Menuvo.exe"), std::string::npos) << text;
}

TEST(WindowsKey, TheTaskbarHandsItOverAndItTogglesTheMenu) {
  Desktop desktop(L"--edge bottom");
  desktop.StartMenuvo();
  ASSERT_TRUE(WaitUntil([&] { return desktop.HeartbeatAnswered(); }, 5s));
  test_input::PressKey(VK_LWIN);
  ASSERT_TRUE(WaitUntil([] { return IsWindowVisible(Menu()); }, 5s)) << desktop.Log();
  EXPECT_NE(desktop.Log().find("windows key handed over"), std::string::npos);
  Screenshot(L"windows_key_opened");
  test_input::PressKey(VK_LWIN);
  EXPECT_TRUE(WaitUntil([] { return !IsWindowVisible(Menu()); }, 5s)) << desktop.Log();
}

}  // namespace
}  // namespace menuvo::startmenu
