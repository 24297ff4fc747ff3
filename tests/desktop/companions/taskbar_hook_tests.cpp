// The real hook program (Kelvra.exe /hook), its hook component (TaskbarHook.dll) and
// Probik.exe with the taskbar stand-in in its plain mode: a taskbar that answers nothing,
// lays its band out again on each layout pass and opens its start screen on the Windows
// key, as the shell's does. The start menu program's windows are played by listeners here.
#include <windows.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "common/messaging/pellum_client.h"
#include "common/protocol/messages.h"
#include "common/protocol/names.h"
#include "common/win/files.h"
#include "desktop_support.h"

namespace menuvo::companions::desktop_test {
namespace {

using namespace std::chrono_literals;
using test_input::PressChord;

constexpr wchar_t kBarArgs[] = L"--plain --edge bottom";

std::wstring Dist() { return win::GetEnv(L"MENUVO_DIST") + L"\\"; }

bool Contains(const std::wstring& log, const std::string& text) {
  return ReadLog(log).find(text) != std::string::npos;
}
size_t Count(const std::wstring& log, const std::string& text) {
  const std::string all = ReadLog(log);
  size_t n = 0;
  for (size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1)) ++n;
  return n;
}

void PressWindowsKey(ULONG_PTR extraInfo = 0) { PressKey(VK_LWIN, extraInfo); }

RECT BandInBar(HWND bar, HWND band) {
  RECT r{};
  GetWindowRect(band, &r);
  MapWindowPoints(nullptr, bar, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

class TaskbarHookTest : public testing::Test {
 protected:
  void SetUp() override {
    log_ = UseFreshCompanionLog(L"taskbar_hook");
    StartBar();
  }

  void StartBar(const std::wstring& args = kBarArgs) {
    bar_ = nullptr;
    barProcess_ = std::make_unique<Process>(Dist() + L"TaskbarDouble.exe", args, &job_);
    const std::wstring caption = L"TaskbarDouble " + args;
    // Shown once its band is in place.
    ASSERT_TRUE(WaitUntil([&] {
      bar_ = FindWindowW(L"Shell_TrayWnd", caption.c_str());
      band_ = bar_ ? FindWindowExW(bar_, nullptr, L"ReBarWindow32", nullptr) : nullptr;
      return band_ && IsWindowVisible(bar_);
    }));
  }
  void StartHookProgram() {
    const size_t before = Count(log_, "Kelvra: hooked");
    kelvra_ = std::make_unique<Process>(Dist() + L"Kelvra.exe", L"/hook", &job_);
    ASSERT_TRUE(WaitUntil([&] { return Count(log_, "Kelvra: hooked") > before; }))
        << ReadLog(log_);
  }
  // A layout pass of the taskbar: it gets a new size (and a moment to lay its band out).
  void LayOutAt(int width, int height) {
    const size_t before = Count(log_, "TaskbarDouble: layout");
    const int h = GetSystemMetrics(SM_CYSCREEN);
    SetWindowPos(bar_, nullptr, 0, h - height, width, height, SWP_NOACTIVATE | SWP_NOZORDER);
    EXPECT_TRUE(WaitUntil([&] { return Count(log_, "TaskbarDouble: layout") > before; }));
  }
  // What MakeRoomOnTaskbar does: the band moves aside, then the band hears of it.
  void MakeRoom() {
    RECT band = BandInBar(bar_, band_);
    SetWindowPos(band_, nullptr, 54, 0, band.right - 54, band.bottom - band.top,
                 SWP_NOACTIVATE | SWP_NOZORDER);
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(band_, protocol::kMsgRoomForButton, 1, 0, SMTO_ABORTIFHUNG, 2000, &ignored);
  }

  std::wstring log_;
  ProcessJob job_;
  std::unique_ptr<Process> barProcess_;
  std::unique_ptr<Process> kelvra_;
  HWND bar_ = nullptr;
  HWND band_ = nullptr;
  std::unique_ptr<Listener> menu_ = std::make_unique<Listener>(
      protocol::kMenuWindowClass, protocol::kMenuWindowCaption, protocol::kMsgHeartbeat);
  Listener button_{protocol::kStartButtonClass, protocol::kStartButtonCaption,
                   protocol::kMsgWindowsKey};
};

TEST_F(TaskbarHookTest, HeartbeatIsAnsweredOnlyOnceTheHookIsIn) {
  PostMessageW(band_, protocol::kMsgHeartbeat, 0, 5);
  EXPECT_FALSE(menu_->Receive(1500ms)) << "the plain taskbar answers nothing";
  StartHookProgram();
  PostMessageW(band_, protocol::kMsgHeartbeat, 0, 7);
  WPARAM wp = 99;
  LPARAM lp = 99;
  ASSERT_TRUE(menu_->Receive(5s, &wp, &lp));
  EXPECT_EQ(wp, 0u);
  EXPECT_EQ(lp, 0);
  EXPECT_TRUE(Contains(log_, "Kelvra: hooked\n")) << ReadLog(log_);
}

TEST_F(TaskbarHookTest, HookProgramTellsTheMenuWindowThatItRuns) {
  menu_.reset();  // one window of that identity at a time
  menu_ = std::make_unique<Listener>(protocol::kMenuWindowClass, protocol::kMenuWindowCaption,
                                     protocol::kMsgHookProgramAlive);
  StartHookProgram();
  EXPECT_TRUE(menu_->Receive(3s));
  EXPECT_TRUE(menu_->Receive(8s)) << "again while it runs";
}

TEST_F(TaskbarHookTest, BandKeepsItsRoomThroughLayoutPassesUntilGivenBack) {
  const int w = GetSystemMetrics(SM_CXSCREEN);
  StartHookProgram();
  MakeRoom();
  ASSERT_EQ(BandInBar(bar_, band_).left, 54);
  const std::pair<int, int> passes[] = {{w, 48}, {w - 200, 48}, {w, 40}};
  for (const auto& [width, height] : passes) {
    LayOutAt(width, height);
    const RECT band = BandInBar(bar_, band_);
    EXPECT_EQ(band.left, 54) << width << "x" << height;
    EXPECT_EQ(band.right, width - 120) << "the far end is the shell's";
    EXPECT_EQ(band.bottom - band.top, height);
  }
  SaveScreenshot(L"taskbar_hook", L"room_kept");
  // Given back: the next layout pass is the shell's own. The notice is posted, so the pass
  // is queued behind it (a move sent from here would overtake it).
  const size_t before = Count(log_, "TaskbarDouble: layout");
  PostMessageW(band_, protocol::kMsgRoomForButton, 0, 0);
  PostMessageW(bar_, WM_SIZE, SIZE_RESTORED, MAKELPARAM(w, 40));
  ASSERT_TRUE(WaitUntil([&] { return Count(log_, "TaskbarDouble: layout") > before; }));
  EXPECT_EQ(BandInBar(bar_, band_).left, 0);
}

TEST_F(TaskbarHookTest, GoingAwayLaysTheTaskbarOutAsTheShellWouldAndStopsTheKeys) {
  StartHookProgram();
  MakeRoom();
  const size_t passes = Count(log_, "TaskbarDouble: layout");
  PostMessageW(bar_, WM_NULL, 0, protocol::kTaskbarGoingAway);
  ASSERT_TRUE(WaitUntil([&] { return Count(log_, "TaskbarDouble: layout") > passes; }));
  EXPECT_EQ(BandInBar(bar_, band_).left, 0);
  PressWindowsKey();
  EXPECT_TRUE(WaitUntil([&] { return Contains(log_, "TaskbarDouble: start screen opened"); }));
  EXPECT_FALSE(button_.Receive(500ms));
}

TEST_F(TaskbarHookTest, TheHookProgramEndsWithTheSessionAndGivesTheTaskbarBack) {
  StartHookProgram();
  MakeRoom();
  HWND host = FindWindowW(L"KelvraHookProgram", L"Kelvra");
  ASSERT_NE(host, nullptr);
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(host, WM_QUERYENDSESSION, 0, 0, SMTO_ABORTIFHUNG, 2000, &ignored);
  EXPECT_TRUE(kelvra_->Running()) << "a question alone ends nothing";
  SendMessageTimeoutW(host, WM_ENDSESSION, TRUE, 0, SMTO_ABORTIFHUNG, 5000, &ignored);
  EXPECT_EQ(kelvra_->WaitForExit(5s), 0u);
  EXPECT_TRUE(Contains(log_, "Kelvra: taskbar given back\n")) << ReadLog(log_);
  EXPECT_TRUE(WaitUntil([&] { return BandInBar(bar_, band_).left == 0; }));
  PressWindowsKey();
  EXPECT_TRUE(WaitUntil([&] { return Contains(log_, "TaskbarDouble: start screen opened"); }))
      << "the Windows key is the shell's again";
}

class AutoHiddenTaskbarTest : public TaskbarHookTest {
 protected:
  void SetUp() override {
    TaskbarHookTest::SetUp();
    if (HasFatalFailure()) return;
    barProcess_.reset();
    StartBar(L"--plain --edge bottom --autohide");
    if (HasFatalFailure()) return;
    StartHookProgram();
    if (HasFatalFailure()) return;
    ASSERT_EQ(Top(), h_ - 2);
  }
  int Top() const {
    RECT r{};
    GetWindowRect(bar_, &r);
    return r.top;
  }
  void Notice(LPARAM lp) {
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(band_, protocol::kMsgBandNotice, 0, lp, SMTO_ABORTIFHUNG, 2000, &ignored);
  }
  // The shell hiding its bar again, as its timer does.
  void ShellHides() {
    SetWindowPos(bar_, nullptr, 0, h_ - 2, w_, 40, SWP_NOACTIVATE | SWP_NOZORDER);
  }

  const int h_ = GetSystemMetrics(SM_CYSCREEN);
  const int w_ = GetSystemMetrics(SM_CXSCREEN);
};

TEST_F(AutoHiddenTaskbarTest, HeldInViewWhileTheMenuIsOpen) {
  Notice(protocol::kBandMenuShown);
  EXPECT_EQ(Top(), h_ - 40) << "shown while the menu opens";
  ShellHides();
  EXPECT_EQ(Top(), h_ - 40) << "held in view";
  Notice(protocol::kBandMenuHidden);
  EXPECT_EQ(Top(), h_ - 2) << "taken back out of view once the menu is gone";
  Notice(protocol::kBandMenuOpening);
  EXPECT_EQ(Top(), h_ - 40);
  PostMessageW(bar_, WM_NULL, 0, protocol::kTaskbarGoingAway);
  ASSERT_TRUE(WaitUntil([&] { ShellHides(); return Top() == h_ - 2; }))
      << "the going-away notice lets it go too";
}

TEST_F(AutoHiddenTaskbarTest, TheSideBarKeepsItInViewUntilSwitchedOff) {
  Notice(protocol::kBandSidebarOn);
  EXPECT_EQ(Top(), h_ - 40) << "the side bar shows the taskbar";
  SaveScreenshot(L"taskbar_hook", L"side_bar_on");
  Notice(protocol::kBandMenuShown);
  Notice(protocol::kBandMenuHidden);
  ShellHides();
  EXPECT_EQ(Top(), h_ - 40) << "a closing menu leaves the side bar on";
  Notice(protocol::kBandSidebarOff);
  EXPECT_EQ(Top(), h_ - 2) << "back out of view where it was";
  ShellHides();
  EXPECT_EQ(Top(), h_ - 2);
  // The Start button going away switches the side bar off with everything else.
  Notice(protocol::kBandSidebarOn);
  ASSERT_EQ(Top(), h_ - 40);
  PostMessageW(bar_, WM_NULL, 0, protocol::kTaskbarGoingAway);
  EXPECT_TRUE(WaitUntil([&] { return Top() == h_ - 2; })) << "moved back by the give-back";
  SaveScreenshot(L"taskbar_hook", L"side_bar_off");
}

TEST_F(TaskbarHookTest, AHeldTaskbarInViewIsFreeToMoveToAnotherEdge) {
  StartHookProgram();
  for (LPARAM notice : {protocol::kBandMenuShown, protocol::kBandSidebarOn}) {
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(band_, protocol::kMsgBandNotice, 0, notice, SMTO_ABORTIFHUNG, 2000,
                        &ignored);
  }
  const int h = GetSystemMetrics(SM_CYSCREEN);
  RECT before{};
  GetWindowRect(bar_, &before);
  EXPECT_EQ(before.bottom, h) << "a taskbar that does not hide stays where it is";
  // The user drags it to the left edge: in view there too, so nothing holds it back.
  SetWindowPos(bar_, nullptr, 0, 0, 62, h, SWP_NOACTIVATE | SWP_NOZORDER);
  RECT after{};
  GetWindowRect(bar_, &after);
  EXPECT_EQ(after.left, 0);
  EXPECT_EQ(after.top, 0);
  EXPECT_EQ(after.right, 62);
}

TEST_F(TaskbarHookTest, LoneWindowsKeyGoesToTheStartButtonCombinationsToTheShell) {
  StartHookProgram();
  PressWindowsKey();
  WPARAM wp = 99;
  LPARAM lp = 99;
  ASSERT_TRUE(button_.Receive(5s, &wp, &lp)) << ReadLog(log_);
  EXPECT_EQ(wp, 0u);
  EXPECT_EQ(lp, 0);
  // The shell saw the press masked by a key nobody uses, so it opened nothing.
  EXPECT_TRUE(WaitUntil([&] { return Contains(log_, "TaskbarDouble: windows key with 232\n"); }))
      << ReadLog(log_);
  EXPECT_FALSE(Contains(log_, "TaskbarDouble: start screen opened"));
  PressChord({VK_LWIN, 'R'});
  EXPECT_TRUE(WaitUntil([&] { return Contains(log_, "TaskbarDouble: windows key with 82\n"); }))
      << ReadLog(log_);
  EXPECT_FALSE(button_.Receive(500ms)) << "Win+R is the system's";
  // The start menu program's own press reaches the shell.
  PressWindowsKey(protocol::kSyntheticKeyMarker);
  EXPECT_TRUE(WaitUntil([&] { return Contains(log_, "TaskbarDouble: start screen opened"); }));
  EXPECT_FALSE(button_.Receive(500ms));
  EXPECT_FALSE(Contains(log_, "TaskbarDouble: start screen closed"));
  SaveScreenshot(L"taskbar_hook", L"start_screen_by_marked_press");
}

TEST_F(TaskbarHookTest, DisEnableAndEnableSwitchTheInterception) {
  // Beside the service's stand-in, as in the run: that one leaves the endpoint to the hook.
  Process server(Dist() + L"Kelvra.exe", L"--kelvra-win-only", &job_);
  ASSERT_TRUE(WaitUntil([&] { return Contains(log_, "Kelvra: serving Kelvra_Win only\n"); }))
      << ReadLog(log_);
  StartHookProgram();
  messaging::PellumLibrary pellum(Dist());
  pellum.Send(protocol::kKelvraWinEnableName, protocol::kTextDisEnable);
  EXPECT_TRUE(Contains(log_, "Kelvra: keys off\n")) << ReadLog(log_);
  PressWindowsKey();
  EXPECT_TRUE(WaitUntil([&] { return Contains(log_, "TaskbarDouble: start screen opened"); }));
  EXPECT_FALSE(button_.Receive(500ms));
  pellum.Send(protocol::kKelvraWinEnableName, protocol::kTextEnable);
  EXPECT_TRUE(Contains(log_, "Kelvra: keys on\n")) << ReadLog(log_);
  PressWindowsKey();
  EXPECT_TRUE(button_.Receive(5s));
  EXPECT_FALSE(Contains(log_, "TaskbarDouble: start screen closed"));
  // Anything else on the endpoint changes nothing.
  pellum.Send(protocol::kKelvraWinEnableName, L"disenable");
  EXPECT_TRUE(Contains(log_, "Kelvra: refused disenable\n")) << ReadLog(log_);
}

TEST_F(TaskbarHookTest, ARestartedShellGetsTheHookAndTheRoomBackAtOnce) {
  StartHookProgram();
  ShowWindow(button_.Window(), SW_SHOWNA);  // the Start button shows
  barProcess_.reset();                      // the shell ends...
  StartBar();                               // ...and comes back
  const ULONGLONG started = GetTickCount64();
  ASSERT_TRUE(WaitUntil([&] { return Contains(log_, "Kelvra: hooked, room made\n"); }, 2s))
      << ReadLog(log_);
  EXPECT_LE(GetTickCount64() - started, 2000u);
  EXPECT_EQ(BandInBar(bar_, band_).left, 54);
  PostMessageW(band_, protocol::kMsgHeartbeat, 0, 3);
  EXPECT_TRUE(menu_->Receive(5s));
}

TEST_F(TaskbarHookTest, ProbikStartsTheHookProgramOnceAndRestartsIt) {
  Process(Dist() + L"Probik.exe", L"/loaddll", &job_).WaitForExit(10s);
  ASSERT_TRUE(WaitUntil([&] { return Contains(log_, "Kelvra: hooked\n"); })) << ReadLog(log_);
  Process(Dist() + L"Probik.exe", L"/loaddll", &job_).WaitForExit(10s);
  EXPECT_EQ(Count(log_, "Probik: hook program started"), 1u) << ReadLog(log_);
  EXPECT_TRUE(Contains(log_, "Probik: hook program running\n"));

  MakeRoom();
  Process(Dist() + L"Probik.exe", L"/Restart", &job_).WaitForExit(15s);
  EXPECT_TRUE(Contains(log_, "Kelvra: taskbar given back\n")) << ReadLog(log_);
  ASSERT_TRUE(WaitUntil([&] { return Count(log_, "Kelvra: hooked") == 2; })) << ReadLog(log_);
  EXPECT_EQ(BandInBar(bar_, band_).left, 0) << "the old hook gave the band back";
  PressWindowsKey();
  EXPECT_TRUE(button_.Receive(5s)) << "the new hook has the keys";
}

}  // namespace
}  // namespace menuvo::companions::desktop_test
