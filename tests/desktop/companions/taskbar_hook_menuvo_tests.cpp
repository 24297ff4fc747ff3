// The start menu program on a taskbar as the shell has one (the stand-in's plain mode) with
// the real companions: Menuvo.exe starts Probik.exe /loaddll, which starts the hook program,
// which loads the hook component into the taskbar. Nothing here answers in their place.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/protocol/messages.h"
#include "common/protocol/names.h"
#include "common/shell/shell_logic.h"
#include "libs/taskbar_hook/taskbar_hook_abi.h"
#include "startmenu/shell/taskbar_geometry.h"
#include "tests/desktop/companions/desktop_support.h"
#include "tests/desktop/startmenu/startmenu_desktop_fixture.h"

namespace menuvo::companions::desktop_test {
namespace {

using namespace std::chrono_literals;
using startmenu::desktop_test::Button;
using startmenu::desktop_test::Desktop;
using startmenu::desktop_test::Menu;
using startmenu::desktop_test::RectOf;
using startmenu::desktop_test::VisibleTaskbar;

HWND BandOf(HWND bar) { return FindWindowExW(bar, nullptr, protocol::kTaskbarBandClass, nullptr); }

RECT BandInBar(HWND bar) {
  RECT r = RectOf(BandOf(bar));
  MapWindowPoints(nullptr, bar, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

bool Horizontal(HWND bar) {
  const RECT r = RectOf(bar);
  return r.right - r.left >= r.bottom - r.top;
}

// The band leaves the button's room at the start of the bar.
bool RoomKept(HWND bar) {
  const RECT band = BandInBar(bar);
  return Horizontal(bar) ? band.left >= 54 : band.top >= 40;
}

POINT ExpectedButtonPlace(HWND bar, int edge) {
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  GetMonitorInfoW(MonitorFromWindow(bar, MONITOR_DEFAULTTOPRIMARY), &mi);
  const bool rtl = (GetWindowLongW(bar, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
  return startmenu::ButtonPosition({edge, rtl, RectOf(bar), mi.rcMonitor}, {54, 40});
}

// Starts the program and waits until the hook it had loaded has answered: the button then
// opens and closes the menu (before the first answer it does nothing). Returns after the
// button's one turn in front (five seconds after it shows), so that turn takes nothing from
// what a test does next.
bool StartedWithTheRealHook(Desktop& desktop, ProcessJob& job) {
  desktop.StartMenuvo(&job);
  const ULONGLONG shown = GetTickCount64();
  if (!WaitUntil([&] { return desktop.Log().find("Kelvra: hooked") != std::string::npos; }, 10s)) {
    return false;
  }
  // The first heartbeat comes once the program's start-up is done; till its answer every
  // toggle request is ignored.
  bool opened = false;
  for (int tries = 0; tries < 10 && !opened; ++tries) {
    PostMessageW(Button(), protocol::kMsgToggleMenu, 0, 0);
    opened = WaitUntil([] { return IsWindowVisible(Menu()) != FALSE; }, 1500ms);
  }
  if (!opened) return false;
  // A request given up on above may still land: let them all land, then close the menu.
  WaitUntil([] { return false; }, 2s);
  if (IsWindowVisible(Menu())) PostMessageW(Button(), protocol::kMsgToggleMenu, 0, 0);
  if (!WaitUntil([] { return !IsWindowVisible(Menu()); }, 5s)) return false;
  WaitUntil([&] { return GetTickCount64() - shown > 6500; }, 7s);
  return true;
}

// A layout pass of the taskbar: a new thickness, as when the user drags its edge.
void ChangeThickness(HWND bar, int thickness) {
  const RECT r = RectOf(bar);
  const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  RECT to = r;
  if (Horizontal(bar)) {
    if (r.top > 0) to.top = h - thickness;
    to.bottom = to.top + thickness;
  } else {
    if (r.left > 0) to.left = w - thickness;
    to.right = to.left + thickness;
  }
  SetWindowPos(bar, nullptr, to.left, to.top, to.right - to.left, to.bottom - to.top,
               SWP_NOACTIVATE | SWP_NOZORDER);
}

bool PressWindowsKey() { return PressKey(VK_LWIN); }

struct EdgeCase {
  const char* name;
  const wchar_t* args;
  int edge;
};

class RealHookOnEdge : public testing::TestWithParam<EdgeCase> {};

TEST_P(RealHookOnEdge, ButtonPlacedAndTheRoomKeptThroughLayoutPasses) {
  const EdgeCase& c = GetParam();
  ProcessJob job;
  Desktop desktop(std::wstring(L"--plain ") + c.args);
  ASSERT_TRUE(StartedWithTheRealHook(desktop, job)) << desktop.Log();
  HWND bar = VisibleTaskbar();
  ASSERT_TRUE(bar);
  const POINT expected = ExpectedButtonPlace(bar, c.edge);
  const RECT button = RectOf(Button());
  EXPECT_EQ(button.left, expected.x) << c.name;
  EXPECT_EQ(button.top, expected.y) << c.name;
  ASSERT_TRUE(WaitUntil([&] { return RoomKept(bar); }, 5s)) << c.name;
  for (int thickness : {48, 56, 44}) {
    const size_t passes = desktop.Log().size();
    ChangeThickness(bar, thickness);
    ASSERT_TRUE(WaitUntil([&] {
      return desktop.Log().find("TaskbarDouble: layout", passes) != std::string::npos;
    })) << c.name;
    EXPECT_TRUE(RoomKept(bar)) << c.name << " thickness " << thickness;
  }
  WaitForWindowThread(Menu());  // the menu closed at the start is off the screen
  SaveScreenshot(L"taskbar_hook", L"real_hook_" + std::wstring(c.name, c.name + strlen(c.name)));
}

INSTANTIATE_TEST_SUITE_P(
    Edges, RealHookOnEdge,
    testing::Values(EdgeCase{"bottom", L"--edge bottom", shell::kEdgeBottom},
                    EdgeCase{"top", L"--edge top", shell::kEdgeTop},
                    EdgeCase{"left", L"--edge left --size 62", shell::kEdgeLeft},
                    EdgeCase{"right", L"--edge right --size 62", shell::kEdgeRight}));

TEST(RealHook, LoneWindowsKeyOpensTheMenuWinRIsTheSystemsAndExitGivesTheTaskbarBack) {
  ProcessJob job;
  Desktop desktop(L"--plain --edge bottom --start-button");
  ASSERT_TRUE(StartedWithTheRealHook(desktop, job)) << desktop.Log();
  HWND bar = VisibleTaskbar();
  HWND ownStart = FindWindowExW(bar, nullptr, protocol::kTaskbarStartClass, nullptr);
  ASSERT_TRUE(ownStart);
  EXPECT_FALSE(IsWindowVisible(ownStart)) << "the program hid the taskbar's own button";

  ASSERT_TRUE(PressWindowsKey());
  ASSERT_TRUE(WaitUntil([] { return IsWindowVisible(Menu()) != FALSE; }, 5s)) << desktop.Log();
  SaveScreenshot(L"taskbar_hook", L"real_hook_menu_by_windows_key");
  ASSERT_TRUE(PressWindowsKey());
  ASSERT_TRUE(WaitUntil([] { return !IsWindowVisible(Menu()); }, 5s));

  ASSERT_TRUE(test_input::PressChord({VK_LWIN, 'R'}));
  EXPECT_TRUE(WaitUntil([&] {
    return desktop.Log().find("TaskbarDouble: windows key with 82") != std::string::npos;
  })) << desktop.Log();
  WaitUntil([] { return false; }, 1s);
  EXPECT_FALSE(IsWindowVisible(Menu())) << "Win+R opened the menu";
  EXPECT_EQ(desktop.Log().find("TaskbarDouble: start screen opened"), std::string::npos);

  PostMessageW(Button(), protocol::kMsgExitFromButton, 0, 0);
  ASSERT_TRUE(WaitUntil([&] { return !desktop.Menuvo()->Running(); }, 10s));
  EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(ownStart) != FALSE; }, 5s))
      << "the taskbar's own button is back";
  EXPECT_TRUE(WaitUntil([&] { return BandInBar(bar).left == 48; }, 5s))
      << "the band is back beside it: " << BandInBar(bar).left;
  // With no Start button the Windows key is the shell's again.
  ASSERT_TRUE(PressWindowsKey());
  EXPECT_TRUE(WaitUntil([&] {
    return desktop.Log().find("TaskbarDouble: start screen opened") != std::string::npos;
  })) << desktop.Log();
}

TEST(RealHook, ARestartedShellHasTheButtonAndItsRoomBackWithinTwoSeconds) {
  ProcessJob job;
  Desktop desktop(L"--plain --edge bottom");
  ASSERT_TRUE(StartedWithTheRealHook(desktop, job)) << desktop.Log();
  HWND bar = VisibleTaskbar();
  DWORD pid = 0;
  GetWindowThreadProcessId(bar, &pid);
  {
    win::UniqueHandle shell(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid));
    ASSERT_TRUE(shell);
    TerminateProcess(shell.Get(), 1);
    WaitForSingleObject(shell.Get(), 5000);
  }
  Process restarted(startmenu::desktop_test::Dist() + L"TaskbarDouble.exe",
                    L"--plain --edge bottom");
  ASSERT_TRUE(WaitUntil([&] { return (bar = VisibleTaskbar()) != nullptr && BandOf(bar); }));
  const ULONGLONG since = GetTickCount64();
  EXPECT_TRUE(WaitUntil([&] { return RoomKept(bar); }, 2s)) << desktop.Log();
  EXPECT_LE(GetTickCount64() - since, 2000u);
  // In front of the new taskbar, where the user can see and click it.
  const RECT b = RectOf(Button());
  EXPECT_TRUE(WaitUntil([&] { return WindowFromPoint({b.left + 27, b.top + 20}) == Button(); }, 2s))
      << "the Start button is behind the taskbar";
  const POINT expected = ExpectedButtonPlace(bar, shell::kEdgeBottom);
  EXPECT_EQ(RectOf(Button()).left, expected.x);
  EXPECT_EQ(RectOf(Button()).top, expected.y);
  WaitForWindowThread(Menu());
  SaveScreenshot(L"taskbar_hook", L"real_hook_after_shell_restart");
  // The new hook has the keys.
  ASSERT_TRUE(PressWindowsKey());
  EXPECT_TRUE(WaitUntil([] { return IsWindowVisible(Menu()) != FALSE; }, 5s)) << desktop.Log();
}

TEST(RealHook, WatchdogRestartsTheHookProgramThroughProbik) {
  ProcessJob job;
  Desktop desktop(L"--plain --edge bottom");
  ASSERT_TRUE(StartedWithTheRealHook(desktop, job)) << desktop.Log();
  // The component leaves the taskbar (as if the shell had dropped it): no more answers.
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(VisibleTaskbar(), taskbar_hook::HookMessages().remove, 0, 0,
                      SMTO_ABORTIFHUNG, 2000, &ignored);
  EXPECT_TRUE(WaitUntil([&] { return desktop.Log().find("Probik: /Restart") != std::string::npos; },
                        20s)) << desktop.Log();
  EXPECT_TRUE(WaitUntil([&] {
    const std::string log = desktop.Log();
    return log.find("Kelvra: taskbar given back") != std::string::npos &&
           log.find("Kelvra: hooked") != log.rfind("Kelvra: hooked");
  }, 10s)) << desktop.Log();
  EXPECT_TRUE(desktop.Menuvo()->Running());
}

}  // namespace
}  // namespace menuvo::companions::desktop_test
