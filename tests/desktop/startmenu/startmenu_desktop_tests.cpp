// Menuvo.exe on the virtual desktop with the taskbar double: where the Start button lands,
// how the menu is toggled, the watchdog and the ways the program ends.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/protocol/messages.h"
#include "common/protocol/names.h"
#include "common/shell/shell_logic.h"
#include "common/text/text.h"
#include "common/win/files.h"
#include "startmenu/menu/menu_position.h"
#include "startmenu/shell/taskbar_geometry.h"
#include "tests/desktop/companions/desktop_support.h"
#include "ui/picture.h"

namespace menuvo::startmenu {
namespace {

using namespace std::chrono_literals;
using companions::desktop_test::FreshTempFolder;
using companions::desktop_test::Process;
using companions::desktop_test::ReadLog;
using companions::desktop_test::UseFreshCompanionLog;
using companions::desktop_test::WaitUntil;

std::wstring Dist() { return win::IncludeTrailingBackslash(win::GetEnv(L"MENUVO_DIST")); }

HWND VisibleTaskbar() {
  HWND found = nullptr;
  EnumWindows([](HWND w, LPARAM out) -> BOOL {
    wchar_t cls[64];
    RECT r;
    if (GetClassNameW(w, cls, 64) && std::wstring(cls) == protocol::kTaskbarClass &&
        IsWindowVisible(w) && GetWindowRect(w, &r) && r.right > r.left) {
      *reinterpret_cast<HWND*>(out) = w;
      return FALSE;
    }
    return TRUE;
  }, LPARAM(&found));
  return found;
}
HWND Button() { return FindWindowW(protocol::kStartButtonClass, protocol::kStartButtonCaption); }
HWND Menu() { return FindWindowW(protocol::kMenuWindowClass, protocol::kMenuWindowCaption); }
RECT RectOf(HWND w) {
  RECT r{};
  GetWindowRect(w, &r);
  return r;
}

void Screenshot(const std::wstring& name) {
  WaitUntil([] { return false; }, 500ms);  // let the windows paint first
  const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  ui::Bitmap32 shot(w, h);
  HDC screen = GetDC(nullptr);
  BitBlt(shot.Dc(), 0, 0, w, h, screen, 0, 0, SRCCOPY);
  ReleaseDC(nullptr, screen);
  shot.MakeOpaque();
  const std::wstring folder = win::ExtractFileDir(win::ExcludeTrailingBackslash(Dist())) +
                              L"\\screenshots\\startmenu\\";
  win::ForceDirectories(folder);
  ui::SavePng(shot, folder + name + L".png");
}

// One desktop: a fresh profile folder, the taskbar double and Menuvo.exe.
class Desktop {
 public:
  explicit Desktop(const std::wstring& taskbarArgs) {
    profile_ = FreshTempFolder(L"menuvo_profile");
    SetEnvironmentVariableW(L"USERPROFILE", profile_.c_str());
    log_ = UseFreshCompanionLog(L"menuvo_desktop");
    // The previous test's taskbar must be gone, or the program could find that one.
    EXPECT_TRUE(WaitUntil([] { return VisibleTaskbar() == nullptr; }, 10s));
    taskbar_ = std::make_unique<Process>(Dist() + L"TaskbarDouble.exe", taskbarArgs);
    EXPECT_TRUE(WaitUntil([] { return VisibleTaskbar() != nullptr; }, 10s));
  }
  ~Desktop() {
    menuvo_.reset();
    taskbar_.reset();
    WaitUntil([] { return Button() == nullptr && VisibleTaskbar() == nullptr; }, 10s);
  }
  void StartMenuvo() {
    menuvo_ = std::make_unique<Process>(Dist() + L"Menuvo.exe", L"");
    ASSERT_TRUE(WaitUntil([] { return Button() && IsWindowVisible(Button()); }, 20s));
  }
  bool HeartbeatAnswered() { return Log().find("heartbeat") != std::string::npos &&
                                    Log().find("answered") != std::string::npos; }
  std::string Log() const { return ReadLog(log_); }
  Process* Menuvo() { return menuvo_.get(); }
  const std::wstring& Profile() const { return profile_; }

 private:
  std::wstring profile_, log_;
  std::unique_ptr<Process> taskbar_, menuvo_;
};

struct EdgeCase {
  const char* name;
  const wchar_t* args;
  int edge;
};

class StartButtonOnTaskbar : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(StartButtonOnTaskbar, SitsWherePlacementSaysAndTheMenuOpensBesideIt) {
  const EdgeCase& c = GetParam();
  Desktop desktop(c.args);
  desktop.StartMenuvo();
  HWND taskbar = VisibleTaskbar();
  ASSERT_TRUE(taskbar);
  const RECT bar = RectOf(taskbar);
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  GetMonitorInfoW(MonitorFromWindow(taskbar, MONITOR_DEFAULTTOPRIMARY), &mi);
  const bool rtl = (GetWindowLongW(taskbar, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
  const POINT expected = ButtonPosition({c.edge, rtl, bar, mi.rcMonitor}, {54, 40});
  const RECT button = RectOf(Button());
  EXPECT_EQ(button.left, expected.x) << c.name;
  EXPECT_EQ(button.top, expected.y) << c.name;
  EXPECT_EQ(button.right - button.left, 54);
  EXPECT_EQ(button.bottom - button.top, 40);

  // The band leaves room for the button, as the double reports it was told.
  ASSERT_TRUE(WaitUntil([&] { return desktop.Log().find("room 1 0") != std::string::npos; }, 5s));
  ASSERT_TRUE(WaitUntil([&] { return desktop.HeartbeatAnswered(); }, 5s));

  // A toggle request opens the menu beside the button, a second one closes it.
  PostMessageW(Button(), protocol::kMsgToggleMenu, 0, 0);
  ASSERT_TRUE(WaitUntil([] { return IsWindowVisible(Menu()); }, 5s)) << c.name;
  const RECT menu = RectOf(Menu());
  const menu::MenuPlacement place =
      menu::ComputeMenuPosition(c.edge, rtl, bar, menu.right - menu.left, menu.bottom - menu.top);
  EXPECT_EQ(menu.left, place.topLeft.x) << c.name;
  EXPECT_EQ(menu.top, place.topLeft.y) << c.name;
  std::wstring shotName = L"menu_" + text::Utf8ToWide(c.name);
  for (wchar_t& ch : shotName) if (ch == L' ') ch = L'_';
  Screenshot(shotName);
  PostMessageW(Button(), protocol::kMsgToggleMenu, 0, 0);
  EXPECT_TRUE(WaitUntil([] { return !IsWindowVisible(Menu()); }, 5s)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Edges, StartButtonOnTaskbar,
    ::testing::Values(EdgeCase{"bottom", L"--edge bottom", shell::kEdgeBottom},
                      EdgeCase{"top", L"--edge top", shell::kEdgeTop},
                      EdgeCase{"left", L"--edge left --size 62", shell::kEdgeLeft},
                      EdgeCase{"right", L"--edge right --size 62", shell::kEdgeRight},
                      EdgeCase{"bottom rtl", L"--edge bottom --rtl", shell::kEdgeBottom},
                      EdgeCase{"bottom autohide", L"--edge bottom --autohide",
                               shell::kEdgeBottom}));

TEST(StartButton, ClickTogglesTheMenuAndSecondCopyToo) {
  Desktop desktop(L"--edge bottom");
  desktop.StartMenuvo();
  ASSERT_TRUE(WaitUntil([&] { return desktop.HeartbeatAnswered(); }, 5s));
  const RECT b = RectOf(Button());
  SetCursorPos(b.left + 27, b.top + 20);
  WaitUntil([] { return false; }, 300ms);
  INPUT click[2] = {};
  click[0].type = click[1].type = INPUT_MOUSE;
  click[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  click[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, click, sizeof(INPUT));
  ASSERT_TRUE(WaitUntil([] { return IsWindowVisible(Menu()); }, 5s));
  Screenshot(L"click_opened");
  // A second copy ends at once and makes the running one toggle its menu.
  Process second(Dist() + L"Menuvo.exe", L"");
  EXPECT_TRUE(WaitUntil([&] { return !second.Running(); }, 10s));
  EXPECT_TRUE(WaitUntil([] { return !IsWindowVisible(Menu()); }, 5s));
  EXPECT_TRUE(desktop.Menuvo()->Running());
}

TEST(Watchdog, WithoutAnswersNothingOpensAndTheTaskbarIsGivenBack) {
  Desktop desktop(L"--edge bottom --no-heartbeat");
  desktop.StartMenuvo();
  PostMessageW(Button(), protocol::kMsgToggleMenu, 0, 0);
  WaitUntil([] { return false; }, 1500ms);
  EXPECT_FALSE(IsWindowVisible(Menu())) << "no toggling before the hook answered";
  // Ten unanswered seconds: the band is given back and the checker restarts the companions.
  EXPECT_TRUE(WaitUntil([&] { return desktop.Log().find("room 0 0") != std::string::npos; }, 15s))
      << desktop.Log();
  EXPECT_TRUE(WaitUntil([&] { return desktop.Log().find("Probik: /Restart") != std::string::npos ||
                                     desktop.Log().find("taskbar restarted") != std::string::npos; },
                        5s))
      << desktop.Log();
  EXPECT_TRUE(desktop.Menuvo()->Running()) << "the program keeps running";
  // The checker started a taskbar of its own; it belongs to this scenario and goes with it.
  WaitUntil([] { return false; }, 1s);
  DWORD pid = 0;
  if (HWND restarted = VisibleTaskbar()) GetWindowThreadProcessId(restarted, &pid);
  win::UniqueHandle process(pid ? OpenProcess(PROCESS_TERMINATE, FALSE, pid) : nullptr);
  if (process) TerminateProcess(process.Get(), 0);
}

TEST(Ending, ExitMessageRestoresTheTaskbarAndEnds) {
  Desktop desktop(L"--edge bottom");
  desktop.StartMenuvo();
  PostMessageW(Button(), protocol::kMsgExitFromButton, 0, 0);
  EXPECT_TRUE(WaitUntil([&] { return !desktop.Menuvo()->Running(); }, 10s));
  EXPECT_TRUE(win::FileExists(desktop.Profile() + L"AppData\\LocalLow\\ChangeTaskbarRect"));
  // The notices were posted: the double logs them when it gets to them.
  EXPECT_TRUE(WaitUntil([&] {
    const std::string log = desktop.Log();
    return log.find("room 0 0") != std::string::npos && log.find("going away") != std::string::npos;
  }, 5s)) << desktop.Log();
}

TEST(Ending, EndOfSessionEndsWithCodeZero) {
  for (auto target : {&Button, &Menu}) {
    Desktop desktop(L"--edge bottom");
    desktop.StartMenuvo();
    DWORD pid = 0;
    GetWindowThreadProcessId(target(), &pid);
    win::UniqueHandle process(OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, pid));
    ASSERT_TRUE(process);
    DWORD_PTR result = 0;
    SendMessageTimeoutW(target(), WM_QUERYENDSESSION, 0, 0, SMTO_ABORTIFHUNG, 3000, &result);
    ASSERT_EQ(WaitForSingleObject(process.Get(), 10000), WAIT_OBJECT_0);
    DWORD code = 1;
    GetExitCodeProcess(process.Get(), &code);
    EXPECT_EQ(code, 0u);
  }
}

}  // namespace
}  // namespace menuvo::startmenu
