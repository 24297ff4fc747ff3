// StartScreenDouble.exe: a Windows 8 start screen double, a full-screen window of class
// "ImmersiveLauncher" that the Windows key and SC_TASKLIST show and hide. Like the real one
// it announces showing and hiding with the menu popup start and end events, and it comes up
// only through those ways: a window move that asks to show it moves it and leaves it hidden.
//   --user-key     also react to the user's own Windows key (without it only presses that
//                  carry the start menu's marker do, as when the hook component holds the key)
//   --switch-list  be the app switch list instead (class "ImmersiveSwitchList"): a strip at
//                  the left edge of the screen that comes to the front when it starts
#include <windows.h>

#include <string>

#include "common/protocol/names.h"
#include "companions/common/companion_app.h"
#include "companions/common/companion_log.h"

namespace menuvo::companions {
namespace {

constexpr wchar_t kProgram[] = L"StartScreenDouble";

struct StartScreen {
  HWND window = nullptr;
  bool userKey = false;
  bool keyDown = false;
  bool shown = false;
};
StartScreen* g_screen = nullptr;

void SetShown(bool shown) {
  HWND w = g_screen->window;
  if (shown == g_screen->shown) return;
  g_screen->shown = shown;
  if (shown) {
    // Keeps the rectangle it was given (full screen at first, or a panel placed by the
    // start menu), as the real start screen does.
    SetWindowPos(w, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    SetForegroundWindow(w);
    NotifyWinEvent(EVENT_SYSTEM_MENUPOPUPSTART, w, OBJID_CLIENT, CHILDID_SELF);
  } else {
    ShowWindow(w, SW_HIDE);
    NotifyWinEvent(EVENT_SYSTEM_MENUPOPUPEND, w, OBJID_CLIENT, CHILDID_SELF);
  }
  LogEvent(kProgram, shown ? L"shown" : L"hidden");
}

void Toggle() { SetShown(!g_screen->shown); }

LRESULT CALLBACK KeyboardHook(int code, WPARAM wp, LPARAM lp) {
  if (code == HC_ACTION && g_screen) {
    const auto* key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lp);
    const bool windowsKey = key->vkCode == VK_LWIN || key->vkCode == VK_RWIN;
    const bool marked = key->dwExtraInfo == protocol::kSyntheticKeyMarker;
    if (windowsKey && (marked || g_screen->userKey)) {
      const bool down = wp == WM_KEYDOWN || wp == WM_SYSKEYDOWN;
      // Windows acts on the release of the key.
      if (!down && g_screen->keyDown) PostMessageW(g_screen->window, WM_APP, 0, 0);
      g_screen->keyDown = down;
    }
  }
  return CallNextHookEx(nullptr, code, wp, lp);
}

LRESULT CALLBACK SwitchListProc(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, msg, wp, lp);
}

int RunSwitchList() {
  HWND list = CreateCompanionWindow(L"ImmersiveSwitchList", L"Switch list", SwitchListProc,
                                    WS_POPUP | WS_VISIBLE, WS_EX_TOOLWINDOW | WS_EX_TOPMOST,
                                    RECT{0, 0, 160, GetSystemMetrics(SM_CYSCREEN) - 100});
  if (!list) return 1;
  SetForegroundWindow(list);
  SetFocus(list);
  LogEvent(kProgram, L"switch list started");
  return RunMessageLoop();
}

LRESULT CALLBACK ScreenProc(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_APP:
      Toggle();
      return 0;
    case WM_SYSCOMMAND:
      if ((wp & 0xFFF0) == SC_TASKLIST) {
        LogEvent(kProgram, L"SC_TASKLIST");
        Toggle();
        return 0;
      }
      break;
    case WM_WINDOWPOSCHANGING: {
      auto* pos = reinterpret_cast<WINDOWPOS*>(lp);
      if (!g_screen->shown) pos->flags &= ~UINT(SWP_SHOWWINDOW);
      break;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(window, &ps);
      HBRUSH brush = CreateSolidBrush(RGB(29, 29, 80));
      FillRect(dc, &ps.rcPaint, brush);
      DeleteObject(brush);
      EndPaint(window, &ps);
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(window, msg, wp, lp);
}

}  // namespace
}  // namespace menuvo::companions

int WINAPI wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
  using namespace menuvo::companions;
  if (HasArg(CommandArgs(), L"--switch-list")) return RunSwitchList();
  StartScreen screen;
  screen.userKey = HasArg(CommandArgs(), L"--user-key");
  g_screen = &screen;
  screen.window = CreateCompanionWindow(menuvo::protocol::kStartScreenClass, L"Start menu",
                                        ScreenProc, WS_POPUP, WS_EX_TOOLWINDOW,
                                        RECT{0, 0, GetSystemMetrics(SM_CXSCREEN),
                                             GetSystemMetrics(SM_CYSCREEN)});
  if (!screen.window) return 1;
  HHOOK hook = SetWindowsHookExW(WH_KEYBOARD_LL, KeyboardHook, GetModuleHandleW(nullptr), 0);
  LogEvent(kProgram, hook ? L"started" : L"started without keyboard hook");
  const int result = RunMessageLoop();
  if (hook) UnhookWindowsHookEx(hook);
  g_screen = nullptr;
  return result;
}
