// The menu window on the virtual desktop, for each taskbar edge: its place and height, the
// left panel, the frame, the lists, view switching, snapping back after a move, both styles
// (the rounded region and the tinted backdrop of style 1), the colourisation message and a
// translated caption widening the window. One program run per edge holds all its checks.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "common/ini/settings.h"
#include "common/ini/settings_sections.h"
#include "common/language/language.h"
#include "common/language/messages.h"
#include "common/shell/shell_logic.h"
#include "common/win/handles.h"
#include "common/win/registry.h"
#include "startmenu/menu/menu_layout.h"
#include "startmenu/menu/menu_position.h"
#include "startmenu/menu/right_column_layout.h"
#include "startmenu/menu/skin/skin_colors.h"
#include "tests/desktop/startmenu/startmenu_desktop_fixture.h"

#ifndef WM_DWMCOLORIZATIONCOLORCHANGED
#define WM_DWMCOLORIZATIONCOLORCHANGED 0x0320
#endif

namespace menuvo::startmenu {
namespace {

using namespace desktop_test;
using namespace std::chrono_literals;

constexpr DWORD kColorization = 0xC42D7DD2;  // a Windows 8 blue, as the DWM key holds it
constexpr int kItemHeight = 40;              // IconSize 1 (the default)
constexpr int kRecentPrograms = 10;

HWND Part(const wchar_t* name) { return FindWindowExW(Menu(), nullptr, nullptr, name); }

// A part's rectangle in the menu's client coordinates.
RECT ClientRectOf(HWND part) {
  RECT r = RectOf(part);
  MapWindowPoints(nullptr, Menu(), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

COLORREF ScreenPixel(int x, int y) {
  HDC screen = GetDC(nullptr);
  const COLORREF c = GetPixel(screen, x, y);
  ReleaseDC(nullptr, screen);
  return c;
}

COLORREF MenuPixel(int x, int y) {
  const RECT r = RectOf(Menu());
  return ScreenPixel(r.left + x, r.top + y);
}

bool Near(COLORREF a, COLORREF b, int tolerance) {
  return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance &&
         std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
         std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

std::string Hex(COLORREF c) {
  char text[16];
  snprintf(text, sizeof text, "%06lX", static_cast<unsigned long>(c));
  return text;
}

void Pause(std::chrono::milliseconds time) { WaitUntil([] { return false; }, time); }

bool OpenMenu() {
  PostMessageW(Button(), protocol::kMsgToggleMenu, 0, 0);
  const bool shown = WaitUntil([] { return IsWindowVisible(Menu()) != FALSE; }, 5s);
  Pause(700ms);  // painted
  return shown;
}

bool CloseMenu() {
  PostMessageW(Button(), protocol::kMsgToggleMenu, 0, 0);
  return WaitUntil([] { return !IsWindowVisible(Menu()); }, 5s);
}

void SettingsChanged() {
  SendMessageW(Menu(), protocol::kMsgSettingsChanged, 0, 0);
}

// A plain white window over the rectangle, at the bottom of the z-order (the virtual
// desktop itself is black), shown without taking the focus.
win::UniqueWindow WhiteWindowOver(const RECT& r) {
  static const ATOM atom = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = L"MenuDesktopTestWhite";
    return RegisterClassW(&wc);
  }();
  if (!atom) return {};
  win::UniqueWindow w(CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, L"MenuDesktopTestWhite",
                                      L"", WS_POPUP, r.left, r.top, r.right - r.left,
                                      r.bottom - r.top, nullptr, nullptr, GetModuleHandleW(nullptr),
                                      nullptr));
  if (!w) return w;
  ShowWindow(w.Get(), SW_SHOWNOACTIVATE);
  SetWindowPos(w.Get(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  UpdateWindow(w.Get());
  return w;
}

// The height the menu should have for this edge, from the rules, with the default right
// column and program count.
int ExpectedHeight(int edge, const RECT& work, int pinnedRows) {
  menu::RightValues values{};
  for (size_t i = 0; i < values.size(); ++i) values[i] = ini::RightItemDefault(ini::RightItem(i));
  const int minimum = ini::MenuMinHeightFor(kItemHeight, kRecentPrograms, edge, work);
  const int h = menu::MenuHeightForShow(minimum, menu::RightColumnHeight(values, edge),
                                        work.bottom - work.top);
  return menu::MenuHeightAfterPinned(h, pinnedRows, kItemHeight);
}

// The right column's widest caption as the menu measures it: the menu font at 12 pixels.
int WidestRightCaption(const language::TLanguage& texts) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  win::UniqueFont font(CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0,
                                   metrics.lfMenuFont.lfFaceName));
  HDC screen = GetDC(nullptr);
  HGDIOBJ old = SelectObject(screen, font.Get());
  auto width = [&](const std::wstring& text) {
    SIZE size{};
    GetTextExtentPoint32W(screen, text.c_str(), int(text.size()), &size);
    return int(size.cx);
  };
  const std::wstring section = L"Menuvo_QelStartMenuFrm";
  wchar_t user[256] = {};
  DWORD userLength = 256;
  GetUserNameW(user, &userLength);
  int widest = width(texts.ReadText(section, L"lbl_AdministrativeTools.Caption", L"Administrative Tools")) + 8;
  for (const std::wstring& caption :
       {texts.ReadText(section, L"lbl_Print.Caption", L"Devices and Printers"),
        texts.ReadText(section, L"lbl_Run.Caption", L"Run..."), std::wstring(user),
        texts.GetMessage(language::messages::kSwitchToMetro),
        texts.ReadText(section, L"lbl_DefaultProgram.Caption", L"Default Programs")})
    widest = std::max(widest, width(caption));
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  return widest;
}

struct MenuEdge {
  const char* name;
  const wchar_t* args;
  int edge;
  bool extras;  // the colourisation and language checks run once, at the bottom edge
};

class MenuWindowAtEdge : public ::testing::TestWithParam<MenuEdge> {
 protected:
  void SetUp() override {
    auto key = win::RegKey::Create(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\DWM");
    key.WriteDword(L"ColorizationColor", kColorization);
  }
  void TearDown() override {
    auto key = win::RegKey::Create(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\DWM");
    key.DeleteValue(L"ColorizationColor");
  }
  std::wstring Shot(const char* what) {
    std::wstring name = L"menu_" + text::Utf8ToWide(GetParam().name) + L"_" + text::Utf8ToWide(what);
    for (wchar_t& ch : name) if (ch == L' ') ch = L'_';
    Screenshot(name);
    return name;
  }
};

TEST_P(MenuWindowAtEdge, PlaceFramePanelViewsAndBothStyles) {
  const MenuEdge& c = GetParam();
  Desktop desktop(c.args);
  WriteMainIni(desktop.Profile(), L"win8Style", L"0");
  desktop.StartMenuvo();
  ASSERT_TRUE(WaitUntil([&] { return desktop.HeartbeatAnswered(); }, 5s));
  HWND taskbar = VisibleTaskbar();
  ASSERT_TRUE(taskbar);
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  GetMonitorInfoW(MonitorFromWindow(taskbar, MONITOR_DEFAULTTOPRIMARY), &mi);

  ASSERT_TRUE(OpenMenu()) << c.name;
  const int pinned = int(SendMessageW(Part(L"TreeView_UserPind"), TVM_GETCOUNT, 0, 0));
  const RECT window = RectOf(Menu());
  const int w = window.right - window.left, h = window.bottom - window.top;
  language::TLanguage english(L"Menuvo", Dist() + L"Language");
  english.LoadLanguage(L"English");
  EXPECT_EQ(w, menu::FitRightColumnWidthFor(WidestRightCaption(english)).windowWidth) << c.name;
  EXPECT_EQ(h, ExpectedHeight(c.edge, mi.rcWork, pinned)) << c.name << " pinned " << pinned;
  const bool rtl = (GetWindowLongW(taskbar, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
  const menu::MenuPlacement place = menu::ComputeMenuPosition(c.edge, rtl, RectOf(taskbar), w, h);
  EXPECT_EQ(window.left, place.topLeft.x) << c.name;
  EXPECT_EQ(window.top, place.topLeft.y) << c.name;

  // The frame follows the bottom edge: separator, search box; the lists fill the rest.
  const RECT step2 = ClientRectOf(Part(L"Pnl_Step2"));
  EXPECT_TRUE(SameRect(step2, {13, h - 100, 251, h - 99})) << c.name << " " << step2.top;
  HWND edit = FindWindowExW(Menu(), nullptr, WC_EDITW, nullptr);
  const RECT editRect = ClientRectOf(edit);
  EXPECT_TRUE(SameRect(editRect, {20, h - 42, 214, h - 21})) << c.name << " " << editRect.top;
  const RECT frequent = ClientRectOf(Part(L"TreeView_StartProgramLst"));
  EXPECT_EQ(frequent.bottom, pinned ? step2.top - 5 : step2.top)
      << c.name << " frequent " << frequent.top << ".." << frequent.bottom << " h " << h;
  for (const wchar_t* name : {L"TreeView_UserPind", L"TreeView_StartProgramLst", L"TreeView_Program",
                              L"pnl_SearchClient", L"Pnl_Step1", L"Pnl_Step2"})
    EXPECT_TRUE(Part(name)) << text::WideToUtf8(name);
  EXPECT_FALSE(IsWindowVisible(Part(L"TreeView_Program")));
  EXPECT_FALSE(IsWindowVisible(Part(L"pnl_SearchClient")));

  // The left panel: white from (6, 6) to (259, h - 8), the window's colour around it.
  const COLORREF outside = MenuPixel(3, 100);
  EXPECT_FALSE(Near(outside, RGB(255, 255, 255), 8)) << Hex(outside);
  for (POINT inside : {POINT{6, 6}, POINT{258, 6}, POINT{6, h - 9}, POINT{258, h - 9}, POINT{130, 7}})
    EXPECT_EQ(MenuPixel(inside.x, inside.y), RGB(255, 255, 255)) << c.name << " " << inside.x << "," << inside.y;
  for (POINT around : {POINT{5, 100}, POINT{260, 100}, POINT{130, 5}, POINT{130, h - 8}})
    EXPECT_EQ(MenuPixel(around.x, around.y), outside) << c.name << " " << around.x << "," << around.y;
  Shot("style0");

  // The power row lies on the search frame's line: the button's edge at x 275, the window's
  // colour just left of it and just above it.
  const int powerTop = h - menu::kSearchFrameHeight - 18;
  EXPECT_FALSE(Near(MenuPixel(menu::kPowerButtonLeft + 1, powerTop + 15), outside, 8)) << c.name;
  EXPECT_EQ(MenuPixel(menu::kPowerButtonLeft - 3, powerTop + 15), outside) << c.name;
  EXPECT_EQ(MenuPixel(menu::kPowerButtonLeft + 20, powerTop - 2), outside) << c.name;

  // A move by anyone is undone.
  SetWindowPos(Menu(), nullptr, window.left + 40, window.top + 40, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_TRUE(SameRect(RectOf(Menu()), window)) << c.name;

  // The All Programs row switches the view and back; the search box opens the search view.
  const POINT row{window.left + 130, window.top + h - 96 + 17};
  EXPECT_TRUE(ClickUntil(row, [] { return IsWindowVisible(Part(L"TreeView_Program")) != FALSE; }, 3s))
      << c.name;
  EXPECT_FALSE(IsWindowVisible(Part(L"TreeView_StartProgramLst")));
  // The pointer stays on the row: no new second of rest begins, the view stays.
  Pause(1300ms);
  EXPECT_TRUE(IsWindowVisible(Part(L"TreeView_Program"))) << c.name << " switched back by itself";
  EXPECT_TRUE(ClickUntil(row, [] { return IsWindowVisible(Part(L"TreeView_StartProgramLst")) != FALSE; },
                         3s));
  EXPECT_FALSE(IsWindowVisible(Part(L"TreeView_Program")));
  SendMessageW(edit, WM_SETTEXT, 0, LPARAM(L"note"));
  EXPECT_TRUE(IsWindowVisible(Part(L"pnl_SearchClient")));
  EXPECT_EQ(ClientRectOf(Part(L"pnl_SearchClient")).right, w - 9);
  Pause(300ms);
  Shot("search");
  SendMessageW(edit, WM_SETTEXT, 0, LPARAM(L""));
  EXPECT_FALSE(IsWindowVisible(Part(L"pnl_SearchClient")));

  if (c.extras) {
    // Colourisation changes: alpha 0 black lightens to 230 grey; with the setting off the
    // fixed blue stays.
    SendMessageW(Menu(), WM_DWMCOLORIZATIONCOLORCHANGED, 0x00000000, 0);
    Pause(300ms);
    EXPECT_EQ(MenuPixel(3, 100), RGB(230, 230, 230));
    WriteMainIni(desktop.Profile(), L"program_background_color_changes_with_system", L"0");
    SendMessageW(Menu(), WM_DWMCOLORIZATIONCOLORCHANGED, 0xFF102030, 0);
    Pause(300ms);
    EXPECT_EQ(MenuPixel(3, 100), RGB(100, 159, 240));
    WriteMainIni(desktop.Profile(), L"program_background_color_changes_with_system", L"1");
  }
  ASSERT_TRUE(CloseMenu());

  // Style 1: two rounded top corners, the blurred and tinted screen behind the window.
  WriteMainIni(desktop.Profile(), L"win8Style", L"1");
  SettingsChanged();
  ASSERT_TRUE(OpenMenu());
  win::UniqueRegion region(CreateRectRgn(0, 0, 0, 0));
  ASSERT_NE(GetWindowRgn(Menu(), region.Get()), ERROR) << c.name;
  EXPECT_FALSE(PtInRegion(region.Get(), 0, 0));
  EXPECT_FALSE(PtInRegion(region.Get(), w - 1, 0));
  EXPECT_TRUE(PtInRegion(region.Get(), w / 2, 0));
  EXPECT_TRUE(PtInRegion(region.Get(), 0, 12));
  EXPECT_TRUE(PtInRegion(region.Get(), 0, h - 1));  // the bottom corners stay square
  EXPECT_TRUE(PtInRegion(region.Get(), w - 1, h - 1));
  // Tint at 200 of 255 over whatever was behind: each channel lies between the tint over
  // black and the tint over white, and the window's own colour is gone.
  const COLORREF tint = menu::skin::DwmTintFromColorization(true, kColorization).value_or(0);
  const COLORREF backdrop = MenuPixel(3, 100);
  auto inRange = [](int value, int tintChannel) {
    const int low = (tintChannel * 200 + 127) / 255;
    return value >= low - 1 && value <= low + 56;
  };
  EXPECT_TRUE(inRange(GetRValue(backdrop), GetRValue(tint)) &&
              inRange(GetGValue(backdrop), GetGValue(tint)) &&
              inRange(GetBValue(backdrop), GetBValue(tint)))
      << c.name << " backdrop " << Hex(backdrop) << " tint " << Hex(tint);
  EXPECT_NE(backdrop, outside) << c.name;
  Shot("style1");
  ASSERT_TRUE(CloseMenu());

  // The next shows copy the screen from the moment they are asked for, at the last show's
  // place. A white window there during one show, gone before the next: the next backdrop is
  // the tint over the black desktop again, never the copy of the show before.
  {
    RECT cover = RectOf(Menu());
    InflateRect(&cover, 12, 12);
    {
      const win::UniqueWindow white = WhiteWindowOver(cover);
      ASSERT_TRUE(white);
      Pause(700ms);
      ASSERT_TRUE(OpenMenu());
      ASSERT_TRUE(CloseMenu());
    }
    Pause(700ms);
    ASSERT_TRUE(OpenMenu());
    const auto over = [&](int background) {
      const auto channel = [&](int t) { return (t * 200 + background * 55 + 127) / 255; };
      return RGB(channel(GetRValue(tint)), channel(GetGValue(tint)), channel(GetBValue(tint)));
    };
    // Between the left panel and the right column's captions, away from the taskbar (which
    // at a side edge was seen drawn over the menu's outer pixels).
    const COLORREF now = MenuPixel(265, 150);
    Shot("style1_after_white");
    EXPECT_TRUE(Near(now, over(0), 2)) << c.name << " " << Hex(now) << " " << Hex(over(0));
    EXPECT_FALSE(Near(now, over(255), 8)) << c.name << " the backdrop of the show before";
    ASSERT_TRUE(CloseMenu());
  }

  if (c.extras) {
    // German captions are wider than 100 pixels: the window grows by the excess.
    WriteMainIni(desktop.Profile(), L"Language", L"Deutsch");
    SettingsChanged();
    language::TLanguage german(L"Menuvo", Dist() + L"Language");
    german.LoadLanguage(L"Deutsch");
    const int widest = WidestRightCaption(german);
    ASSERT_TRUE(OpenMenu());
    const RECT wide = RectOf(Menu());
    EXPECT_GT(widest, 100);
    EXPECT_EQ(wide.right - wide.left, widest > 100 ? widest + 310 : 410) << widest;
    Shot("german");
    ASSERT_TRUE(CloseMenu());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Edges, MenuWindowAtEdge,
    ::testing::Values(MenuEdge{"bottom", L"--edge bottom", shell::kEdgeBottom, true},
                      MenuEdge{"top", L"--edge top", shell::kEdgeTop, false},
                      MenuEdge{"left", L"--edge left --size 62", shell::kEdgeLeft, false},
                      MenuEdge{"right", L"--edge right --size 62", shell::kEdgeRight, false}),
    [](const ::testing::TestParamInfo<MenuEdge>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace menuvo::startmenu
