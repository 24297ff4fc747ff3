// The start menu program on a taskbar as the shell has one (the stand-in's plain mode) with
// the real companions: Menuvo.exe starts Probik.exe /loaddll, which starts the hook program,
// which loads the hook component into the taskbar. Nothing here answers in their place.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "common/protocol/messages.h"
#include "common/protocol/names.h"
#include "common/shell/shell_logic.h"
#include "companions/kelvra/hook_program_identity.h"
#include "libs/taskbar_hook/taskbar_hook_abi.h"
#include "startmenu/shell/taskbar_geometry.h"
#include "tests/desktop/companions/desktop_support.h"
#include "tests/desktop/startmenu/startmenu_desktop_fixture.h"

namespace menuvo::companions::desktop_test {
namespace {

using namespace std::chrono_literals;
using startmenu::desktop_test::Button;
using startmenu::desktop_test::Desktop;
using startmenu::desktop_test::Dist;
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

// The band leaves the button's room at the start of the bar: its left end, or its right end
// for a right-to-left bar (told apart in screen coordinates, whatever the mirroring).
bool RoomKept(HWND bar) {
  const RECT band = RectOf(BandOf(bar));
  const RECT r = RectOf(bar);
  if (!Horizontal(bar)) return band.top - r.top >= 40;
  const bool rtl = (GetWindowLongW(bar, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
  return rtl ? r.right - band.right >= 54 : band.left - r.left >= 54;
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

HWND OwnStartButton(HWND bar) {
  return FindWindowExW(bar, nullptr, protocol::kTaskbarStartClass, nullptr);
}

// The Start button has gone: the taskbar's own button shows again, its band beside it.
void ExpectTaskbarGivenBack(HWND bar) {
  EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(OwnStartButton(bar)) != FALSE; }, 5s))
      << "the taskbar's own button is back";
  EXPECT_TRUE(WaitUntil([&] { return BandInBar(bar).left == 48; }, 5s))
      << "the band is back beside it: " << BandInBar(bar).left;
}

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
                    EdgeCase{"right", L"--edge right --size 62", shell::kEdgeRight},
                    // Right to left: the button and its room at the bar's right end.
                    EdgeCase{"rtl_bottom", L"--edge bottom --rtl", shell::kEdgeBottom}));

TEST(RealHook, LoneWindowsKeyOpensTheMenuWinRAndMarkedPressesAreTheSystemsAndExitGivesBack) {
  ProcessJob job;
  Desktop desktop(L"--plain --edge bottom --start-button");
  ASSERT_TRUE(StartedWithTheRealHook(desktop, job)) << desktop.Log();
  HWND bar = VisibleTaskbar();
  HWND ownStart = OwnStartButton(bar);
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

  // Asked for the start screen, the program presses the Windows key itself, marked: the
  // hook lets that press through to the shell.
  PostMessageW(Button(), protocol::kMsgWindowsKey, 0, protocol::kWindowsKeyStartScreen);
  EXPECT_TRUE(WaitUntil([&] {
    return desktop.Log().find("TaskbarDouble: start screen opened") != std::string::npos;
  })) << desktop.Log();
  EXPECT_FALSE(IsWindowVisible(Menu()));

  PostMessageW(Button(), protocol::kMsgExitFromButton, 0, 0);
  ASSERT_TRUE(WaitUntil([&] { return !desktop.Menuvo()->Running(); }, 10s));
  ExpectTaskbarGivenBack(bar);
  // With no Start button the Windows key is the shell's again: it closes that start screen.
  ASSERT_TRUE(PressWindowsKey());
  EXPECT_TRUE(WaitUntil([&] {
    return desktop.Log().find("TaskbarDouble: start screen closed") != std::string::npos;
  })) << desktop.Log();
}

bool ButtonShowing() { return Button() && IsWindowVisible(Button()); }

// The program shows its button as soon as it has made room on the taskbar, but the button
// takes no click and no Windows key until the hook component has answered a heartbeat.
TEST(RealHook, TheButtonOpensNothingBeforeTheHooksFirstAnswer) {
  ProcessJob job;
  Desktop desktop(L"--plain --edge bottom");
  // The hook program cannot start while this process holds its single-instance name.
  win::UniqueHandle seat(CreateMutexW(nullptr, FALSE, kHookProgramMutex));
  ASSERT_TRUE(seat);
  Process menuvo(Dist() + L"Menuvo.exe", L"", &job);
  ASSERT_TRUE(WaitUntil([&] {
    return desktop.Log().find("Kelvra: already running") != std::string::npos;
  }, 20s)) << desktop.Log();
  ASSERT_TRUE(WaitUntil(ButtonShowing, 10s));
  PostMessageW(Button(), protocol::kMsgToggleMenu, 0, 0);
  ASSERT_TRUE(PressWindowsKey());
  EXPECT_TRUE(WaitUntil([&] {
    return desktop.Log().find("TaskbarDouble: start screen opened") != std::string::npos;
  })) << "with no hook the Windows key is the shell's\n" << desktop.Log();
  EXPECT_FALSE(IsWindowVisible(Menu())) << "opened with no hook to answer";

  seat.Reset();
  Process(Dist() + L"Probik.exe", L"/loaddll", &job).WaitForExit(10s);
  ASSERT_TRUE(WaitUntil([&] {
    return desktop.Log().find("Kelvra: hooked") != std::string::npos;
  }, 10s)) << desktop.Log();
  bool opened = false;
  for (int tries = 0; tries < 10 && !opened; ++tries) {
    PostMessageW(Button(), protocol::kMsgToggleMenu, 0, 0);
    opened = WaitUntil([] { return IsWindowVisible(Menu()) != FALSE; }, 1500ms);
  }
  EXPECT_TRUE(opened) << "the first answer lets the button open the menu\n" << desktop.Log();
  HWND bar = VisibleTaskbar();
  EXPECT_TRUE(RoomKept(bar));
  const POINT expected = ExpectedButtonPlace(bar, shell::kEdgeBottom);
  EXPECT_EQ(RectOf(Button()).left, expected.x);
  EXPECT_EQ(RectOf(Button()).top, expected.y);
  PostMessageW(Button(), protocol::kMsgExitFromButton, 0, 0);
  EXPECT_TRUE(WaitUntil([&] { return !menuvo.Running(); }, 10s));
}

// Alt+Q, the side-bar shortcut's default, as the user presses it.
bool PressSideBarShortcut() {
  return test_input::PressChord({VK_MENU, 'Q'});
}

TEST(RealHook, TheSideBarShortcutShowsAnAutoHiddenTaskbarAndLetsItHideAgain) {
  ProcessJob job;
  Desktop desktop(L"--plain --edge bottom --autohide");
  ASSERT_TRUE(StartedWithTheRealHook(desktop, job)) << desktop.Log();
  HWND bar = VisibleTaskbar();
  const int h = GetSystemMetrics(SM_CYSCREEN);
  ASSERT_EQ(RectOf(bar).top, h - 2);
  const auto topIs = [&](int top) { return [bar, top] { return RectOf(bar).top == top; }; };
  ASSERT_TRUE(PressSideBarShortcut());
  if (!WaitUntil(topIs(h - 40), 4s)) {
    std::printf("Alt+Q changed nothing within 4 s; pressing it once more\n");
    ASSERT_TRUE(PressSideBarShortcut());
  }
  ASSERT_TRUE(WaitUntil(topIs(h - 40), 5s)) << "the side bar shows the taskbar\n" << desktop.Log();
  const std::wstring ini = win::IncludeTrailingBackslash(desktop.Profile()) +
                          L"AppData\\LocalLow\\Zorvik\\Menuvo\\Main.ini";
  EXPECT_EQ(GetPrivateProfileIntW(L"Main", L"HotSidebar", -1, ini.c_str()), 1);
  SaveScreenshot(L"taskbar_hook", L"real_hook_side_bar_on");
  // Opening and closing the menu leaves it on.
  PostMessageW(Button(), protocol::kMsgToggleMenu, 0, 0);
  ASSERT_TRUE(WaitUntil([] { return IsWindowVisible(Menu()) != FALSE; }, 5s));
  PostMessageW(Button(), protocol::kMsgToggleMenu, 0, 0);
  ASSERT_TRUE(WaitUntil([] { return !IsWindowVisible(Menu()); }, 5s));
  WaitUntil([] { return false; }, 1s);
  EXPECT_EQ(RectOf(bar).top, h - 40);

  ASSERT_TRUE(PressSideBarShortcut());
  if (!WaitUntil(topIs(h - 2), 4s)) {
    std::printf("Alt+Q changed nothing within 4 s; pressing it once more\n");
    ASSERT_TRUE(PressSideBarShortcut());
  }
  EXPECT_TRUE(WaitUntil(topIs(h - 2), 5s)) << "switched off, it hides again\n" << desktop.Log();
  EXPECT_EQ(GetPrivateProfileIntW(L"Main", L"HotSidebar", -1, ini.c_str()), 0);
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

// What the installer runs before it removes or replaces the files: the program exits as its
// Exit command makes it, the hook program ends, and the taskbar is the shell's again.
TEST(RealHook, ProbikExitEndsTheProgramAndTheHookProgramAndGivesTheTaskbarBack) {
  ProcessJob job;
  Desktop desktop(L"--plain --edge bottom --start-button");
  ASSERT_TRUE(StartedWithTheRealHook(desktop, job)) << desktop.Log();
  ASSERT_TRUE(FindWindowW(kHookProgramClass, kHookProgramCaption));

  Process probik(startmenu::desktop_test::Dist() + L"Probik.exe", L"/Exit");
  EXPECT_EQ(probik.WaitForExit(30s), 0u) << desktop.Log();
  EXPECT_FALSE(desktop.Menuvo()->Running());
  EXPECT_EQ(FindWindowW(kHookProgramClass, kHookProgramCaption), nullptr);
  const std::string log = desktop.Log();
  EXPECT_NE(log.find("Probik: start menu program ended"), std::string::npos) << log;
  EXPECT_EQ(log.find("by force"), std::string::npos) << log;
  EXPECT_NE(log.find("Kelvra: taskbar given back"), std::string::npos) << log;
  ExpectTaskbarGivenBack(VisibleTaskbar());
  SaveScreenshot(L"taskbar_hook", L"real_hook_after_probik_exit");
}

}  // namespace
}  // namespace menuvo::companions::desktop_test
