// The About program on the virtual desktop: the real Menuvo_About.exe copied into a folder of
// its own (with or without a Menuvo.exe beside it), driven by real mouse input.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "about/about_form.h"
#include "about/about_setup.h"
#include "common/win/files.h"
#include "startmenu/shell/start_button_menu.h"
#include "tests/desktop/companions/desktop_support.h"
#include "tests/desktop/startmenu/startmenu_desktop_fixture.h"
#include "ui/ui_thread.h"

namespace menuvo::about {
namespace {

using namespace std::chrono_literals;
using companions::desktop_test::CaptureScreen;
using companions::desktop_test::ClickAt;
using companions::desktop_test::FreshTempFolder;
using companions::desktop_test::MouseButtons;
using companions::desktop_test::MoveCursor;
using companions::desktop_test::Process;
using companions::desktop_test::SaveScreenshot;
using companions::desktop_test::WaitUntil;

std::wstring Dist() { return win::IncludeTrailingBackslash(win::GetEnv(L"MENUVO_DIST")); }

std::vector<HWND> AboutWindows() {
  std::vector<HWND> found;
  EnumWindows([](HWND w, LPARAM out) -> BOOL {
    wchar_t cls[64];
    if (GetClassNameW(w, cls, 64) && std::wstring(cls) == kAboutClass && IsWindowVisible(w))
      reinterpret_cast<std::vector<HWND>*>(out)->push_back(w);
    return TRUE;
  }, LPARAM(&found));
  return found;
}

HWND AboutWindow() {
  const auto windows = AboutWindows();
  return windows.empty() ? nullptr : windows.front();
}

POINT At(HWND window, int x, int y) {
  RECT r{};
  GetWindowRect(window, &r);
  return {r.left + x, r.top + y};
}

// A folder holding a copy of the program and the shipped language files, and a fresh profile.
class AboutInstall {
 public:
  AboutInstall() {
    folder_ = FreshTempFolder(L"about_desktop");
    const std::wstring profile = FreshTempFolder(L"about_profile");
    SetEnvironmentVariableW(L"USERPROFILE", profile.c_str());
    EXPECT_TRUE(CopyFileW((Dist() + L"Menuvo_About.exe").c_str(), Exe().c_str(), FALSE));
    win::ForceDirectories(folder_ + L"Language");
    for (const wchar_t* name : {L"English.lng", L"Deutsch.lng"})
      CopyFileW((Dist() + L"Language\\" + name).c_str(), (folder_ + L"Language\\" + name).c_str(), FALSE);
  }
  ~AboutInstall() {
    for (HWND w : AboutWindows()) PostMessageW(w, WM_CLOSE, 0, 0);
    WaitUntil([] { return AboutWindow() == nullptr; }, 5s);
  }
  std::wstring Exe() const { return folder_ + L"Menuvo_About.exe"; }
  const std::wstring& Folder() const { return folder_; }
  std::unique_ptr<Process> Start() {
    auto process = std::make_unique<Process>(Exe(), L"");
    EXPECT_TRUE(WaitUntil([] { return AboutWindow() != nullptr; }, 15s));
    return process;
  }

 private:
  std::wstring folder_;
};

TEST(AboutDesktop, ShowsTheStartMenuVersionOrUnknown) {
  ui::InitUiThread();
  AboutInstall install;
  for (bool withVersion : {false, true}) {
    if (withVersion) {
      ASSERT_TRUE(CopyFileW((Dist() + L"Menuvo.exe").c_str(), (install.Folder() + L"Menuvo.exe").c_str(), FALSE));
      // and the second language, as the settings name it
      const std::wstring data = win::GetEnv(L"USERPROFILE") + L"AppData\\LocalLow\\Zorvik\\Menuvo\\";
      win::ForceDirectories(data);
      WritePrivateProfileStringW(L"Main", L"Language", L"Deutsch", (data + L"Main.ini").c_str());
    }
    language::TListedLanguage language(kLanguagePrefix, install.Folder() + L"Language");
    auto form = CreateAboutWindow(install.Folder(), language);
    form->ShowAbout();
    const auto* version = dynamic_cast<const ui::Label*>(form->FindComponent(L"lbl_version"));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->Caption(), withVersion ? L"v1.0.0.0" : L"vUnknown");
    EXPECT_EQ(form->Caption(), withVersion ? L"Info \u00fcber Menuvo" : L"Menuvo About");
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(form->Handle()) != FALSE; }, 5s));
    SaveScreenshot(L"about", withVersion ? L"about_version_deutsch" : L"about_unknown_version");
  }
}

TEST(AboutDesktop, SecondStartBringsTheFirstWindowToTheFront) {
  AboutInstall install;
  auto first = install.Start();
  HWND window = AboutWindow();
  ASSERT_NE(window, nullptr);
  // Something else takes the front: a window of this test.
  HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, 10, 10, 200, 100, nullptr,
                               nullptr, nullptr, nullptr);
  SetForegroundWindow(other);
  ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == other; }, 5s));

  Process second(install.Exe(), L"");
  EXPECT_EQ(second.WaitForExit(10s), 0u);
  EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == window; }, 5s));
  EXPECT_EQ(AboutWindows().size(), 1u);
  EXPECT_TRUE(first->Running());
  DestroyWindow(other);
}

// Rows of the contributors' panel now; compared later to see how far the list moved.
std::vector<uint32_t> PanelPixels(HWND window) {
  const POINT origin = At(window, 272, 120);
  return CaptureScreen(RECT{origin.x, origin.y, origin.x + 265, origin.y + 165});
}

// How many pixels the content moved up between two captures of the panel (-1: no shift fits).
int UpwardShift(const std::vector<uint32_t>& before, const std::vector<uint32_t>& after) {
  constexpr int kWidth = 265, kHeight = 165;
  for (int shift = 0; shift < 120; ++shift) {
    bool same = true;
    for (int y = 0; y + shift < kHeight && same; ++y)
      for (int x = 0; x < kWidth && same; ++x)
        same = after[size_t(y * kWidth + x)] == before[size_t((y + shift) * kWidth + x)];
    if (same) return shift;
  }
  return -1;
}

// Whether the panel shows the list's text (dark pixels on white), i.e. it has been painted.
bool ShowsText(const std::vector<uint32_t>& panel) {
  size_t dark = 0, white = 0;
  for (uint32_t p : panel) {
    dark += ((p >> 8) & 0xFF) < 150;
    white += (p & 0xFFFFFF) == 0xFFFFFF;
  }
  return dark > 200 && white > panel.size() / 2;
}

TEST(AboutDesktop, ContributorsScrollOnePixelPer40MsAfterOneSecond) {
  using Clock = std::chrono::steady_clock;
  AboutInstall install;
  auto process = std::make_unique<Process>(install.Exe(), L"");
  HWND window = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (window = AboutWindow()) != nullptr; }, 15s));
  const auto shown = Clock::now();
  std::vector<uint32_t> first;
  ASSERT_TRUE(WaitUntil([&] { return ShowsText(first = PanelPixels(window)); }, 3s));
  // Still within the first second: nothing has moved yet.
  WaitUntil([] { return false; }, 350ms);
  const auto early = PanelPixels(window);
  const auto earlyMs = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - shown).count();
  ASSERT_LT(earlyMs, 950) << "the window took too long to paint to see its first second";
  EXPECT_EQ(UpwardShift(first, early), 0);
  WaitUntil([] { return false; }, 2500ms);
  const auto later = PanelPixels(window);
  const auto laterMs = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - shown).count();
  const int shift = UpwardShift(first, later);
  // It moved, by whole pixels, no faster than one pixel per 40 ms after the first second.
  EXPECT_GT(shift, 0);
  EXPECT_LE(shift, (laterMs - 1000) / 40 + 1) << "after " << laterMs << " ms";
  SaveScreenshot(L"about", L"about_scrolled");
}

TEST(AboutDesktop, ClosePictureStatesAndClosing) {
  AboutInstall install;
  auto process = install.Start();
  HWND window = AboutWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(WaitUntil([] { return false; }, 500ms) || true);
  // A pixel of the close button's disc, beside its cross: paper when normal, red on hover,
  // darker red while pressed.
  const POINT disc = At(window, 526 + 4, 9 + 11);
  auto pixel = [&] { return CaptureScreen(RECT{disc.x, disc.y, disc.x + 1, disc.y + 1}).at(0); };
  auto red = [](uint32_t p) { return int((p >> 16) & 0xFF); };
  auto green = [](uint32_t p) { return int((p >> 8) & 0xFF); };
  const uint32_t normal = pixel();
  EXPECT_GT(green(normal), 200);  // the light pane
  MoveCursor(At(window, 537, 20));
  EXPECT_TRUE(WaitUntil([&] { return red(pixel()) > 200 && green(pixel()) < 100; }, 3s)) << std::hex << pixel();
  const uint32_t hover = pixel();
  MouseButtons({MOUSEEVENTF_LEFTDOWN});
  EXPECT_TRUE(WaitUntil([&] { return red(pixel()) < red(hover) - 30 && green(pixel()) < 80; }, 3s))
      << std::hex << pixel();
  SaveScreenshot(L"about", L"about_close_pressed");
  MouseButtons({MOUSEEVENTF_LEFTUP});
  EXPECT_EQ(process->WaitForExit(10s), 0u);
  EXPECT_EQ(AboutWindow(), nullptr);
}

TEST(AboutDesktop, DragMovesAndAClickOnTheBackgroundCloses) {
  AboutInstall install;
  auto process = install.Start();
  HWND window = AboutWindow();
  ASSERT_NE(window, nullptr);
  RECT before{};
  GetWindowRect(window, &before);
  // A drag from the background moves the window and leaves it open.
  MoveCursor(At(window, 400, 305));
  MouseButtons({MOUSEEVENTF_LEFTDOWN});
  WaitUntil([] { return false; }, 300ms);
  for (int step = 1; step <= 6; ++step) {
    SetCursorPos(before.left + 400 - 10 * step, before.top + 305 - 8 * step);
    WaitUntil([] { return false; }, 80ms);
  }
  MouseButtons({MOUSEEVENTF_LEFTUP});
  RECT after{};
  EXPECT_TRUE(WaitUntil([&] {
    GetWindowRect(window, &after);
    return after.left != before.left;
  }, 3s));
  EXPECT_EQ(after.left, before.left - 60);
  EXPECT_EQ(after.top, before.top - 48);
  WaitUntil([] { return false; }, 500ms);
  EXPECT_TRUE(process->Running());
  // A click on a text (the product name) closes it.
  ClickAt(At(window, 132, 170));
  EXPECT_EQ(process->WaitForExit(10s), 0u);
}

TEST(AboutDesktop, TheStartButtonsAboutCommandStartsIt) {
  namespace start = startmenu::desktop_test;
  start::Desktop desktop(L"");
  desktop.StartMenuvo();
  ASSERT_NE(start::Button(), nullptr);
  // The command id the Start button's context menu sends for its About item.
  PostMessageW(start::Button(), WM_COMMAND, startmenu::kCmdAbout, 0);
  ASSERT_TRUE(WaitUntil([] { return AboutWindow() != nullptr; }, 15s));
  DWORD processId = 0;
  GetWindowThreadProcessId(AboutWindow(), &processId);
  win::UniqueHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, processId));
  wchar_t path[MAX_PATH] = {};
  DWORD size = MAX_PATH;
  ASSERT_TRUE(QueryFullProcessImageNameW(process.Get(), 0, path, &size));
  EXPECT_TRUE(text::EqualsNoCase(win::ExtractFileName(path), L"Menuvo_About.exe")) << path;
  PostMessageW(AboutWindow(), WM_CLOSE, 0, 0);
  EXPECT_EQ(WaitForSingleObject(process.Get(), 10000), WAIT_OBJECT_0);
}

}  // namespace
}  // namespace menuvo::about
