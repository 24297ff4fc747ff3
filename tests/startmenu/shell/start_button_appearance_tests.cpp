// When the live Start button shows itself: only once start-up's wait for the shell is over,
// and only on a taskbar it can sit on.
#include <gtest/gtest.h>

#include "common/protocol/names.h"
#include "common/shell/shell_logic.h"
#include "common/shell/system_queries.h"
#include "startmenu/shell/app_context.h"
#include "startmenu/shell/companions.h"
#include "startmenu/shell/start_button.h"
#include "startmenu/shell/taskbar_control.h"
#include "startmenu/shell/taskbar_geometry.h"
#include "tests/startmenu/shell/scratch_folder.h"

namespace menuvo::startmenu {
namespace {

// A taskbar of this process along the bottom of the screen (no band, no hook).
class OwnTaskbar {
 public:
  OwnTaskbar() {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = protocol::kTaskbarClass;
    RegisterClassExW(&wc);
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    window_ = CreateWindowExW(WS_EX_TOOLWINDOW, protocol::kTaskbarClass, L"", WS_POPUP | WS_VISIBLE, 0,
                              h - 40, w, 40, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  }
  ~OwnTaskbar() { DestroyWindow(window_); }
  HWND Handle() const { return window_; }

 private:
  HWND window_ = nullptr;
};

void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

TEST(StartButtonAppearance, TheHeartbeatAnswerDuringTheWaitDoesNotShowIt) {
  OwnTaskbar taskbar;
  ASSERT_EQ(FindTaskbar().taskbar, taskbar.Handle());
  AppContext app;
  app.exeFolder = test::ScratchFolder(L"start_button_appearance");
  StartButton button(app);
  app.button = &button;

  // The start screen is still in front: the shell hook answers its first heartbeat.
  OnHeartbeatAnswer(app, 0);
  Pump();
  EXPECT_TRUE(app.watchdog.HookReady());
  EXPECT_FALSE(IsWindowVisible(button.Handle())) << "shown over the start screen during the wait";

  // The wait is over: room is made and the button sits where placement says.
  app.shellWaitOver = true;
  MakeRoomOnTaskbar(app);
  ASSERT_TRUE(IsWindowVisible(button.Handle()));
  RECT bar{}, r{};
  GetWindowRect(taskbar.Handle(), &bar);
  GetWindowRect(button.Handle(), &r);
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  GetMonitorInfoW(MonitorFromWindow(taskbar.Handle(), MONITOR_DEFAULTTONEAREST), &mi);
  const POINT expected = ButtonPosition({shell::GetTaskbarEdge(), false, bar, mi.rcMonitor},
                                        {kButtonWidth, kButtonHeight});
  EXPECT_EQ(r.left, expected.x);
  EXPECT_EQ(r.top, expected.y);
  app.button = nullptr;
}

TEST(StartButtonAppearance, WithoutATaskbarAfterTheWaitItStaysHiddenUntilOneAnswers) {
  // Only Wine's own hidden, empty "Shell_TrayWnd" is there (on Windows: none yet).
  ASSERT_FALSE(IsUsableTaskbar(FindTaskbar().taskbar));
  AppContext app;
  app.exeFolder = test::ScratchFolder(L"start_button_no_taskbar");
  StartButton button(app);
  app.button = &button;
  app.shellWaitOver = true;
  MakeRoomOnTaskbar(app);
  Pump();
  EXPECT_FALSE(IsWindowVisible(button.Handle())) << "shown with no taskbar to sit on";

  // A first answer while there is still no taskbar to sit on changes nothing...
  OnHeartbeatAnswer(app, 0);
  EXPECT_FALSE(IsWindowVisible(button.Handle()));
  // ...and once there is one, the next answer shows the button on it.
  OwnTaskbar taskbar;
  OnHeartbeatAnswer(app, 0);
  EXPECT_TRUE(IsWindowVisible(button.Handle()));
  app.button = nullptr;
}

TEST(StartButtonAppearance, AQuitArrivingWhileRoomIsMadeEndsTheProgramInstead) {
  // The exit message can be handled inside the short pump that lets the band's move land;
  // its quit must reach the main loop, and the button must not come back on the taskbar.
  OwnTaskbar taskbar;
  AppContext app;
  app.exeFolder = test::ScratchFolder(L"start_button_quit_while_placing");
  StartButton button(app);
  app.button = &button;
  app.shellWaitOver = true;
  PostQuitMessage(7);
  MakeRoomOnTaskbar(app);
  EXPECT_FALSE(IsWindowVisible(button.Handle())) << "placed again after the quit";
  MSG msg{};
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the quit was lost";
  EXPECT_EQ(msg.wParam, 7u);
  app.button = nullptr;
}

}  // namespace
}  // namespace menuvo::startmenu
