// What the menu leaves on the screen when it goes: nothing. Where the menu and the user
// picture stood, the screen shows again what it showed before the menu opened, after Escape
// and after a click outside the menu.
//
// Under Wine without a window manager a window that was once active keeps its image on the
// screen for two seconds after it was hidden: the X11 driver waits that long for the window
// manager to acknowledge the earlier map before it unmaps the window, and holds the hiding
// thread meanwhile (a plain window of a test does the same). IsWindowVisible turns false at
// once, so a screenshot taken right after a hide can still show the menu. The screen is read
// once the menu's thread is back in its message loop, as the screenshots of the other tests
// are.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "tests/desktop/startmenu/startmenu_desktop_fixture.h"

namespace menuvo::startmenu {
namespace {

using namespace desktop_test;
using namespace std::chrono_literals;
using companions::desktop_test::CaptureScreen;
using companions::desktop_test::WaitForWindowThread;

constexpr wchar_t kUserPictureClass[] = L"TLogoHintWindow";

void Pause(std::chrono::milliseconds time) { WaitUntil([] { return false; }, time); }

bool ShowMenu() {
  PostMessageW(Button(), protocol::kMsgToggleMenu, 0, 0);
  const bool shown = WaitUntil([] { return IsWindowVisible(Menu()) != FALSE; }, 5s);
  Pause(700ms);  // painted, the user picture too
  return shown;
}

// The menu and the user picture above it, as they stand now.
RECT MenuArea() {
  RECT area = RectOf(Menu());
  HWND picture = FindWindowW(kUserPictureClass, nullptr);
  if (picture && IsWindowVisible(picture)) {
    const RECT r = RectOf(picture);
    UnionRect(&area, &area, &r);
  }
  return area;
}

// The whole screen, row by row.
struct Screen {
  int width = GetSystemMetrics(SM_CXSCREEN);
  std::vector<uint32_t> pixels = CaptureScreen({0, 0, width, GetSystemMetrics(SM_CYSCREEN)});
};

// How many pixels of the area two screens do not share.
size_t DifferingPixels(const Screen& a, const Screen& b, const RECT& area) {
  size_t n = 0;
  for (LONG y = area.top; y < area.bottom; ++y) {
    for (LONG x = area.left; x < area.right; ++x) {
      const size_t i = size_t(y) * size_t(a.width) + size_t(x);
      n += i >= a.pixels.size() || i >= b.pixels.size() || a.pixels[i] != b.pixels[i];
    }
  }
  return n;
}

size_t PixelsIn(const RECT& r) { return size_t(r.right - r.left) * size_t(r.bottom - r.top); }

TEST(MenuHide, LeavesNothingOnTheScreenAfterEscapeOrAClickOutside) {
  Desktop desktop(L"--edge bottom");
  desktop.StartMenuvo();
  ASSERT_TRUE(WaitUntil([&] { return desktop.HeartbeatAnswered(); }, 10s)) << desktop.Log();
  const Screen before;  // the menu has not shown yet
  ASSERT_FALSE(before.pixels.empty());

  struct Way {
    const char* name;
    const wchar_t* shot;
    void (*hide)(const RECT& area);
  };
  const Way ways[] = {
      {"Escape", L"menu_hidden_by_escape", [](const RECT&) { test_input::PressKey(VK_ESCAPE); }},
      {"a click outside", L"menu_hidden_by_click",
       [](const RECT& area) { test_input::ClickAt({area.right + 300, area.top + 100}); }},
  };
  for (const Way& way : ways) {
    ASSERT_TRUE(ShowMenu()) << way.name;
    const RECT area = MenuArea();
    ASSERT_GT(DifferingPixels(before, Screen(), area), PixelsIn(area) / 2)
        << way.name << ": the screen as read shows the menu";
    way.hide(area);
    ASSERT_TRUE(WaitUntil([] { return !IsWindowVisible(Menu()); }, 5s)) << way.name;
    ASSERT_TRUE(WaitForWindowThread(Menu())) << way.name;
    EXPECT_EQ(DifferingPixels(before, Screen(), area), 0u) << way.name;
    Screenshot(way.shot);
  }
}

}  // namespace
}  // namespace menuvo::startmenu
