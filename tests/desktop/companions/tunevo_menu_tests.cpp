// Settings changed in Tunevo.exe's window reach the running start menu program: after OK it
// performs the newly chosen power action from its power button and holds the newly chosen
// Run shortcut instead of the old one; the chosen menu style shapes the menu window, and the
// right column shows the chosen rows, as links or with their menus.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

#include "common/ini/settings_sections.h"
#include "common/win/handles.h"
#include "startmenu/menu/menu_layout.h"
#include "startmenu/menu/right_column_layout.h"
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

// Opens the menu with the pointer away from it, so no row shows its hover bar.
bool OpenMenu() {
  SetCursorPos(0, 0);
  PostMessageW(startmenu::desktop_test::Button(), protocol::kMsgToggleMenu, 0, 0);
  const bool shown = WaitUntil([] { return IsWindowVisible(Menu()) != FALSE; }, 5s);
  WaitUntil([] { return false; }, 700ms);  // painted
  return shown;
}

bool CloseMenu() {
  PostMessageW(startmenu::desktop_test::Button(), protocol::kMsgToggleMenu, 0, 0);
  return WaitUntil([] { return !IsWindowVisible(Menu()); }, 5s);
}

SIZE MenuSize() {
  const RECT r = startmenu::desktop_test::RectOf(Menu());
  return {r.right - r.left, r.bottom - r.top};
}

// Style 0 keeps the window square; style 1 cuts its two top corners round.
void ExpectShapeOfStyle(int style) {
  const SIZE size = MenuSize();
  win::UniqueRegion region(CreateRectRgn(0, 0, 0, 0));
  ASSERT_NE(GetWindowRgn(Menu(), region.Get()), ERROR) << "style " << style;
  EXPECT_EQ(PtInRegion(region.Get(), 0, 0) != FALSE, style == 0) << "style " << style;
  EXPECT_EQ(PtInRegion(region.Get(), size.cx - 1, 0) != FALSE, style == 0) << "style " << style;
  EXPECT_TRUE(PtInRegion(region.Get(), size.cx / 2, 0));
  EXPECT_TRUE(PtInRegion(region.Get(), 0, size.cy - 1));
}

// The lines of the menu (client coordinates, from top to bottom) where the right column's
// white captions show bright pixels, as runs of first and last line.
std::vector<std::pair<int, int>> CaptionLines(int top, int bottom) {
  const RECT w = startmenu::desktop_test::RectOf(Menu());
  constexpr int kWidth = 60;
  const RECT area{w.left + menu::kRightCaptionLeft, w.top + top, w.left + menu::kRightCaptionLeft + kWidth,
                  w.top + bottom};
  const std::vector<uint32_t> pixels = CaptureScreen(area);
  std::vector<std::pair<int, int>> runs;
  for (int y = 0; y < bottom - top; ++y) {
    const bool bright = std::any_of(pixels.begin() + y * kWidth, pixels.begin() + (y + 1) * kWidth, [](uint32_t p) {
      return ((p >> 16) & 0xFF) >= 200 && ((p >> 8) & 0xFF) >= 200 && (p & 0xFF) >= 200;
    });
    if (!bright) continue;
    if (!runs.empty() && runs.back().second == top + y - 1)
      runs.back().second = top + y;
    else
      runs.push_back({top + y, top + y});
  }
  return runs;
}

// Each shown row's caption in its place, as the layout rules put it for these values, and no
// caption anywhere else between the first row and the power button.
void ExpectRightRows(const menu::RightValues& values, const char* what) {
  menu::RightColumnInput in;
  in.anchorY = -30;  // the account picture shows
  in.powerTop = MenuSize().cy - menu::kSearchFrameHeight - 18;
  const menu::RightColumnPlaces places = menu::LayoutRightColumnFor(values, in);
  std::vector<int> tops;
  for (const menu::RightRowPlace& row : places.rows)
    if (row.visible) tops.push_back(row.captionTop);
  ASSERT_FALSE(tops.empty());
  const auto lines = CaptionLines(tops.front() - 4, in.powerTop - 2);
  std::string seen;
  for (const auto& [first, last] : lines) seen += std::to_string(first) + ".." + std::to_string(last) + " ";
  ASSERT_EQ(lines.size(), tops.size()) << what << ": caption lines " << seen;
  for (size_t i = 0; i < tops.size(); ++i) {
    EXPECT_GE(lines[i].first, tops[i]) << what << " row " << i << ": " << seen;
    EXPECT_LE(lines[i].second, tops[i] + 20) << what << " row " << i << ": " << seen;
  }
}

// Whether a menu opens from the row while the pointer rests on it.
bool RowOpensAMenu(const menu::RightValues& values, ini::RightItem item) {
  menu::RightColumnInput in;
  in.anchorY = -30;
  in.powerTop = MenuSize().cy - menu::kSearchFrameHeight - 18;
  const menu::RightRowPlace row = menu::LayoutRightColumnFor(values, in).rows[size_t(item)];
  const RECT w = startmenu::desktop_test::RectOf(Menu());
  MoveCursor({w.left + menu::kRightRowLeft + 60, w.top + row.top + menu::kRightRowHeight / 2});
  auto popupShown = [] {
    bool shown = false;
    EnumWindows([](HWND h, LPARAM out) -> BOOL {
      if (ClassOf(h) == L"#32768" && IsWindowVisible(h)) *reinterpret_cast<bool*>(out) = true;
      return TRUE;
    }, LPARAM(&shown));
    return shown;
  };
  const bool opened = WaitUntil(popupShown, 2500ms);
  for (int i = 0; i < 3 && popupShown(); ++i) {
    Press(VK_ESCAPE);
    WaitUntil([&] { return !popupShown(); }, 1s);
  }
  SetCursorPos(0, 0);
  return opened;
}

menu::RightValues DefaultRows() {
  menu::RightValues values{};
  for (size_t i = 0; i < values.size(); ++i) values[i] = ini::RightItemDefault(ini::RightItem(i));
  return values;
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
  ASSERT_EQ(CloseWithEnter(), 0u)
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


// Both ways between the styles, and the right column's rows changed in the window and then
// set back with the page's Restore defaults, each checked on the menu window.
TEST_F(TunevoWithMenu, TheMenuStyleAndTheRightColumnRowsChosenInTheWindowShowInTheMenu) {
  Desktop desktop(L"");
  // A fixed blue behind the white captions.
  startmenu::desktop_test::WriteMainIni(desktop.Profile(), L"program_background_color_changes_with_system", L"0");
  desktop.StartMenuvo();
  ASSERT_TRUE(WaitUntil([&] { return desktop.HeartbeatAnswered(); }, 10s));
  ASSERT_TRUE(startmenu::desktop_test::WaitForButtonsFirstTurnInFront());
  menu::RightValues rows = DefaultRows();

  ASSERT_TRUE(OpenMenu());
  ExpectShapeOfStyle(0);
  ExpectRightRows(rows, "defaults");
  EXPECT_FALSE(RowOpensAMenu(rows, ini::RightItem::Documents)) << "Documents is a link";
  SaveScreenshot(L"tunevo", L"tunevo_menu_style0_defaults");
  ASSERT_TRUE(CloseMenu());

  // Style 1; Documents with its menu, Pictures and Music not shown, Run... as a link.
  ASSERT_TRUE(Open());
  GoToPage(1);
  Focus(Controls(WC_COMBOBOXW).at(0));
  Press(VK_END);
  ASSERT_EQ(Text(Controls(WC_COMBOBOXW).at(0)), L"Rounded top corners, blurred background");
  GoToPage(2);
  const auto choices = Controls(WC_COMBOBOXW);
  ASSERT_EQ(choices.size(), 24u);
  const std::pair<ini::RightItem, WORD> changes[] = {{ini::RightItem::Documents, VK_END},
                                                     {ini::RightItem::Pictures, VK_HOME},
                                                     {ini::RightItem::Music, VK_HOME},
                                                     {ini::RightItem::Run, VK_END}};
  for (const auto& [item, key] : changes) {
    Focus(choices[size_t(item)]);
    Press(key);
  }
  rows[size_t(ini::RightItem::Documents)] = ini::kItemSubmenu;
  rows[size_t(ini::RightItem::Pictures)] = ini::kItemHidden;
  rows[size_t(ini::RightItem::Music)] = ini::kItemHidden;
  rows[size_t(ini::RightItem::Run)] = ini::kItemLink;
  SaveScreenshot(L"tunevo", L"tunevo_menu_rows_chosen");
  ASSERT_EQ(CloseWithEnter(), 0u);

  ASSERT_TRUE(OpenMenu());
  ExpectShapeOfStyle(1);
  ExpectRightRows(rows, "chosen");
  SaveScreenshot(L"tunevo", L"tunevo_menu_style1_chosen");
  EXPECT_TRUE(RowOpensAMenu(rows, ini::RightItem::Documents)) << "Documents has its menu now";
  ASSERT_TRUE(CloseMenu());

  // Back to style 0, and the right column's defaults.
  ASSERT_TRUE(Open());
  GoToPage(1);
  Focus(Controls(WC_COMBOBOXW).at(0));
  Press(VK_HOME);
  GoToPage(2);
  HWND run = Controls(WC_COMBOBOXW).at(size_t(ini::RightItem::Run));
  ASSERT_EQ(Text(run), L"Link");
  ASSERT_TRUE(ClickUntil(CenterOf(Control(WC_BUTTONW, L"&Restore defaults")), [&] { return Text(run) == L"Not shown"; }));
  ASSERT_EQ(CloseWithEnter(), 0u);

  ASSERT_TRUE(OpenMenu());
  ExpectShapeOfStyle(0);
  ExpectRightRows(DefaultRows(), "restored");
  SaveScreenshot(L"tunevo", L"tunevo_menu_style0_restored");
  ASSERT_TRUE(CloseMenu());
}

}  // namespace
}  // namespace menuvo::companions::desktop_test
