// From the Windows key to the first typed character in the menu's search box, under Wine.
//
//   winkey_bench N   N times: another program's window in front, then one input burst of
//                    the Windows key and the letter x (the taskbar stand-in hands the key
//                    over); the time until the search box shows the x, and until the menu is
//                    visible; p50 and p95 of each. Each run starts once Menuvo's window
//                    thread is free again after the previous close (its time is shown too):
//                    Wine without a window manager holds a thread for 2 s in hiding a window
//                    that was once active, and a key pressed then would wait for that close.
//
// It starts the taskbar stand-in and Menuvo.exe from MENUVO_DIST on a fresh profile.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "bench/common/desktop_bench.h"
#include "common/protocol/messages.h"
#include "common/protocol/names.h"
#include "common/win/files.h"
#include "tests/common/input/input.h"
#include "tests/desktop/companions/desktop_support.h"

namespace {

using namespace menuvo;
using bench::Button;
using bench::Menu;
using bench::Now;
using bench::Percentile;
using bench::Pump;
using companions::desktop_test::FreshTempFolder;
using companions::desktop_test::Process;
using companions::desktop_test::WaitUntil;
using menuvo::test_input::KeyDown;
using menuvo::test_input::KeyUp;
using menuvo::test_input::PressKey;
using menuvo::test_input::SendKeys;
using namespace std::chrono_literals;

HWND Box() { return FindWindowExW(Menu(), nullptr, L"Edit", nullptr); }

// Whether the search box holds exactly that text (read into a buffer: the check runs in a
// tight loop).
bool BoxHolds(const wchar_t* expected) {
  wchar_t text[256] = {};
  if (HWND box = Box()) SendMessageW(box, WM_GETTEXT, 256, LPARAM(text));
  return wcscmp(text, expected) == 0;
}

// Returns once the Start button's thread (which also runs the menu) has handled what came
// before.
void WaitForButtonThread() {
  DWORD_PTR ignored = 0;
  if (HWND button = Button()) SendMessageTimeoutW(button, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &ignored);
}

int Run(int runs) {
  const std::wstring profile = FreshTempFolder(L"winkey_bench_profile");
  SetEnvironmentVariableW(L"USERPROFILE", profile.c_str());
  const std::wstring dist = win::IncludeTrailingBackslash(win::GetEnv(L"MENUVO_DIST"));
  Process taskbar(dist + L"TaskbarDouble.exe", L"--edge bottom");
  Sleep(1500);
  Process menuvo(dist + L"Menuvo.exe", L"");
  if (!WaitUntil([] { return Button() && IsWindowVisible(Button()); }, 20s)) return std::puts("no Start button"), 1;
  // The first Windows keys wait for the shell hook's answer.
  const bool up = WaitUntil([] {
    PressKey(VK_LWIN);
    return WaitUntil([] { return IsWindowVisible(Menu()) != FALSE; }, 2s);
  }, 30s);
  if (!up) return std::puts("the menu did not open"), 1;
  PressKey(VK_ESCAPE);
  WaitUntil([] { return !IsWindowVisible(Menu()); }, 5s);
  Sleep(6000);  // past the Start button's first seconds on the taskbar

  HWND other = CreateWindowExW(0, L"EDIT", L"Other program", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 600, 100, 400,
                               300, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  std::vector<double> typed, shown, closed;
  int lost = 0;
  for (int i = 0; i < runs; ++i) {
    SetForegroundWindow(other);
    SetFocus(other);
    WaitUntil([&] { return GetForegroundWindow() == other; }, 2s);
    const double start = Now();
    SendKeys({KeyDown(VK_LWIN), KeyUp(VK_LWIN), KeyDown('X'), KeyUp('X')});
    double visible = 0, landed = 0;
    while (Now() - start < 6000 && !landed) {
      Pump();
      if (!visible && IsWindowVisible(Menu())) visible = Now() - start;
      if (BoxHolds(L"x")) landed = Now() - start;
    }
    if (visible) shown.push_back(visible);
    if (landed)
      typed.push_back(landed);
    else
      ++lost;
    PressKey(VK_ESCAPE);
    WaitUntil([] { return !BoxHolds(L"x"); }, 2s);
    const double closing = Now();
    PressKey(VK_ESCAPE);
    WaitUntil([] { return !IsWindowVisible(Menu()); }, 5s);
    WaitForButtonThread();
    closed.push_back(Now() - closing);
    Sleep(200);
  }
  DestroyWindow(other);
  std::printf("Windows key to the first typed character in the search box, %d runs (milliseconds)\n", runs);
  std::printf("  character shown:  p50 %.1f  p95 %.1f  (%d of %d landed; %d lost)\n", Percentile(typed, 0.5),
              Percentile(typed, 0.95), int(typed.size()), runs, lost);
  std::printf("  menu visible:     p50 %.1f  p95 %.1f\n", Percentile(shown, 0.5), Percentile(shown, 0.95));
  std::printf("  Escape to the menu's thread free again:  p50 %.1f  p95 %.1f\n", Percentile(closed, 0.5),
              Percentile(closed, 0.95));
  if (HWND button = Button()) {
    PostMessageW(button, protocol::kMsgExitFromButton, 0, 0);
    WaitUntil([&] { return !menuvo.Running(); }, 10s);
  }
  return lost == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2) return Run(std::max(1, std::atoi(argv[1])));
  std::puts("usage: winkey_bench N");
  return 2;
}
