// Menuvo.exe with the taskbar and start-screen doubles: the full-screen withdrawal of its
// shortcuts, the start-screen watcher's clicks and focus changes, "Switch to Metro" in panel
// mode, and the Start button's translated context menu.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/shell/shell_logic.h"
#include "startmenu/shell/panel_rect.h"
#include "tests/desktop/startmenu/startmenu_desktop_fixture.h"

namespace menuvo::startmenu {
namespace {

using namespace desktop_test;
using namespace std::chrono_literals;
using companions::desktop_test::Process;
using companions::desktop_test::WaitUntil;

constexpr UINT kAppbarCallback = 0x720;  // the full-screen detector's appbar message
constexpr WPARAM kFullScreenApp = 2;     // ABN_FULLSCREENAPP

HWND FullScreenDetector() { return FindWindowW(L"TCheckFullScreenMsg", nullptr); }

LRESULT SendTo(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
  DWORD_PTR result = 0;
  SendMessageTimeoutW(window, msg, wp, lp, SMTO_ABORTIFHUNG, 5000, &result);
  return LRESULT(result);
}

// The program's four default shortcuts (Alt+S, Alt+X, Alt+R, Alt+Q): whether this process
// could take each one, i.e. nobody holds it. What it takes it gives back at once.
std::vector<bool> ShortcutsFree() {
  std::vector<bool> free;
  int id = 0xB000;
  for (UINT key : {'S', 'X', 'R', 'Q'}) {
    const bool taken = RegisterHotKey(nullptr, id, MOD_ALT, key) != FALSE;
    if (taken) UnregisterHotKey(nullptr, id);
    free.push_back(taken);
    ++id;
  }
  return free;
}

// Opens the menu with the Windows key as the hook component hands it over (synchronously);
// whether it opened. An opened menu is closed again.
bool WindowsKeyOpensMenu() {
  SendTo(Button(), protocol::kMsgWindowsKey, 0, 0);
  const bool opened = IsWindowVisible(Menu()) != FALSE;
  if (opened) {
    SendTo(Button(), protocol::kMsgWindowsKey, 0, 0);
    WaitUntil([] { return !IsWindowVisible(Menu()); }, 5s);
  }
  return opened;
}

struct FullScreenCase {
  const char* name;
  const wchar_t* setting;  // [Main] DeactivateFullScreen; null leaves the default (on)
  bool suppresses;
};

class FullScreenProgram : public ::testing::TestWithParam<FullScreenCase> {};

TEST_P(FullScreenProgram, WithdrawsShortcutsAndWindowsKeyOnlyWhenTheSettingIsOn) {
  const FullScreenCase& c = GetParam();
  Desktop desktop(L"--edge bottom");
  if (c.setting) WriteMainIni(desktop.Profile(), L"DeactivateFullScreen", c.setting);
  desktop.StartMenuvo();
  ASSERT_TRUE(WaitUntil([&] { return desktop.HeartbeatAnswered(); }, 5s));
  ASSERT_TRUE(FullScreenDetector());
  const std::vector<bool> held(4, false), released(4, true);
  ASSERT_EQ(ShortcutsFree(), held) << "the program holds its four shortcuts";

  // The shell says a full-screen program came to the front (Wine never says it itself).
  SendTo(FullScreenDetector(), kAppbarCallback, kFullScreenApp, 1);
  EXPECT_EQ(ShortcutsFree(), c.suppresses ? released : held) << c.name;
  EXPECT_EQ(WindowsKeyOpensMenu(), !c.suppresses) << c.name;

  // It went: everything works again.
  SendTo(FullScreenDetector(), kAppbarCallback, kFullScreenApp, 0);
  EXPECT_EQ(ShortcutsFree(), held) << c.name;
  EXPECT_TRUE(WindowsKeyOpensMenu()) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Setting, FullScreenProgram,
    ::testing::Values(FullScreenCase{"default", nullptr, true},
                      FullScreenCase{"off", L"0", false}));

// The desktop, the start-screen double and Menuvo.exe in the given start-screen style.
class StartScreenDesktop {
 public:
  explicit StartScreenDesktop(const wchar_t* windowsStyle,
                              const wchar_t* openMetroStyle = nullptr)
      : trace_(UseFreshTraceFile(L"menuvo_start_screen")), desktop_(L"--edge bottom") {
    WriteMainIni(desktop_.Profile(), L"Windows_Style", windowsStyle);
    if (openMetroStyle) WriteMainIni(desktop_.Profile(), L"OpenMetroStyle", openMetroStyle);
    startScreen_ = std::make_unique<Process>(Dist() + L"StartScreenDouble.exe", L"");
    EXPECT_TRUE(WaitUntil([] { return StartScreen() != nullptr; }, 10s));
    // Out of the Start button's way, so clicks can land on the button and on the desktop.
    SetWindowPos(StartScreen(), nullptr, 300, 100, 800, 600, SWP_NOACTIVATE | SWP_NOZORDER);
    desktop_.StartMenuvo();
    EXPECT_TRUE(WaitUntil([&] { return desktop_.HeartbeatAnswered(); }, 5s));
    EXPECT_TRUE(WaitForButtonsFirstTurnInFront());
  }
  ~StartScreenDesktop() { PostMessageW(StartScreen(), WM_CLOSE, 0, 0); }

  Desktop& Session() { return desktop_; }
  std::string Trace() const { return ReadText(trace_); }
  // The watcher has seen the start screen come up or go (its popup events).
  bool WatcherSaw(const char* event) {
    return WaitUntil([&] { return Trace().find(event) != std::string::npos; }, 5s);
  }
  // Shows it as Windows does for the user (not through the program).
  void OpenStartScreen() {
    PostMessageW(StartScreen(), WM_SYSCOMMAND, SC_TASKLIST, 0);
    ASSERT_TRUE(WaitUntil([] { return IsWindowVisible(StartScreen()); }, 5s));
    // (Several programs append to the trace file and Wine's appends can overlap, so either
    // of the watcher's two lines will do.)
    ASSERT_TRUE(WatcherSaw("EVENT_SYSTEM_MENUPOPUPSTART")) << Trace();
  }
  POINT ButtonCenter() const { return CenterOf(Button()); }
  // A point of the desktop beside the start screen.
  POINT DesktopPoint() const {
    const RECT m = MonitorRectOf(Button());
    return {m.right - 60, m.top + 60};
  }

 private:
  std::wstring trace_;
  DesktopSurface surface_;
  Desktop desktop_;
  std::unique_ptr<Process> startScreen_;
};

// The shown popup menu window: hidden popup windows of earlier menus may still be around.
HWND ShownPopupMenu() {
  HWND w = nullptr;
  while ((w = FindWindowExW(nullptr, w, L"#32768", nullptr)) != nullptr)
    if (IsWindowVisible(w)) return w;
  return nullptr;
}

// Closes the shown popup menu with the Escape key, as the user does.
void EscapePopupMenu() {
  test_input::PressKey(VK_ESCAPE);
  WaitUntil([] { return ShownPopupMenu() == nullptr; }, 3s);
}

bool StaysShown(std::chrono::milliseconds forHowLong) {
  return !WaitUntil([] { return !IsWindowVisible(StartScreen()); }, forHowLong);
}

TEST(StartScreenWatcher, RightPressOnTheStartButtonClosesTheStartScreenInFront) {
  StartScreenDesktop d(L"win8");
  d.OpenStartScreen();
  ASSERT_EQ(GetForegroundWindow(), StartScreen());
  Screenshot(L"start_screen_before_right_press");
  MoveCursor(d.ButtonCenter());
  MouseButtons({MOUSEEVENTF_RIGHTDOWN});
  // The press alone closes it: the release comes later, away from the button.
  EXPECT_TRUE(WaitUntil([] { return !IsWindowVisible(StartScreen()); }, 5s)) << d.Trace();
  MoveCursor(d.DesktopPoint());
  MouseButtons({MOUSEEVENTF_RIGHTUP});
  Screenshot(L"start_screen_after_right_press");
}

struct FocusCase {
  const char* name;
  // Started after Menuvo: Wine raises a program's focus events only to the hooks that
  // existed when that program started. Names without a folder are shipped beside Menuvo.
  const wchar_t* program;
  const wchar_t* args;
  const wchar_t* windowClass;
  bool closes;
};

class FocusElsewhere : public ::testing::TestWithParam<FocusCase> {};

TEST_P(FocusElsewhere, ClosesTheStartScreenUnlessItIsTheSwitchList) {
  const FocusCase& c = GetParam();
  StartScreenDesktop d(L"win8");
  d.OpenStartScreen();
  // Another program comes up and takes the focus, without any click.
  const std::wstring program = c.program;
  Process other(program.find(L'\\') == std::wstring::npos ? Dist() + program : program, c.args);
  ASSERT_TRUE(WaitUntil([&] { return FindWindowW(c.windowClass, nullptr) != nullptr; }, 10s))
      << c.name;
  if (c.closes) {
    EXPECT_TRUE(WaitUntil([] { return !IsWindowVisible(StartScreen()); }, 5s))
        << c.name << "\n" << d.Trace();
    EXPECT_NE(d.Trace().find("EVENT_OBJECT_FOCUS CloseMetroWindow"), std::string::npos);
  } else {
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == FindWindowW(c.windowClass, nullptr); }, 5s));
    EXPECT_TRUE(StaysShown(1500ms)) << c.name << "\n" << d.Trace();
    Screenshot(L"start_screen_switch_list_focused");
  }
  PostMessageW(FindWindowW(c.windowClass, nullptr), WM_CLOSE, 0, 0);
  WaitUntil([&] { return !other.Running(); }, 5s);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, FocusElsewhere,
    ::testing::Values(FocusCase{"program", L"C:\\windows\\system32\\notepad.exe", L"",
                                L"Notepad", true},
                      FocusCase{"switch list", L"StartScreenDouble.exe",
                                L"--switch-list", L"ImmersiveSwitchList", false}));

TEST(StartScreenWatcher, SwitchListStretchesTheStartScreenAndHoldsItUntilTheStartButton) {
  StartScreenDesktop d(L"win8");
  ASSERT_FALSE(IsWindowVisible(StartScreen()));
  Process switchListProgram(Dist() + L"StartScreenDouble.exe", L"--switch-list");
  auto switchList = [] { return FindWindowW(L"ImmersiveSwitchList", nullptr); };
  ASSERT_TRUE(WaitUntil([&] { return switchList() && GetForegroundWindow() == switchList(); }, 10s));
  // A click in the switch list while the start screen is hidden: the start screen is
  // stretched over the monitor under the mouse, ready to come up there.
  ClickAt(CenterOf(switchList()));
  const RECT monitor = MonitorRectOf(switchList());
  EXPECT_TRUE(WaitUntil([&] { return SameRect(RectOf(StartScreen()), monitor); }, 5s));

  // It comes up; made smaller again so the desktop beside it can be clicked.
  d.OpenStartScreen();
  SetWindowPos(StartScreen(), HWND_TOPMOST, 300, 100, 800, 600, SWP_NOACTIVATE);
  ClickAt(d.DesktopPoint());
  EXPECT_TRUE(StaysShown(1500ms)) << "the switch list holds it\n" << d.Trace();
  Screenshot(L"start_screen_held_by_switch_list");

  // A click on the Start button lets go; that very click closes it.
  ClickAt(d.DesktopPoint());  // the desktop in front, as after any click on it
  MoveCursor(d.ButtonCenter());
  MouseButtons({MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP});
  EXPECT_TRUE(WaitUntil([] { return !IsWindowVisible(StartScreen()); }, 5s)) << d.Trace();
  // The release opened the button's context menu; close it.
  WaitUntil([] { return ShownPopupMenu() != nullptr; }, 2s);
  if (ShownPopupMenu()) EscapePopupMenu();
  PostMessageW(switchList(), WM_CLOSE, 0, 0);
  WaitUntil([&] { return !switchListProgram.Running(); }, 5s);
}

// Presses Alt+X, the default "Switch to Metro" shortcut, as the user does.
void PressSwitchToMetroShortcut() { test_input::PressChord({VK_MENU, 'X'}); }

// Presses Alt+X and waits for the start screen to reach the wanted visibility. Under Wine on
// Xvfb an injected key press is now and then lost in long runs; a press that changed nothing
// within a few seconds is repeated once (and said so in the output).
bool PressSwitchToMetroUntilStartScreen(bool visible) {
  const auto reached = [visible] { return bool(IsWindowVisible(StartScreen())) == visible; };
  PressSwitchToMetroShortcut();
  if (WaitUntil(reached, 4s)) return true;
  std::printf("Alt+X changed nothing within 4 s; pressing it once more\n");
  PressSwitchToMetroShortcut();
  return WaitUntil(reached, 5s);
}

std::string PanelTrace(const PanelBounds& p) {
  return "ShowStartScreenPanel " + std::to_string(p.x) + "," + std::to_string(p.top) + " " +
         std::to_string(p.width) + "x" + std::to_string(p.height);
}

TEST(SwitchToMetro, InPanelModeCoversTheTaskbarsMonitorAndASecondOneCloses) {
  StartScreenDesktop d(L"win7");
  ASSERT_FALSE(ShortcutsFree()[1]) << "the program holds Alt+X";
  ASSERT_TRUE(PressSwitchToMetroUntilStartScreen(true)) << d.Trace();
  const RECT monitor = MonitorRectOf(VisibleTaskbar());
  EXPECT_TRUE(SameRect(RectOf(StartScreen()), monitor));
  const PanelBounds full = PanelRect(4, shell::kEdgeBottom, false, monitor, RectOf(VisibleTaskbar()));
  EXPECT_NE(d.Trace().find(PanelTrace(full)), std::string::npos) << d.Trace();
  EXPECT_EQ(full.height, monitor.bottom - monitor.top) << "the full-screen style covers the taskbar";
  Screenshot(L"switch_to_metro_panel_mode");
  ASSERT_TRUE(d.WatcherSaw("EVENT_SYSTEM_MENUPOPUPSTART"));
  EXPECT_TRUE(PressSwitchToMetroUntilStartScreen(false)) << d.Trace();
}

TEST(SwitchToMetro, AnUnknownStartScreenStyleKeepsThePreviousOne) {
  StartScreenDesktop d(L"win7", L"3");
  WriteMainIni(d.Session().Profile(), L"OpenMetroStyle", L"7");
  SendTo(Menu(), protocol::kMsgSettingsChanged, 0, 0);
  ClickAt(d.ButtonCenter());
  ASSERT_TRUE(WaitUntil([] { return IsWindowVisible(StartScreen()); }, 5s)) << d.Trace();
  HWND taskbar = VisibleTaskbar();
  const PanelBounds style3 =
      PanelRect(3, shell::kEdgeBottom, false, MonitorRectOf(taskbar), RectOf(taskbar));
  EXPECT_NE(d.Trace().find(PanelTrace(style3)), std::string::npos) << d.Trace();
  Screenshot(L"start_screen_panel_style_3");
}

// Opens the Start button's context menu with a right click and closes it again; the width
// of its popup window (0 if none opened). Wine keeps a menu's items inside the process that
// made it, so this process cannot read the captions themselves; the popup's width follows
// the longest caption.
int ContextMenuWidth(const std::wstring& screenshot) {
  auto popup = &ShownPopupMenu;
  MoveCursor(CenterOf(Button()));
  MouseButtons({MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP});
  if (!WaitUntil([&] { return popup() != nullptr; }, 5s)) return 0;
  const auto menu = reinterpret_cast<HMENU>(SendTo(popup(), 0x01E1 /* MN_GETHMENU */, 0, 0));
  std::printf("popup menu %p, items readable here: %d\n", static_cast<void*>(menu),
              menu ? GetMenuItemCount(menu) : -1);
  Screenshot(screenshot);
  const RECT r = RectOf(popup());
  EscapePopupMenu();
  return r.right - r.left;
}

TEST(StartButtonMenu, ALanguageChangeRecaptionsTheContextMenu) {
  Desktop desktop(L"--edge bottom");
  desktop.StartMenuvo();
  ASSERT_TRUE(WaitUntil([&] { return desktop.HeartbeatAnswered(); }, 5s));
  EXPECT_TRUE(WaitForButtonsFirstTurnInFront());
  const int english = ContextMenuWidth(L"context_menu_english");
  ASSERT_GT(english, 0);
  // "Windows-Explorer \u00f6ffnen" is the longest caption of the German file.
  WriteMainIni(desktop.Profile(), L"Language", L"Deutsch");
  SendTo(Menu(), protocol::kMsgSettingsChanged, 0, 0);
  const int german = ContextMenuWidth(L"context_menu_deutsch");
  EXPECT_GT(german, english);
  // And back: the captions are English again.
  WriteMainIni(desktop.Profile(), L"Language", L"English");
  SendTo(Menu(), protocol::kMsgSettingsChanged, 0, 0);
  EXPECT_EQ(ContextMenuWidth(L"context_menu_english_again"), english);
}

}  // namespace
}  // namespace menuvo::startmenu
