// The seasonal reminder on the virtual desktop: the real Festivo.exe in a folder of its own,
// reporting to a statistics service on the loopback address, its links opened through the
// shell's handler for web addresses (pointed at a stand-in program that logs them).
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "common/text/text.h"
#include "common/win/files.h"
#include "common/win/registry.h"
#include "reminder/reminder_form.h"
#include "reminder/shown_once.h"
#include "tests/desktop/companions/desktop_support.h"
#include "tests/reminder/loopback_http_server.h"

namespace menuvo::reminder {
namespace {

using namespace std::chrono_literals;
using companions::desktop_test::ClickAt;
using companions::desktop_test::FreshTempFolder;
using companions::desktop_test::Process;
using companions::desktop_test::ReadLog;
using companions::desktop_test::SaveScreenshot;
using companions::desktop_test::UseFreshCompanionLog;
using companions::desktop_test::WaitUntil;
using test::LoopbackHttpServer;

std::wstring Dist() { return win::IncludeTrailingBackslash(win::GetEnv(L"MENUVO_DIST")); }

// The shown window (it exists hidden for a moment before it is placed and shown).
HWND ReminderWindow() {
  HWND window = FindWindowW(kReminderClass, nullptr);
  return window && IsWindowVisible(window) ? window : nullptr;
}

RECT RectOf(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

RECT WorkArea() {
  RECT area{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  return area;
}

std::wstring StorePath() { return SharedStoreFolder() + kStoreFileName; }

// Web addresses opened through the shell reach the stand-in program for the test's length.
class WebLinkHandler {
 public:
  WebLinkHandler() {
    key_ = win::RegKey::Create(HKEY_CLASSES_ROOT, L"http\\shell\\open\\command");
    previous_ = key_.ReadString(L"");
    const std::wstring fake = win::ExeFolder() + L"companion_fake_program.exe";
    EXPECT_TRUE(key_.WriteString(L"", L"\"" + fake + L"\" \"%1\""));
  }
  ~WebLinkHandler() {
    if (previous_) key_.WriteString(L"", *previous_);
  }

 private:
  win::RegKey key_;
  std::optional<std::wstring> previous_;
};

// A folder holding a copy of the program, its settings (the loopback service, links of the
// test) and the language files.
class ReminderInstall {
 public:
  explicit ReminderInstall(const std::wstring& statisticsHost) {
    folder_ = FreshTempFolder(L"festivo_desktop");
    log_ = UseFreshCompanionLog(L"festivo_links");
    EXPECT_TRUE(CopyFileW((Dist() + L"Festivo.exe").c_str(), Exe().c_str(), FALSE));
    win::ForceDirectories(folder_ + L"Language");
    CopyFileW((Dist() + L"Language\\English.lng").c_str(), (folder_ + L"Language\\English.lng").c_str(), FALSE);
    std::string settings = "[Festivo]\r\nStatisticsHost=" + text::WideToUtf8(statisticsHost) + "\r\n";
    for (const char* code : {"kv", "lr", "mw", "pz", "tq"}) {
      settings += std::string("ChristmasLink_") + code + "=http://links.test/" + code + "/christmas\r\n";
      settings += std::string("NewYearLink_") + code + "=http://links.test/" + code + "/newyear\r\n";
    }
    EXPECT_TRUE(win::WriteFileAtomic(folder_ + L"Festivo.ini", settings));
    DeleteFileW(StorePath().c_str());
  }
  ~ReminderInstall() {
    if (HWND w = ReminderWindow()) PostMessageW(w, WM_CLOSE, 0, 0);
  }
  std::wstring Exe() const { return folder_ + L"Festivo.exe"; }
  std::unique_ptr<Process> Start(const std::wstring& args, const wchar_t* today = L"2026-12-24") {
    SetEnvironmentVariableW(L"MENUVO_TEST_TODAY", today);
    return std::make_unique<Process>(Exe(), args);
  }
  std::string OpenedLinks() const { return ReadLog(log_); }

 private:
  std::wstring folder_, log_;
};

// Waits for the window and follows its slide-in; the heights seen on the way, last the final one.
std::vector<int> FollowSlideIn(HWND& window) {
  std::vector<int> heights;
  if (!WaitUntil([&] { return (window = ReminderWindow()) != nullptr; }, 15s)) return heights;
  WaitUntil([&] {
    const RECT r = RectOf(window);
    if (heights.empty() || heights.back() != r.bottom - r.top) heights.push_back(r.bottom - r.top);
    return r.bottom - r.top >= kWindowHeight;
  }, 10s);
  return heights;
}

POINT At(HWND window, int x, int y) {
  const RECT r = RectOf(window);
  return {r.left + x, r.top + y};
}

TEST(ReminderDesktop, WithoutAKnownSwitchItEndsAtOnceAndWritesNothing) {
  ReminderInstall install(L"http://127.0.0.1:1");
  for (const wchar_t* args : {L"", L"/ShowXX", L"ShowMW", L"/Show"}) {
    auto process = install.Start(args);
    EXPECT_EQ(process->WaitForExit(10s), 0u) << args;
    EXPECT_EQ(ReminderWindow(), nullptr);
  }
  EXPECT_FALSE(win::FileExists(StorePath()));
}

TEST(ReminderDesktop, EveryProductShowsSlidesInAndReportsItsClose) {
  WebLinkHandler links;
  const wchar_t* switches[] = {L"/ShowKV", L"/ShowLR", L"/ShowMW", L"/showpz", L"/ShowTQ"};
  const char* codes[] = {"kv", "lr", "mw", "pz", "tq"};
  for (int product = 0; product < 5; ++product) {
    SCOPED_TRACE(::testing::Message() << "switch " << switches[product]);
    LoopbackHttpServer server;
    ReminderInstall install(server.Url());
    auto process = install.Start(switches[product]);
    HWND window = nullptr;
    const std::vector<int> heights = FollowSlideIn(window);
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(heights.empty());
    EXPECT_EQ(heights.back(), kWindowHeight);
    const RECT r = RectOf(window), work = WorkArea();
    EXPECT_EQ(r.right, work.right - 1);
    EXPECT_EQ(r.bottom, work.bottom);
    EXPECT_EQ(r.right - r.left, kWindowWidth);
    if (product == 0) {
      // It rose in steps, and it has rounded corners and no taskbar button.
      EXPECT_GT(heights.size(), 2u);
      EXPECT_TRUE(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
      HRGN region = CreateRectRgn(0, 0, 0, 0);
      EXPECT_EQ(GetWindowRgn(window, region), COMPLEXREGION);
      EXPECT_FALSE(PtInRegion(region, 0, 0));
      EXPECT_TRUE(PtInRegion(region, 184, 224));
      DeleteObject(region);
      SaveScreenshot(L"reminder", L"reminder_christmas");
    }
    ClickAt(At(window, 352, 14));
    EXPECT_EQ(process->WaitForExit(15s), 0u);
    const std::string code = codes[product];
    ASSERT_TRUE(server.WaitForRequests(1, 5000));
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].target, "/universal_multi_app.php?action=insert");
    EXPECT_EQ(requests[0].contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(requests[0].body, "app=" + code + "&run=1&close=1&link=0");
    // The close button opens the visible (Christmas) picture's page.
    EXPECT_TRUE(WaitUntil([&] { return install.OpenedLinks().find("links.test/" + code + "/christmas") !=
                                       std::string::npos; }, 10s))
        << install.OpenedLinks();
  }
}

// A left click at a point of the window's client area, delivered in the window's own
// coordinates so a window that is still moving gets it where it was meant.
void ClickInWindow(HWND window, int x, int y) {
  const LPARAM at = MAKELPARAM(x, y);
  PostMessageW(window, WM_MOUSEMOVE, 0, at);
  PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageW(window, WM_LBUTTONUP, 0, at);
}

TEST(ReminderDesktop, ACloseBeforeTheWindowIsUpIsIgnoredThenTheTopStripDragsIt) {
  WebLinkHandler links;
  LoopbackHttpServer server;
  ReminderInstall install(server.Url());
  auto process = install.Start(L"/ShowMW");
  HWND window = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (window = ReminderWindow()) != nullptr; }, 15s));
  // Clicked on the close button while the window is still rising.
  bool clickedEarly = false;
  WaitUntil([&] {
    const RECT r = RectOf(window);
    if (r.bottom - r.top >= 24 && r.bottom - r.top < kWindowHeight) {
      ClickInWindow(window, 352, 14);
      clickedEarly = true;
    }
    return clickedEarly || r.bottom - r.top >= kWindowHeight;
  }, 10s);
  ASSERT_TRUE(clickedEarly) << "the window rose too fast to click during the slide-in";
  EXPECT_TRUE(WaitUntil([&] { return RectOf(window).bottom - RectOf(window).top == kWindowHeight; }, 10s));
  WaitUntil([] { return false; }, 500ms);
  EXPECT_TRUE(process->Running());
  EXPECT_TRUE(server.Requests().empty());
  // Once up, the top strip drags the window.
  const RECT before = RectOf(window);
  companions::desktop_test::MoveCursor(At(window, 120, 24));
  companions::desktop_test::MouseButtons({MOUSEEVENTF_LEFTDOWN});
  WaitUntil([] { return false; }, 300ms);
  for (int step = 1; step <= 6; ++step) {
    SetCursorPos(before.left + 120 - 10 * step, before.top + 24 - 8 * step);
    WaitUntil([] { return false; }, 80ms);
  }
  companions::desktop_test::MouseButtons({MOUSEEVENTF_LEFTUP});
  EXPECT_TRUE(WaitUntil([&] { return RectOf(window).left == before.left - 60; }, 3s));
  EXPECT_EQ(RectOf(window).top, before.top - 48);
  EXPECT_TRUE(process->Running());
  // The same click once the window is up closes it (an injected click is now and then lost
  // under Wine in long runs: one that changed nothing is repeated once).
  ClickInWindow(window, 352, 14);
  if (process->WaitForExit(5s) != 0u && process->Running()) ClickInWindow(window, 352, 14);
  EXPECT_EQ(process->WaitForExit(15s), 0u);
  ASSERT_TRUE(server.WaitForRequests(1, 5000));
  EXPECT_EQ(server.Requests()[0].body, "app=mw&run=1&close=1&link=0");
}

TEST(ReminderDesktop, ShownOnceAcrossProducts) {
  ReminderInstall install(L"http://127.0.0.1:1");
  // This product's flag, left by an earlier run.
  ASSERT_TRUE(win::ForceDirectories(SharedStoreFolder()));
  ASSERT_TRUE(win::WriteFileAtomic(StorePath(), "[Qelv7]\r\nFlag=1\r\n"));
  auto again = install.Start(L"/ShowKV");
  EXPECT_EQ(again->WaitForExit(10s), 0u);
  EXPECT_EQ(ReminderWindow(), nullptr);
  // Another product's reminder has shown: its own section carries the flag.
  const std::string other = "[Qelv5]\r\nFlag=1\r\n";
  ASSERT_TRUE(win::WriteFileAtomic(StorePath(), other));
  auto quiet = install.Start(L"/ShowMW");
  EXPECT_EQ(quiet->WaitForExit(10s), 0u);
  EXPECT_EQ(ReminderWindow(), nullptr);
  EXPECT_EQ(win::ReadFileBytes(StorePath()).value_or(""), other);
}

TEST(ReminderDesktop, TheDateChoosesThePictureAndAClickOnItOpensItsPage) {
  WebLinkHandler links;
  struct Case {
    const wchar_t* today;
    const char* page;
    const wchar_t* screenshot;
  } cases[] = {{L"2027-01-12", "links.test/mw/christmas", nullptr},
               {L"2027-01-13", "links.test/mw/newyear", L"reminder_new_year"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "today " << c.today);
    LoopbackHttpServer server;
    ReminderInstall install(server.Url());
    auto process = install.Start(L"/ShowMW", c.today);
    HWND window = nullptr;
    ASSERT_EQ(FollowSlideIn(window).back(), kWindowHeight);
    if (c.screenshot) SaveScreenshot(L"reminder", c.screenshot);
    ClickAt(At(window, 184, 260));
    EXPECT_EQ(process->WaitForExit(15s), 0u);
    ASSERT_TRUE(server.WaitForRequests(1, 5000));
    EXPECT_EQ(server.Requests()[0].body, "app=mw&run=1&close=0&link=1");
    EXPECT_TRUE(WaitUntil([&] { return install.OpenedLinks().find(c.page) != std::string::npos; }, 10s))
        << install.OpenedLinks();
  }
}

TEST(ReminderDesktop, AFailedPostIsRetriedAsTheRawBodyAndADeadServiceStillLetsItEnd) {
  WebLinkHandler links;
  {
    LoopbackHttpServer server({500});
    ReminderInstall install(server.Url());
    auto process = install.Start(L"/ShowLR");
    HWND window = nullptr;
    ASSERT_EQ(FollowSlideIn(window).back(), kWindowHeight);
    ClickAt(At(window, 352, 14));
    EXPECT_EQ(process->WaitForExit(15s), 0u);
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    for (const auto& request : requests) {
      EXPECT_EQ(request.body, "app=lr&run=1&close=1&link=0");
      EXPECT_EQ(request.contentType, "application/x-www-form-urlencoded");
    }
  }
  // Nothing listens at the statistics address: the program ends all the same.
  ReminderInstall install(L"http://127.0.0.1:1");
  auto process = install.Start(L"/ShowMW");
  HWND window = nullptr;
  ASSERT_EQ(FollowSlideIn(window).back(), kWindowHeight);
  ClickAt(At(window, 352, 14));
  EXPECT_EQ(process->WaitForExit(25s), 0u);
}

}  // namespace
}  // namespace menuvo::reminder
