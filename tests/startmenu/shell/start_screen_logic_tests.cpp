#include "startmenu/shell/start_screen_logic.h"

#include <gtest/gtest.h>

namespace menuvo::startmenu {
namespace {

StartScreenFlags Shown(bool switchList = false, bool onPrimary = true) {
  StartScreenFlags f;
  f.launcherShown = true;
  f.switchListActive = switchList;
  f.launcherOnPrimary = onPrimary;
  return f;
}

TEST(DecideToggle, Table) {
  struct Case {
    const char* name;
    StartScreenFlags flags;
    ToggleInput input;
    ToggleAction expected;
  };
  StartScreenFlags closing;
  closing.closing = true;
  StartScreenFlags closingShown = Shown();
  closingShown.closing = true;
  const Case cases[] = {
      {"hidden: show the panel", {}, {true, true, true, 1}, ToggleAction::ShowPanel},
      {"hidden, no start screen: show (falls back to the key)", {}, {false, false, true, 1},
       ToggleAction::ShowPanel},
      {"closing, window enabled: a close is under way", closing, {true, true, true, 1},
       ToggleAction::None},
      {"closing, window missing", closing, {false, false, false, 1}, ToggleAction::None},
      {"closing, window disabled: the close is over, show again", closingShown,
       {true, false, true, 1}, ToggleAction::ShowPanel},
      {"shown by the key: close", Shown(), {true, true, false, 1}, ToggleAction::Close},
      {"shown, clicked: the mouse hook closes it", Shown(), {true, true, true, 1},
       ToggleAction::None},
      {"shown over the switch list on the primary monitor", Shown(true), {true, true, true, 1},
       ToggleAction::CloseAndWait},
      {"switch list, other monitor, two monitors", Shown(true, false), {true, true, true, 2},
       ToggleAction::Close},
      {"switch list, other monitor, one monitor", Shown(true, false), {true, true, true, 1},
       ToggleAction::None},
  };
  for (const Case& c : cases) {
    StartScreenFlags flags = c.flags;
    EXPECT_EQ(DecideToggle(flags, c.input), c.expected) << c.name;
  }
}

TEST(DecideToggle, ShowingClearsTheSwitchListAndAStaleClose) {
  StartScreenFlags flags = Shown(true);
  flags.launcherShown = false;
  EXPECT_EQ(DecideToggle(flags, {true, true, true, 1}), ToggleAction::ShowPanel);
  EXPECT_FALSE(flags.switchListActive);

  StartScreenFlags stale = Shown();
  stale.closing = true;
  DecideToggle(stale, {true, false, false, 1});
  EXPECT_FALSE(stale.closing);
  EXPECT_FALSE(stale.launcherShown);
}

MouseEventView Click(const wchar_t* foreground, const wchar_t* under, UINT message = WM_LBUTTONUP) {
  MouseEventView e;
  e.message = message;
  e.foregroundClass = foreground;
  e.classUnderCursor = under;
  e.classAtEventPoint = under;
  e.launcherExists = true;
  return e;
}

TEST(DecideMouseEvent, Table) {
  struct Case {
    const char* name;
    StartScreenFlags flags;
    MouseEventView event;
    bool callNext, closeAsync, stretch;
  };
  MouseEventView insidePanel = Click(L"ImmersiveLauncher", L"SysListView32");
  insidePanel.cursorInsideLauncher = true;
  MouseEventView otherMonitor = Click(L"ImmersiveLauncher", L"Chrome_WidgetWin_1");
  otherMonitor.onPrimaryMonitor = false;
  StartScreenFlags closing = Shown();
  closing.closing = true;
  const Case cases[] = {
      {"moves are not examined", Shown(), Click(L"Progman", L"SysListView32", WM_MOUSEMOVE),
       true, false, false},
      {"left down is not examined", Shown(), Click(L"Progman", L"SysListView32", WM_LBUTTONDOWN),
       true, false, false},
      {"desktop click closes the panel", Shown(), Click(L"Progman", L"SysListView32"), false,
       true, false},
      {"desktop click with nothing shown", {}, Click(L"Progman", L"SysListView32"), true, false,
       false},
      {"click inside the panel keeps it", Shown(), insidePanel, false, false, false},
      {"click on another window of the primary monitor keeps it", Shown(),
       Click(L"ImmersiveLauncher", L"Notepad"), false, false, false},
      {"launcher in front, click elsewhere on another monitor", Shown(), otherMonitor, false,
       false, false},
      {"right press on the button over the start screen", Shown(),
       Click(L"ImmersiveLauncher", L"TfrmStartMenu", WM_RBUTTONDOWN), true, true, false},
      {"switch list in front while hidden stretches", {},
       Click(L"ImmersiveSwitchList", L"X"), true, false, true},
      {"switch list in front while shown passes", Shown(), Click(L"ImmersiveSwitchList", L"X"),
       true, false, false},
      {"while closing, pass", closing, Click(L"Progman", L"SysListView32"), true, false, false},
      {"switch list active holds the start screen", Shown(true), Click(L"Progman", L"SysListView32"),
       true, false, false},
      {"click on the Start button ends the switch-list hold", Shown(true),
       Click(L"TfrmStartMenu", L"TfrmStartMenu"), false, true, false},
  };
  for (const Case& c : cases) {
    StartScreenFlags flags = c.flags;
    const MouseDecision d = DecideMouseEvent(flags, c.event);
    EXPECT_EQ(d.callNextHook, c.callNext) << c.name;
    EXPECT_EQ(d.closeAsync, c.closeAsync) << c.name;
    EXPECT_EQ(d.stretchUnderMouse, c.stretch) << c.name;
  }
}

TEST(DecideMouseEvent, NoForegroundWindowPassesOn) {
  StartScreenFlags flags = Shown();
  MouseEventView e = Click(L"", L"SysListView32");
  const MouseDecision d = DecideMouseEvent(flags, e);
  EXPECT_TRUE(d.callNextHook);
  EXPECT_FALSE(d.closeAsync);
}

TEST(DecideMouseEvent, SwitchListFlagFollowsTheClicks) {
  StartScreenFlags flags;
  DecideMouseEvent(flags, Click(L"ImmersiveSwitchList", L"X"));
  EXPECT_TRUE(flags.switchListActive);
  flags.launcherShown = true;
  DecideMouseEvent(flags, Click(L"Progman", L"TfrmStartMenu"));
  EXPECT_FALSE(flags.switchListActive);
}

}  // namespace
}  // namespace menuvo::startmenu
