// TaskbarDouble.exe on the virtual desktop: its place at each edge, its band, the heartbeat
// answer and the Windows-key hand-over.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/protocol/messages.h"
#include "common/protocol/names.h"
#include "common/win/files.h"
#include "desktop_support.h"

namespace menuvo::companions::desktop_test {
namespace {

std::wstring TaskbarExe() { return win::GetEnv(L"MENUVO_DIST") + L"\\TaskbarDouble.exe"; }

// Wine keeps a hidden taskbar of its own: take the visible one of the started process.
HWND FindBarOf(DWORD processId) {
  // The lambda must have no captures to convert to a WNDENUMPROC, so the pid and the result travel
  // through lParam in this struct.
  struct Search {
    DWORD pid;
    HWND found;
  } search{processId, nullptr};
  EnumWindows(
      [](HWND w, LPARAM lp) -> BOOL {
        auto* s = reinterpret_cast<Search*>(lp);
        wchar_t cls[64];
        DWORD pid = 0;
        GetWindowThreadProcessId(w, &pid);
        RECT r;
        // Needs the same process, the Shell_TrayWnd class, visibility and a nonzero width. The
        // first match returns FALSE, which stops the enumeration.
        if (pid == s->pid && GetClassNameW(w, cls, 64) && std::wstring(cls) == L"Shell_TrayWnd" &&
            IsWindowVisible(w) && GetWindowRect(w, &r) && r.right > r.left) {
          s->found = w;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Owns the started process. bar and band stay nullptr when the search timed out.
struct StartedBar {
  std::unique_ptr<Process> process;
  HWND bar = nullptr;
  HWND band = nullptr;
};

StartedBar StartBar(const std::wstring& args) {
  StartedBar started;
  started.process = std::make_unique<Process>(TaskbarExe(), args);
  WaitUntil([&] { return (started.bar = FindBarOf(started.process->Id())) != nullptr; });
  // Looked up only once the bar is found, among that bar's child windows.
  if (started.bar) started.band = FindWindowExW(started.bar, nullptr, L"ReBarWindow32", nullptr);
  return started;
}

TEST(TaskbarDouble, SitsAtEachEdgeWithItsBand) {
  const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  struct Case {
    const wchar_t* args;
    RECT bar;
    bool horizontal;
  };
  // With --autohide the 40-pixel bar is pushed down until 2 pixels show. That gives a top of h-2
  // and a bottom of h-2+40 = h+38.
  const Case cases[] = {
      {L"--edge bottom --size 36", {0, h - 36, w, h}, true},
      {L"--edge top --size 30", {0, 0, w, 30}, true},
      {L"--edge left --size 60", {0, 0, 60, h}, false},
      {L"--edge right --size 48", {w - 48, 0, w, h}, false},
      {L"--edge bottom --size 40 --autohide", {0, h - 2, w, h + 38}, true},
  };
  for (const Case& c : cases) {
    // Labels every failure inside the loop with the arguments of its case.
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.args)));
    StartedBar started = StartBar(c.args);
    ASSERT_NE(started.bar, nullptr);
    RECT bar;
    GetWindowRect(started.bar, &bar);
    EXPECT_EQ(bar.left, c.bar.left);
    EXPECT_EQ(bar.top, c.bar.top);
    EXPECT_EQ(bar.right, c.bar.right);
    EXPECT_EQ(bar.bottom, c.bar.bottom);
    ASSERT_NE(started.band, nullptr);
    RECT band;
    GetWindowRect(started.band, &band);
    EXPECT_TRUE(IsWindowVisible(started.band));
    // The band fills the bar across its thickness and starts at its near end.
    if (c.horizontal) {
      EXPECT_EQ(band.top, bar.top);
      EXPECT_EQ(band.bottom, bar.bottom);
      EXPECT_EQ(band.left, bar.left);
      EXPECT_LT(band.right, bar.right);
    } else {
      EXPECT_EQ(band.left, bar.left);
      EXPECT_EQ(band.right, bar.right);
      EXPECT_EQ(band.top, bar.top);
      EXPECT_LT(band.bottom, bar.bottom);
    }
    // Without --start-button the bar has no Start child.
    EXPECT_EQ(FindWindowExW(started.bar, nullptr, L"Start", nullptr), nullptr);
  }
}

TEST(TaskbarDouble, RightToLeftAndOwnStartButton) {
  StartedBar started = StartBar(L"--edge bottom --size 40 --rtl --start-button");
  ASSERT_NE(started.bar, nullptr);
  EXPECT_TRUE(GetWindowLongW(started.bar, GWL_EXSTYLE) & WS_EX_LAYOUTRTL);
  HWND start = FindWindowExW(started.bar, nullptr, L"Start", nullptr);
  ASSERT_NE(start, nullptr);
  RECT bar, button, band;
  GetWindowRect(started.bar, &bar);
  GetWindowRect(start, &button);
  GetWindowRect(started.band, &band);
  // Mirrored: the Start button is at the right end and the band runs left of it.
  EXPECT_EQ(button.right, bar.right);
  // The bar's own Start button is 48 pixels wide.
  EXPECT_EQ(button.right - button.left, 48);
  // The band ends exactly where the button begins, with no gap.
  EXPECT_EQ(band.right, button.left);
}

TEST(TaskbarDouble, AnswersTheHeartbeatUnlessToldNotTo) {
  // One log serves both runs. The answered line and the ignored line are checked together at the
  // end.
  const std::wstring log = UseFreshCompanionLog(L"taskbar_heartbeat");
  for (const bool answering : {true, false}) {
    SCOPED_TRACE(answering ? "answering" : "--no-heartbeat");
    StartedBar started = StartBar(answering ? L"--edge bottom" : L"--edge bottom --no-heartbeat");
    ASSERT_NE(started.band, nullptr);
    Listener menu(protocol::kMenuWindowClass, protocol::kMenuWindowCaption,
                  protocol::kMsgHeartbeat);
    // lParam 7 is echoed into the log line, which shows this heartbeat was the one logged.
    PostMessageW(started.band, protocol::kMsgHeartbeat, 0, 7);
    // The value 99 is a sentinel, so the zero checks below only pass if the answer overwrote it.
    WPARAM wp = 99;
    LPARAM lp = 99;
    // The silent case waits only 2 seconds, because a false result always takes the whole limit.
    const auto limit = answering ? std::chrono::seconds(5) : std::chrono::seconds(2);
    EXPECT_EQ(menu.Receive(limit, &wp, &lp), answering);
    if (answering) {
      EXPECT_EQ(wp, 0u);
      EXPECT_EQ(lp, 0);
    }
  }
  const std::string text = ReadLog(log);
  EXPECT_NE(text.find("TaskbarDouble: heartbeat 7 answered"), std::string::npos) << text;
  EXPECT_NE(text.find("TaskbarDouble: heartbeat 7 ignored"), std::string::npos) << text;
}

TEST(TaskbarDouble, RecordsBandAndTaskbarNotices) {
  const std::wstring log = UseFreshCompanionLog(L"taskbar_notices");
  StartedBar started = StartBar(L"--edge top");
  ASSERT_NE(started.band, nullptr);
  // SendMessageW returns after the handler has run, so the log can be read straight away without
  // polling.
  SendMessageW(started.band, protocol::kMsgRoomForButton, 1, 0);
  SendMessageW(started.band, protocol::kMsgBandNotice, 0, protocol::kBandMenuHidden);
  SendMessageW(started.bar, WM_NULL, 0, protocol::kTaskbarGoingAway);
  SendMessageW(started.bar, WM_NULL, 0, 0);  // an ordinary ping is not a notice
  const std::string text = ReadLog(log);
  EXPECT_NE(text.find("TaskbarDouble: room 1 0\n"), std::string::npos) << text;
  EXPECT_NE(text.find("TaskbarDouble: notice 0 3\n"), std::string::npos) << text;
  // Equal positions mean "going away" appears at most once, so the WM_NULL with lParam 0 added no
  // line. The next check shows it is there once.
  EXPECT_EQ(text.find("going away"), text.rfind("going away")) << text;
  EXPECT_NE(text.find("TaskbarDouble: going away\n"), std::string::npos) << text;
}

void PressWindowsKey(ULONG_PTR extraInfo) { PressKey(VK_LWIN, extraInfo); }

TEST(TaskbarDouble, HandsTheUsersWindowsKeyToTheStartButton) {
  StartedBar started = StartBar(L"--edge bottom");
  ASSERT_NE(started.bar, nullptr);
  Listener button(protocol::kStartButtonClass, protocol::kStartButtonCaption,
                  protocol::kMsgWindowsKey);
  // The hook is installed right after the windows are made; give it a moment to be in place.
  WaitUntil([] { return false; }, std::chrono::milliseconds(300));
  PressWindowsKey(0);
  WPARAM wp = 99;
  LPARAM lp = 99;
  ASSERT_TRUE(button.Receive(std::chrono::seconds(5), &wp, &lp));
  EXPECT_EQ(wp, 0u);
  EXPECT_EQ(lp, 0);
  // A second message would mean one press was handed over twice.
  EXPECT_FALSE(button.Receive(std::chrono::milliseconds(300))) << "one press, one message";
  // The start menu program's own presses pass untouched.
  PressWindowsKey(protocol::kSyntheticKeyMarker);
  // The marked press must produce no message within a second.
  EXPECT_FALSE(button.Receive(std::chrono::seconds(1)));
}

}  // namespace
}  // namespace menuvo::companions::desktop_test
