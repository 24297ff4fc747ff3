// The settings window at 96, 120, 144 and 192 dots per inch (the prefix's LogPixels, read by
// each program as it starts): on every page the controls stay inside the page and clear of
// each other, no label's text is cut off, and the window stays on the screen. A page too tall
// for the screen scrolls, and Tab brings its last control into view. Screenshots of each page
// at each DPI are saved; at 144 and 192 DPI in German too.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "common/text/text.h"
#include "common/win/files.h"
#include "common/win/registry.h"
#include "desktop_support.h"
#include "tunevo_driver.h"

namespace menuvo::companions::desktop_test {
namespace {

using namespace std::chrono_literals;

constexpr wchar_t kUserDesktop[] = L"Control Panel\\Desktop";
constexpr wchar_t kMachineFonts[] = L"System\\CurrentControlSet\\Hardware Profiles\\Current\\Software\\Fonts";
constexpr wchar_t kLogPixels[] = L"LogPixels";

// Sets LogPixels where Wine looks for it, and puts back what was there.
class DpiSetting {
 public:
  explicit DpiSetting(DWORD dpi) {
    for (Place& place : places_) {
      win::RegKey key = win::RegKey::Create(place.root, place.path);
      place.before = key.ReadDword(kLogPixels);
      key.WriteDword(kLogPixels, dpi);
    }
  }
  ~DpiSetting() {
    for (Place& place : places_) {
      win::RegKey key = win::RegKey::Create(place.root, place.path);
      if (place.before)
        key.WriteDword(kLogPixels, *place.before);
      else
        key.DeleteValue(kLogPixels);
    }
  }

 private:
  struct Place {
    HKEY root;
    const wchar_t* path;
    std::optional<uint32_t> before;
  };
  Place places_[2] = {{HKEY_CURRENT_USER, kUserDesktop, {}}, {HKEY_LOCAL_MACHINE, kMachineFonts, {}}};
};

// The height the window gives its buttons at this program's DPI (96: it read LogPixels
// before the test changed it), from the message font as the window lays out: the font's line
// height and a half, and six pixels.
int ButtonHeightHere() {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
  HDC screen = GetDC(nullptr);
  HGDIOBJ old = SelectObject(screen, font);
  TEXTMETRICW tm{};
  GetTextMetricsW(screen, &tm);
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  DeleteObject(font);
  return int(tm.tmHeight + tm.tmHeight / 2 + 6);
}

std::string Describe(HWND w) {
  const RECT r = RectOfWindow(w);
  return text::WideToUtf8(ClassOf(w)) + " \"" + text::WideToUtf8(Text(w)) + "\" " + std::to_string(r.left) + "," +
         std::to_string(r.top) + ".." + std::to_string(r.right) + "," + std::to_string(r.bottom);
}

bool Inside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// The shown controls whose parent is the window.
std::vector<HWND> ChildrenOf(HWND parent) {
  std::vector<HWND> children;
  for (HWND w = GetWindow(parent, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
    if (IsWindowVisible(w)) children.push_back(w);
  return children;
}

// No two of the controls share a pixel, and each lies inside the area.
void ExpectApartAndInside(const std::vector<HWND>& controls, const RECT& area, const std::string& where) {
  for (size_t i = 0; i < controls.size(); ++i) {
    const RECT a = RectOfWindow(controls[i]);
    EXPECT_TRUE(Inside(a, area)) << where << ": " << Describe(controls[i]) << " outside";
    for (size_t j = i + 1; j < controls.size(); ++j) {
      const RECT b = RectOfWindow(controls[j]);
      RECT both{};
      EXPECT_FALSE(IntersectRect(&both, &a, &b))
          << where << ": " << Describe(controls[i]) << " overlaps " << Describe(controls[j]);
    }
  }
}

// A label's text cut at its right edge leaves ink in the label's last columns, just before
// the gap (half a line height) that separates it from its control. Those columns are checked
// beside every control that has nothing windowed in them.
void ExpectNoCutLabels(const std::vector<HWND>& controls, int unit, const std::string& where) {
  for (HWND control : controls) {
    const RECT r = RectOfWindow(control);
    const RECT probe{r.left - unit / 2 - 3, r.top + 2, r.left - unit / 2, r.bottom - 2};
    bool covered = false;
    for (HWND other : controls) {
      RECT both{};
      const RECT o = RectOfWindow(other);
      covered = covered || (other != control && IntersectRect(&both, &o, &probe));
    }
    if (covered || probe.left < 0) continue;
    const auto pixels = CaptureScreen(probe);
    int ink = 0;
    for (uint32_t p : pixels) ink += ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 3 * 128;
    EXPECT_EQ(ink, 0) << where << ": text cut off left of " << Describe(control);
  }
}

// The page's drawing area on the screen.
RECT ClientOnScreen(HWND w) {
  RECT r{};
  GetClientRect(w, &r);
  MapWindowPoints(w, nullptr, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

std::vector<HWND> InsideOnly(const std::vector<HWND>& controls, const RECT& area) {
  std::vector<HWND> inside;
  for (HWND w : controls)
    if (Inside(RectOfWindow(w), area)) inside.push_back(w);
  return inside;
}

HWND FocusIn(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
  return info.hwndFocus;
}

// The page's last control in the Tab order, out of view at first, is reached by Tab from the
// page list and is then fully in view.
void ExpectTabScrollsLastControlIntoView(HWND page, const std::string& where) {
  std::vector<HWND> stops;
  for (HWND w : ChildrenOf(page))
    if ((GetWindowLongPtrW(w, GWL_STYLE) & WS_TABSTOP) && IsWindowEnabled(w)) stops.push_back(w);
  ASSERT_FALSE(stops.empty()) << where;
  const HWND last = stops.back();
  EXPECT_FALSE(Inside(RectOfWindow(last), ClientOnScreen(page))) << where << ": in view before any scroll";
  auto focusOnLast = [&] {
    const HWND focus = FocusIn(page);
    return focus == last || IsChild(last, focus);
  };
  for (size_t i = 0; i <= stops.size() && !focusOnLast(); ++i) Press(VK_TAB);
  ASSERT_TRUE(focusOnLast()) << where << ": Tab never reached " << Describe(last);
  EXPECT_TRUE(Inside(RectOfWindow(last), ClientOnScreen(page))) << where << ": " << Describe(last) << " not in view";
}

struct DpiCase {
  int dpi;
  const char* language;
};

class TunevoAtDpi : public testing::TestWithParam<DpiCase>, public TunevoDriver {
 protected:
  void SetUp() override {
    const std::wstring ini = UseFreshTunevoProfile(L"tunevo_dpi_profile");
    ASSERT_TRUE(win::WriteFileAtomic(ini, std::string("[Main]\r\nLanguage=") + GetParam().language + "\r\n"));
  }
};

TEST_P(TunevoAtDpi, EveryPageKeepsItsControlsApartAndOnScreen) {
  const int dpi = GetParam().dpi;
  const int buttonAt96 = ButtonHeightHere();
  const DpiSetting setting{DWORD(dpi)};
  ASSERT_TRUE(Open());
  // Another program's DPI cannot be asked for under Wine; its buttons show it.
  const RECT ok = RectOfWindow(Control(WC_BUTTONW, L"OK"));
  ASSERT_GE((ok.bottom - ok.top) * 96 * 10, buttonAt96 * dpi * 9)
      << "the program did not take the DPI: buttons " << ok.bottom - ok.top << " high, " << buttonAt96 << " at 96";
  // The window's line height, as it lays out: its buttons are one and a half lines and 6.
  const int unit = ((ok.bottom - ok.top) - 6) * 2 / 3;
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_TRUE(Inside(RectOfWindow(window_), work)) << Describe(window_);

  RECT client{};
  GetClientRect(window_, &client);
  MapWindowPoints(window_, nullptr, reinterpret_cast<POINT*>(&client), 2);
  for (int page = 0; page < 5; ++page) {
    GoToPage(page);
    const std::string where =
        "dpi " + std::to_string(dpi) + " " + GetParam().language + " page " + std::to_string(page);
    // The window's own controls: the page list, the shown page and the buttons.
    ExpectApartAndInside(ChildrenOf(window_), client, where);
    const HWND shown = GetParent(Controls(WC_COMBOBOXW).at(0));
    const std::wstring name = L"tunevo_dpi" + std::to_wstring(dpi) + L"_" + text::Utf8ToWide(GetParam().language) +
                              L"_page" + std::to_wstring(page);
    const RECT view = ClientOnScreen(shown);
    const bool scrolls = (GetWindowLongPtrW(shown, GWL_STYLE) & WS_VSCROLL) != 0;
    // A scrolling page's controls lie inside its width, above and below its view too.
    const RECT content = scrolls ? RECT{view.left, LONG_MIN / 2, view.right, LONG_MAX / 2} : RectOfWindow(shown);
    ExpectApartAndInside(ChildrenOf(shown), content, where);
    ExpectNoCutLabels(InsideOnly(ChildrenOf(shown), view), unit, where);
    SaveScreenshot(L"tunevo", name);
    if (scrolls) {
      ExpectTabScrollsLastControlIntoView(shown, where);
      SaveScreenshot(L"tunevo", name + L"_scrolled");
    }
  }
  Press(VK_ESCAPE);
  EXPECT_EQ(tunevo_->WaitForExit(10s), 0u);
}

// German has the longest texts.
INSTANTIATE_TEST_SUITE_P(Dpi, TunevoAtDpi,
                         testing::Values(DpiCase{96, "English"}, DpiCase{120, "English"}, DpiCase{144, "English"},
                                         DpiCase{144, "Deutsch"}, DpiCase{192, "Deutsch"}));

}  // namespace
}  // namespace menuvo::companions::desktop_test
