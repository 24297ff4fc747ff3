// The right column on the virtual desktop: rows laid out by the Menu settings, a folder menu
// that opens after half a second of hovering (and is not rebuilt by hovering again), the
// Control Panel menu sending the chosen name to the service, the Metro apps submenu from
// the test prefix's registry, the user picture, and the power menu (its place with a right
// taskbar, a command chosen without ending the session). Screenshots of each are saved.
#include <windows.h>

#include <gtest/gtest.h>

#include <shlobj.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

#include "common/ini/settings_sections.h"
#include "common/language/messages.h"
#include "common/win/files.h"
#include "common/win/handles.h"
#include "common/win/registry.h"
#include "startmenu/menu/menu_layout.h"
#include "startmenu/menu/power_menu.h"
#include "startmenu/menu/right_column_layout.h"
#include "tests/desktop/startmenu/startmenu_desktop_fixture.h"
#include "ui/bitmap32.h"
#include "ui/canvas.h"
#include "ui/font.h"
#include "ui/picture.h"

namespace menuvo::startmenu {
namespace {

using namespace desktop_test;
using namespace std::chrono_literals;

constexpr wchar_t kAppModel[] =
    L"SOFTWARE\\Classes\\Local Settings\\Software\\Microsoft\\Windows\\CurrentVersion\\AppModel\\SystemAppData";

void Pause(std::chrono::milliseconds time) { WaitUntil([] { return false; }, time); }

// Rests the pointer on a menu item: a small sideways move first, so it never crosses the
// item below on its way.
void HoverItem(POINT at) {
  SetCursorPos(at.x + 12, at.y);
  Pause(100ms);
  SetCursorPos(at.x, at.y);
  Pause(300ms);
}

std::wstring IniPath(const std::wstring& profile) {
  const std::wstring folder = profile + L"AppData\\LocalLow\\Zorvik\\Menuvo\\";
  win::ForceDirectories(folder);
  return folder + L"Main.ini";
}

void WriteIni(const std::wstring& profile, const wchar_t* section, const std::wstring& key, const wchar_t* value) {
  WritePrivateProfileStringW(section, key.c_str(), value, IniPath(profile).c_str());
}

// The right column's values as a test sets them: the defaults, each change written to the
// profile's Main.ini too.
struct RowValues {
  explicit RowValues(std::wstring profileFolder) : profile(std::move(profileFolder)) {
    for (size_t i = 0; i < values.size(); ++i) values[i] = ini::RightItemDefault(ini::RightItem(i));
  }
  void Set(ini::RightItem item, int value) {
    values[size_t(item)] = value;
    WriteIni(profile, L"Menu", ini::RightItemKey(item), std::to_wstring(value).c_str());
  }
  std::wstring profile;
  menu::RightValues values{};
};

// Visible popup menu windows, first opened first.
std::vector<HWND> OpenPopups() {
  std::vector<HWND> found;
  EnumWindows([](HWND w, LPARAM out) -> BOOL {
    wchar_t cls[16];
    if (GetClassNameW(w, cls, 16) && std::wstring(cls) == L"#32768" && IsWindowVisible(w))
      reinterpret_cast<std::vector<HWND>*>(out)->insert(reinterpret_cast<std::vector<HWND>*>(out)->begin(), w);
    return TRUE;
  }, LPARAM(&found));
  return found;
}

bool WaitForPopups(size_t count, std::chrono::milliseconds time = 3s) {
  return WaitUntil([&] { return OpenPopups().size() >= count; }, time);
}

void ClosePopups() {
  for (int i = 0; i < 3 && !OpenPopups().empty(); ++i) {
    test_input::PressKey(VK_ESCAPE);
    WaitUntil([] { return OpenPopups().empty(); }, 1s);
  }
}

// Opens the menu with the pointer away from it, so no row or arrow rests under the pointer
// while it shows.
bool OpenMenu() {
  SetCursorPos(0, 0);
  PostMessageW(Button(), protocol::kMsgToggleMenu, 0, 0);
  const bool shown = WaitUntil([] { return IsWindowVisible(Menu()) != FALSE; }, 5s);
  Pause(700ms);
  return shown;
}

// Closes the menu when it shows.
bool HideMenu() {
  if (!IsWindowVisible(Menu())) return true;
  PostMessageW(Button(), protocol::kMsgToggleMenu, 0, 0);
  return WaitUntil([] { return !IsWindowVisible(Menu()); }, 5s);
}

// Opens the menu afresh: closed first when it shows.
bool ReopenMenu() { return HideMenu() && OpenMenu(); }

// The screen point in the middle of a row, from the layout rules and the menu's values.
POINT RowCenter(const menu::RightValues& values, int row, int anchorY) {
  menu::RightColumnInput in;
  in.anchorY = anchorY;
  const RECT window = RectOf(Menu());
  in.powerTop = window.bottom - window.top;
  const menu::RightColumnPlaces places = menu::LayoutRightColumnFor(values, in);
  EXPECT_TRUE(places.rows[size_t(row)].visible) << row;
  return {window.left + menu::kRightRowLeft + 60, window.top + places.rows[size_t(row)].top + 15};
}

// Rests the pointer on a row and waits for the submenu that opens after half a second: the
// submenu, or null (the screen saved for a look) when none opened.
HWND HoverRowForSubmenu(const menu::RightValues& values, int row) {
  MoveCursor(RowCenter(values, row, -30));
  if (!WaitForPopups(1, 4s)) {
    Screenshot(L"right_row" + std::to_wstring(row) + L"_submenu_failed");
    return nullptr;
  }
  Pause(300ms);  // drawn
  return OpenPopups()[0];
}

// Opens the menu afresh with the pointer away from it, then rests the pointer on a row: its
// submenu, or null.
HWND ReopenMenuAndHoverRow(const menu::RightValues& values, int row) {
  return ReopenMenu() ? HoverRowForSubmenu(values, row) : nullptr;
}

// A logo as the Store's apps have them: a white symbol on a transparent ground, so the
// tile colour shows around it.
void WriteLogo(const std::wstring& path) {
  ui::Bitmap32 logo(24, 24);
  for (int y = 6; y < 18; ++y)
    for (int x = 6; x < 18; ++x) logo.SetPixel(x, y, 0xFFFFFFFF);
  ASSERT_TRUE(ui::SavePng(logo, path));
}

void RegisterMetroApp(const std::wstring& root, const std::wstring& package, const std::wstring& appId,
                      const wchar_t* name, const wchar_t* colour) {
  const std::wstring folder = root + package + L"\\";
  win::ForceDirectories(folder + L"Assets");
  WriteLogo(folder + L"Assets\\Small.png");
  const std::string app = text::WideToUtf8(appId.substr(appId.find(L'!') + 1));
  std::ofstream(std::filesystem::path(folder + L"AppxManifest.xml"))
      << "<?xml version=\"1.0\"?><Package xmlns=\"http://schemas.microsoft.com/appx/2010/manifest\">"
         "<Applications><Application Id=\"" << app << "\"><VisualElements SmallLogo=\"Assets\\Small.png\">"
         "<SplashScreen Image=\"Assets\\Splash.png\"/></VisualElements></Application></Applications></Package>";
  auto key = win::RegKey::Create(HKEY_CURRENT_USER, std::wstring(kAppModel) + L"\\" + package + L"\\SplashScreen\\" + appId);
  key.WriteString(L"AppName", name);
  key.WriteString(L"BackgroundColor", colour);
  key.WriteString(L"Image", folder + L"Assets\\Splash.png");
}

// The power button is as wide as its caption asks: the default command's name (restart in
// these tests, in English) measured in the menu font at the normal text size.
int PowerButtonWidth() {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  const bool known = SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  win::WindowDc screen(nullptr);
  ui::Canvas canvas(screen.Get());
  canvas.SetFont(ui::Font(known ? metrics.lfMenuFont.lfFaceName : L"Tahoma", 12));
  return menu::PowerButtonWidthsFor(canvas.TextExtent(language::messages::kShut3.text).cx).button;
}

// The power menu's arrow: beside the power button, on the search box's row.
POINT PowerArrowCenter() {
  const RECT w = RectOf(Menu());
  const int searchFrameTop = w.bottom - w.top - menu::kSearchFrameHeight - 18;
  const menu::PowerRow row = menu::LayoutPowerRow(searchFrameTop, PowerButtonWidth(), false);
  return {w.left + row.arrow.x + 13, w.top + row.arrow.y + 15};
}

// Opens the power menu by resting on its arrow (once more if Wine lost the move).
bool OpenPowerMenu() {
  const POINT arrow = PowerArrowCenter();
  MoveCursor(arrow);
  if (WaitForPopups(1, 2s)) return true;
  MoveCursor({arrow.x, arrow.y - 40});
  MoveCursor(arrow);
  return WaitForPopups(1, 3s);
}

int Occurrences(const std::string& text, const std::string& part) {
  int count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Clicks the open power menu's first item (switch user): the command runs for the given
// time (a dry run, traced) and closes the menu and the power menu with it.
void ChooseFirstPowerCommand(const std::wstring& trace, int time) {
  const RECT power = RectOf(OpenPopups()[0]);
  auto chosen = [&] { return Occurrences(ReadText(trace), "Power command (dry run): 0") == time; };
  ClickAt({power.left + 30, power.top + 10});
  if (!WaitUntil(chosen, 3s) && !OpenPopups().empty()) ClickAt({power.left + 30, power.top + 10});
  EXPECT_TRUE(WaitUntil(chosen, 5s)) << ReadText(trace);
  EXPECT_TRUE(WaitUntil([] { return !IsWindowVisible(Menu()); }, 3s)) << "the command closes the menu";
  EXPECT_TRUE(WaitUntil([] { return OpenPopups().empty(); }, 3s)) << "the power menu closed with the menu";
}

// The power button's face as the screen shows it: inside its border, the arrow left out.
std::vector<uint32_t> PowerButtonFace() {
  const POINT arrow = PowerArrowCenter();
  const int left = arrow.x - 13 - 74, top = arrow.y - 15;
  return companions::desktop_test::CaptureScreen(RECT{left + 3, top + 3, left + 74 - 3, top + 30 - 3});
}

// The share of pixels that differ between two captures of one place.
double ShareUnlike(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  if (a.empty() || a.size() != b.size()) return 1.0;
  size_t unlike = 0;
  for (size_t i = 0; i < a.size(); ++i) unlike += (a[i] & 0xFFFFFF) != (b[i] & 0xFFFFFF);
  return double(unlike) / double(a.size());
}

// While it lives, power commands chosen in the program started then are traced instead of
// run; restart is the default command, so switch user heads the power menu.
struct PowerDryRun {
  explicit PowerDryRun(const std::wstring& profile) {
    SetEnvironmentVariableW(L"MENUVO_TEST_POWER_DRY_RUN", L"1");
    WriteMainIni(profile, L"ShudownIndex", L"3");
  }
  ~PowerDryRun() { SetEnvironmentVariableW(L"MENUVO_TEST_POWER_DRY_RUN", nullptr); }
  PowerDryRun(const PowerDryRun&) = delete;
  PowerDryRun& operator=(const PowerDryRun&) = delete;
};

class RightColumn : public ::testing::Test {
 protected:
  void SetUp() override {
    // A Windows 8 blue for the menu, as the DWM key holds it.
    win::RegKey::Create(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\DWM").WriteDword(L"ColorizationColor", 0xC42D7DD2);
  }
  void TearDown() override {
    RegDeleteTreeW(HKEY_CURRENT_USER, kAppModel);
    win::RegKey::Create(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\DWM").DeleteValue(L"ColorizationColor");
  }
};

TEST_F(RightColumn, RowsFolderMenusControlPanelMetroAppsAndPowerMenu) {
  Desktop desktop(L"--edge bottom");
  const std::wstring profile = desktop.Profile();
  const std::wstring trace = UseFreshTraceFile(L"right_column");
  PowerDryRun dryRun(profile);
  WriteMainIni(profile, L"win8Style", L"0");
  RowValues rows(profile);
  rows.Set(ini::RightItem::PersonalFolder, 0);
  rows.Set(ini::RightItem::Documents, 2);
  rows.Set(ini::RightItem::Pictures, 0);
  rows.Set(ini::RightItem::RecentItems, 2);
  rows.Set(ini::RightItem::ControlPanel, 2);
  rows.Set(ini::RightItem::MetroApps, 2);
  // The Documents menu lists one folder of this test; its subfolder is read when it opens.
  const std::wstring docs = FreshTempFolder(L"right_docs") + L"Letters";
  win::ForceDirectories(docs + L"\\Archive");
  for (const wchar_t* name : {L"\\Archive\\old.txt", L"\\to bank.txt", L"\\to school.txt"})
    std::ofstream(std::filesystem::path(docs + name)) << "x";
  WriteIni(profile, L"Doc", docs, L"1");
  // A second listed folder with 500 entries: its menu opens at once and scrolls.
  const std::wstring many = FreshTempFolder(L"right_many") + L"Many";
  win::ForceDirectories(many);
  for (int i = 0; i < 500; ++i)
    std::ofstream(std::filesystem::path(many + L"\\report " + std::to_wstring(1000 + i) + L".txt")) << "x";
  WriteIni(profile, L"Doc", many, L"1");
  const std::wstring apps = FreshTempFolder(L"right_apps");
  RegisterMetroApp(apps, L"Maps_1.0_x64__8we", L"Maps_8we!App", L"Maps", L"#1E90FF");
  RegisterMetroApp(apps, L"Fish_1.0_x64__8we", L"Fish_8we!App", L"Fish & Chips", L"#00A300");

  desktop.StartMenuvo();
  ASSERT_TRUE(WaitUntil([&] { return desktop.HeartbeatAnswered(); }, 5s));
  ASSERT_TRUE(OpenMenu());
  Pause(600ms);  // the user picture comes after its timer
  Screenshot(L"right_column_style0");

  // Hovering Documents opens its menu after half a second, the only popup then; its two
  // folder items share its height.
  HWND documents = HoverRowForSubmenu(rows.values, 1);
  ASSERT_TRUE(documents) << "Documents menu";
  const RECT popup = RectOf(documents);
  const RECT window = RectOf(Menu());
  EXPECT_GE(popup.left, window.left + menu::kRightRowLeft) << "beside the row";
  const int itemHeight = (popup.bottom - popup.top - 6) / 2;
  // Another popup than the Documents menu whose height says which folder it lists.
  auto submenu = [&](bool large) {
    HWND found = nullptr;
    WaitUntil([&] {
      for (HWND w : OpenPopups()) {
        const RECT r = RectOf(w);
        if (w != documents && ((r.bottom - r.top > 300) == large)) found = w;
      }
      return found != nullptr;
    }, 4s);
    return found;
  };
  // The folder item opens its own submenu, read now.
  HoverItem({popup.left + 40, popup.top + 3 + itemHeight / 2});
  if (!submenu(false)) {
    Screenshot(L"right_folder_menu_failed");
    std::string rects;
    for (HWND w : OpenPopups()) {
      const RECT r = RectOf(w);
      rects += std::to_string(r.left) + "," + std::to_string(r.top) + ".." + std::to_string(r.right) + "," +
               std::to_string(r.bottom) + " ";
    }
    FAIL() << "Letters submenu; popups " << rects;
  }
  Pause(300ms);
  Screenshot(L"right_folder_menu");
  // The large folder: its submenu opens and is cut to the screen (the menu scrolls).
  HoverItem({popup.left + 40, popup.top + 3 + itemHeight * 3 / 2});
  HWND manyMenu = submenu(true);
  ASSERT_TRUE(manyMenu) << "500-entry submenu";
  const RECT large = RectOf(manyMenu);
  const RECT screen = MonitorRectOf(Menu());
  EXPECT_LE(large.bottom - large.top, screen.bottom - screen.top);
  Pause(300ms);
  Screenshot(L"right_folder_menu_500");
  // Resting on the row again does not rebuild the open menu: a rebuilt one would have closed
  // its open submenu and come back alone.
  const size_t openBefore = OpenPopups().size();
  MoveCursor(RowCenter(rows.values, 1, -30));
  Pause(900ms);
  EXPECT_EQ(OpenPopups().size(), openBefore);
  EXPECT_TRUE(IsWindowVisible(documents) && IsWindowVisible(manyMenu)) << "the open menus stay";
  ClosePopups();

  // The Control Panel menu lists the service's items sorted; a click sends the name.
  HWND controlPanelMenu = HoverRowForSubmenu(rows.values, 17);
  ASSERT_TRUE(controlPanelMenu) << "Control Panel menu";
  Screenshot(L"right_control_panel_menu");
  const RECT controlPanel = RectOf(controlPanelMenu);
  ClickAt({controlPanel.left + 40, controlPanel.top + 10});
  if (!WaitUntil([&] { return desktop.Log().find("open Action Center") != std::string::npos; }, 3s))
    ClickAt({controlPanel.left + 40, controlPanel.top + 10});  // an injected click Wine lost
  EXPECT_TRUE(WaitUntil([&] { return desktop.Log().find("open Action Center") != std::string::npos; }, 5s))
      << desktop.Log();
  EXPECT_TRUE(WaitUntil([] { return !IsWindowVisible(Menu()); }, 3s));

  // The Metro apps submenu: the two registered apps.
  HWND metroMenu = ReopenMenuAndHoverRow(rows.values, 14);
  ASSERT_TRUE(metroMenu) << "Metro apps menu";
  Screenshot(L"right_metro_apps_menu");
  const RECT metro = RectOf(metroMenu);
  EXPECT_GT(metro.bottom - metro.top, 30) << "two rows";
  ClosePopups();

  // The power menu: restart is the default, so one separator; a chosen command is traced.
  ASSERT_TRUE(OpenPowerMenu()) << "power menu";
  Pause(300ms);
  Screenshot(L"right_power_menu");
  EXPECT_EQ(RectOf(OpenPopups()[0]).left, PowerArrowCenter().x + 13) << "at the arrow's right edge";
  ChooseFirstPowerCommand(trace, 1);

  // Style 1.
  WriteMainIni(profile, L"win8Style", L"1");
  SendMessageW(Menu(), protocol::kMsgSettingsChanged, 0, 0);
  ASSERT_TRUE(OpenMenu());
  Pause(600ms);
  EXPECT_TRUE(OpenPopups().empty()) << "no popup opens by itself when the menu shows\n" << ReadText(trace);
  Screenshot(L"right_column_style1");
  if (HoverRowForSubmenu(rows.values, 1)) Screenshot(L"right_folder_menu_style1");
  ClosePopups();
  if (OpenPowerMenu()) {
    Pause(300ms);  // painted, as in style 0
    Screenshot(L"right_power_menu_style1");
  }
  ClosePopups();
}

TEST_F(RightColumn, WithARightTaskbarThePowerMenuOpensLeftOfTheButton) {
  Desktop desktop(L"--edge right --size 62");
  WriteMainIni(desktop.Profile(), L"ShudownIndex", L"3");
  desktop.StartMenuvo();
  ASSERT_TRUE(WaitUntil([&] { return desktop.HeartbeatAnswered(); }, 5s));
  ASSERT_TRUE(OpenMenu());
  ASSERT_TRUE(OpenPowerMenu());
  Pause(300ms);
  Screenshot(L"right_power_menu_right_taskbar");
  const RECT power = RectOf(OpenPopups()[0]);
  const RECT w = RectOf(Menu());
  const int buttonLeft = w.left + menu::kPowerButtonLeft;
  EXPECT_EQ(power.right, buttonLeft) << power.left << ".." << power.right;
  EXPECT_EQ(power.top, PowerArrowCenter().y - 15) << "level with the button's top";
  ClosePopups();
}

// While its menu is open the power button keeps the highlight it has under the pointer.
class PowerHighlight : public RightColumn, public ::testing::WithParamInterface<int> {};

TEST_P(PowerHighlight, ThePowerButtonIsHighlightedWhileItsMenuIsOpen) {
  const int style = GetParam();
  Desktop desktop(L"--edge bottom");
  WriteMainIni(desktop.Profile(), L"ShudownIndex", L"3");
  WriteMainIni(desktop.Profile(), L"win8Style", style ? L"1" : L"0");
  desktop.StartMenuvo();
  ASSERT_TRUE(WaitUntil([&] { return desktop.HeartbeatAnswered(); }, 5s));
  ASSERT_TRUE(OpenMenu());
  Pause(600ms);  // the user picture comes after its timer
  const std::vector<uint32_t> normal = PowerButtonFace();
  const POINT arrow = PowerArrowCenter();
  MoveCursor({arrow.x - 13 - 37, arrow.y});
  Pause(300ms);
  const std::vector<uint32_t> hovered = PowerButtonFace();
  ASSERT_GT(ShareUnlike(normal, hovered), 0.5) << "no highlight under the pointer";
  for (int round = 1; round <= 2; ++round) {  // and again after it closed
    SCOPED_TRACE(round);
    MoveCursor({arrow.x - 13 - 37, arrow.y - 60});  // the row above: no highlight
    ASSERT_TRUE(OpenPowerMenu());
    Pause(300ms);  // painted
    Screenshot(L"right_power_open_style" + std::to_wstring(style));
    EXPECT_LT(ShareUnlike(hovered, PowerButtonFace()), 0.02) << "not highlighted while the menu is open";
    ClosePopups();
  }
}
INSTANTIATE_TEST_SUITE_P(BothStyles, PowerHighlight, ::testing::Values(0, 1));

// Hides the menu (when it shows) and shows it again where the pointer is now.
bool ShowMenuWherePointerIs() {
  if (!HideMenu()) return false;
  PostMessageW(Button(), protocol::kMsgToggleMenu, 0, 0);
  return WaitUntil([] { return IsWindowVisible(Menu()) != FALSE; }, 5s);
}

// The power menu opens when the pointer moves onto its arrow, not when the menu appears under
// a pointer resting there; a command chosen from it closes both, and the menu shows again
// without it. (Wine refuses to move the pointer while a popup menu holds it, so after a
// choice the pointer may really rest on the arrow when the menu shows again: seen now and
// then before, the power menu opened with the menu.)
TEST_F(RightColumn, ThePowerMenuOpensOnlyWhenThePointerMovesOntoItsArrow) {
  Desktop desktop(L"--edge bottom");
  const std::wstring profile = desktop.Profile();
  const std::wstring trace = UseFreshTraceFile(L"right_power_again");
  PowerDryRun dryRun(profile);
  desktop.StartMenuvo();
  ASSERT_TRUE(WaitUntil([&] { return desktop.HeartbeatAnswered(); }, 5s));
  ASSERT_TRUE(OpenMenu());
  const POINT arrow = PowerArrowCenter();
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    // The pointer rests elsewhere on the menu, goes to the arrow while the menu is hidden,
    // and stays there while it shows.
    const RECT menuRect = RectOf(Menu());
    MoveCursor({menuRect.left + 100, menuRect.top + 100});
    ASSERT_TRUE(HideMenu());
    SetCursorPos(arrow.x, arrow.y);
    Pause(300ms);
    ASSERT_TRUE(ShowMenuWherePointerIs());
    Pause(800ms);
    EXPECT_TRUE(OpenPopups().empty()) << "the menu appeared under the resting pointer\n" << ReadText(trace);
    ClosePopups();
    ASSERT_TRUE(OpenPowerMenu()) << "moving onto the arrow opens it";
    ClosePopups();
  }

  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(ReopenMenu());
    ASSERT_TRUE(OpenPowerMenu()) << "power menu";
    Pause(300ms);
    ChooseFirstPowerCommand(trace, round);
    WriteMainIni(profile, L"win8Style", round % 2 ? L"1" : L"0");
    SendMessageW(Menu(), protocol::kMsgSettingsChanged, 0, 0);
    ASSERT_TRUE(OpenMenu());
    Pause(600ms);
    EXPECT_TRUE(OpenPopups().empty()) << "no popup opens by itself when the menu shows\n" << ReadText(trace);
    ClosePopups();
  }
}

// A row with a submenu that is under the pointer when the menu appears stays shut however
// long the pointer rests there; a move along the row opens the submenu. The second round
// shows the menu again under the pointer that the first one left on the row.
TEST_F(RightColumn, ARowsSubmenuOpensOnlyWhenThePointerMovesOnTheRow) {
  Desktop desktop(L"--edge bottom");
  const std::wstring trace = UseFreshTraceFile(L"right_resting_row");
  RowValues rows(desktop.Profile());
  rows.Set(ini::RightItem::Documents, 2);
  const std::wstring letters = FreshTempFolder(L"right_resting_docs") + L"Letters";
  win::ForceDirectories(letters);
  WriteIni(desktop.Profile(), L"Doc", letters, L"1");
  desktop.StartMenuvo();
  ASSERT_TRUE(WaitUntil([&] { return desktop.HeartbeatAnswered(); }, 5s));
  ASSERT_TRUE(OpenMenu());  // placed once, so the row's place is known
  const POINT row = RowCenter(rows.values, 1, -30);
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(HideMenu());
    SetCursorPos(row.x, row.y);
    Pause(300ms);
    ASSERT_TRUE(ShowMenuWherePointerIs());
    Pause(1500ms);  // three times the submenu's delay
    EXPECT_TRUE(OpenPopups().empty()) << "the submenu opened under the resting pointer\n" << ReadText(trace);
    ClosePopups();
    SetCursorPos(row.x + 8, row.y);
    EXPECT_TRUE(WaitForPopups(1, 4s)) << "a move along the row opens its submenu\n" << ReadText(trace);
    Screenshot(L"right_resting_row_moved_round" + std::to_wstring(round));
    ClosePopups();
  }
}

// Visible windows of the processes that began in the job: a shell process of the prefix may
// take a later folder over from the one that asked, so every process seen is looked at.
struct StartedWindows {
  companions::desktop_test::ProcessJob& job;
  std::vector<DWORD> processes;
  std::vector<HWND> known;

  // A window that was not there before, waited for.
  HWND Next(std::chrono::milliseconds limit) {
    HWND found = nullptr;
    WaitUntil([&] {
      while (const DWORD id = job.NextStartedProcess(0ms)) processes.push_back(id);
      for (HWND w : Visible())
        if (std::find(known.begin(), known.end(), w) == known.end()) found = w;
      return found != nullptr;
    }, limit);
    if (found) known.push_back(found);
    return found;
  }
  // Closes them all (the job ends the processes when the test is over).
  void CloseAll() {
    for (HWND w : Visible()) PostMessageW(w, WM_CLOSE, 0, 0);
    WaitUntil([&] { return Visible().empty(); }, 5s);
  }

 private:
  std::vector<HWND> Visible() const {
    struct Search {
      const std::vector<DWORD>* ids;
      std::vector<HWND> found;
    } search{&processes, {}};
    EnumWindows([](HWND w, LPARAM param) -> BOOL {
      auto* s = reinterpret_cast<Search*>(param);
      DWORD owner = 0;
      GetWindowThreadProcessId(w, &owner);
      if (IsWindowVisible(w) && std::find(s->ids->begin(), s->ids->end(), owner) != s->ids->end())
        s->found.push_back(w);
      return TRUE;
    }, LPARAM(&search));
    return search.found;
  }
};

std::wstring CaptionOf(HWND w) {
  wchar_t caption[256] = {};
  GetWindowTextW(w, caption, 256);
  return caption;
}

// A double click where the pointer is, as a mouse gives it.
void DoubleClick() {
  MouseButtons({MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP});
  Pause(60ms);
  MouseButtons({MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP});
}

// The pointer arrives on a row from its left part, with time to spare before its half second
// of rest opens the submenu.
void ArriveOnRow(POINT at) {
  SetCursorPos(at.x - 40, at.y);
  Pause(100ms);
  SetCursorPos(at.x, at.y);
  Pause(80ms);
}

// The commands of the shell menu shown last, as the program traced them.
std::string LastShellMenu(const std::wstring& trace) {
  const std::string text = ReadText(trace);
  const size_t at = text.rfind("Shell menu: ");
  if (at == std::string::npos) return {};
  const size_t end = text.find_first_of("\r\n", at);
  return text.substr(at + 12, end == std::string::npos ? std::string::npos : end - at - 12);
}

int ShellMenusShown(const std::wstring& trace) { return Occurrences(ReadText(trace), "Shell menu: "); }

// Gives a row mouse input before its submenu opens; whether done() came to hold. Input that
// changed nothing (Wine now and then drops injected input) is given once more, and said so.
bool OnRowUntil(POINT at, const std::function<void()>& input, const std::function<bool()>& done) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    ArriveOnRow(at);
    input();
    if (WaitUntil(done, attempt == 0 ? 6s : 15s)) return true;
    std::printf("input at %ld,%ld changed nothing: once more\n", at.x, at.y);
    ClosePopups();
    if (!IsWindowVisible(Menu()) && !OpenMenu()) return false;
  }
  return false;
}

bool DoubleClickRow(POINT at, const std::function<bool()>& done) { return OnRowUntil(at, DoubleClick, done); }

TEST_F(RightColumn, DoubleClicksRunTheRowsCommandsAndComputerHasTheExplorerMenu) {
  companions::desktop_test::ProcessJob job;
  Desktop desktop(L"--edge bottom");
  const std::wstring profile = desktop.Profile();
  const std::wstring trace = UseFreshTraceFile(L"right_shell");
  RowValues rows(profile);
  // Both rows with submenus: a click would open those, a double click runs the command.
  rows.Set(ini::RightItem::PersonalFolder, 2);
  rows.Set(ini::RightItem::Computer, 2);
  desktop.StartMenuvo(&job);
  ASSERT_TRUE(WaitUntil([&] { return desktop.HeartbeatAnswered(); }, 5s));
  StartedWindows started{job, {}, {}};
  // The program itself and its companions began in the job already.
  while (job.NextStartedProcess(1500ms) != 0) {
  }

  // The personal folder row: its folder opens in a window, the menu closes, no submenu.
  ASSERT_TRUE(OpenMenu());
  HWND folder = nullptr;
  ASSERT_TRUE(DoubleClickRow(RowCenter(rows.values, 0, -30), [&] { return (folder = started.Next(0ms)) != nullptr; }))
      << "no window for the personal folder\n" << ReadText(trace);
  // The shell's profile folder of the user (the system's, not the test's data folder).
  wchar_t userProfile[MAX_PATH] = {};
  ASSERT_EQ(SHGetFolderPathW(nullptr, CSIDL_PROFILE, nullptr, 0, userProfile), S_OK);
  const std::wstring profileName = win::ExtractFileName(userProfile);
  EXPECT_NE(CaptionOf(folder).find(profileName), std::wstring::npos) << text::WideToUtf8(CaptionOf(folder));
  EXPECT_TRUE(WaitUntil([] { return !IsWindowVisible(Menu()); }, 3s)) << "the command closes the menu";
  Pause(700ms);
  EXPECT_TRUE(OpenPopups().empty()) << "no submenu after the double click";
  Screenshot(L"right_double_click_personal_folder");
  started.CloseAll();

  // The Computer row asks Explorer for Computer. (Wine's explorer.exe takes no "::{CLSID}"
  // argument: it starts and ends without a window, so the request itself is what is seen.)
  ASSERT_TRUE(OpenMenu());
  const DWORD processesBefore = job.TotalProcesses();
  const std::string computerCommand = "Right command: open Explorer.exe ::{20D04FE0-3AEA-1069-A2D8-08002B30309D}";
  EXPECT_TRUE(DoubleClickRow(RowCenter(rows.values, 11, -30),
                             [&] { return ReadText(trace).find(computerCommand) != std::string::npos; }))
      << ReadText(trace);
  EXPECT_TRUE(WaitUntil([&] { return job.TotalProcesses() > processesBefore; }, 10s)) << "Explorer started";
  EXPECT_TRUE(WaitUntil([] { return !IsWindowVisible(Menu()); }, 3s)) << "the command closes the menu";
  Pause(700ms);
  EXPECT_TRUE(OpenPopups().empty()) << "no submenu after the double click";
  started.CloseAll();

  // A right click on Computer shows the Explorer menu of the Computer folder (the shell's
  // own commands). None is chosen here: Wine's shell has no program for opening Computer
  // and answers with an error box.
  ASSERT_TRUE(OpenMenu());
  ASSERT_TRUE(OnRowUntil(RowCenter(rows.values, 11, -30), [] { MouseButtons({MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP}); },
                         [&] { return ShellMenusShown(trace) == 1; }))
      << "Explorer menu of Computer";
  ASSERT_TRUE(WaitForPopups(1, 4s));
  Pause(300ms);
  Screenshot(L"right_computer_explorer_menu");
  const std::string commands = LastShellMenu(trace);
  std::printf("Computer's Explorer menu: %s\n", commands.c_str());
  for (const char* command : {"&Open", "&Properties"})
    EXPECT_NE(commands.find(command), std::string::npos) << command << " in " << commands;
  EXPECT_TRUE(IsWindowVisible(Menu())) << "the menu stays while the Explorer menu is open";
  EXPECT_EQ(OpenPopups().size(), 1u) << "the Explorer menu alone: the row's submenu stays closed";
  ClosePopups();

  // An item of a folder menu has the Explorer menu of its folder; "Open" opens that folder.
  rows.Set(ini::RightItem::Documents, 2);
  const std::wstring letters = FreshTempFolder(L"right_shell_docs") + L"Letters";
  win::ForceDirectories(letters);
  WriteIni(profile, L"Doc", letters, L"1");
  SendMessageW(Menu(), protocol::kMsgSettingsChanged, 0, 0);
  HWND documentsMenu = ReopenMenuAndHoverRow(rows.values, 1);
  ASSERT_TRUE(documentsMenu) << "Documents menu\n" << ReadText(trace);
  const RECT documents = RectOf(documentsMenu);
  MoveCursor({documents.left + 40, documents.top + 12});
  MouseButtons({MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP});
  ASSERT_TRUE(WaitUntil([&] { return ShellMenusShown(trace) == 2; }, 5s)) << "Explorer menu of Letters\n"
                                                                          << ReadText(trace);
  Pause(300ms);
  Screenshot(L"right_folder_item_explorer_menu");
  std::printf("Letters' Explorer menu: %s\n", LastShellMenu(trace).c_str());
  EXPECT_NE(LastShellMenu(trace).find("&Open"), std::string::npos);
  // (Its commands are the shell's; Wine's "Open" of a folder, like Computer's, finds no
  // program.)
  ClosePopups();

  // A double click on the folder item opens the folder.
  HWND documentsAgain = ReopenMenuAndHoverRow(rows.values, 1);
  ASSERT_TRUE(documentsAgain) << "Documents menu again";
  const RECT again = RectOf(documentsAgain);
  MoveCursor({again.left + 40, again.top + 12});
  DoubleClick();
  HWND lettersWindow = started.Next(15s);
  ASSERT_NE(lettersWindow, nullptr) << "no window for the folder\n" << ReadText(trace);
  EXPECT_NE(CaptionOf(lettersWindow).find(L"Letters"), std::wstring::npos) << text::WideToUtf8(CaptionOf(lettersWindow));
  Screenshot(L"right_folder_item_double_click");
  started.CloseAll();
  ClosePopups();
}

}  // namespace
}  // namespace menuvo::startmenu
