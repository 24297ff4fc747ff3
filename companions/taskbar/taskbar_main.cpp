// TaskbarDouble.exe: a taskbar ("Shell_TrayWnd" with its "ReBarWindow32" band) at a chosen
// edge of the primary monitor. As a stand-in it does what the shell's hook component does
// for the start menu: it answers the heartbeat, records the band and taskbar notices, and
// hands the Windows key to the Start button. In its plain mode ("--plain") it is a taskbar
// as the shell has one, for the real hook component: it answers nothing, lays its band out
// again on each layout pass and opens its own start screen on the Windows key.
#include <windows.h>
#include <shellapi.h>

#include <string>

#include "common/protocol/messages.h"
#include "common/protocol/names.h"
#include "companions/common/companion_app.h"
#include "companions/common/companion_log.h"
#include "companions/taskbar/plain_shell_keys.h"
#include "companions/taskbar/taskbar_layout.h"

namespace menuvo::companions {
namespace {

constexpr wchar_t kProgram[] = L"TaskbarDouble";
constexpr UINT kAppBarCallback = WM_APP + 1;

struct Taskbar {
  TaskbarOptions options;
  HWND bar = nullptr;
  HWND band = nullptr;
  HHOOK keyboardHook = nullptr;
  PlainShellKeys plainKeys;
  bool windowsKeyDown = false;
  bool appBarRegistered = false;
};

Taskbar* g_taskbar = nullptr;  // the one context, for the hook and window procedures

std::wstring Number(LONG_PTR value) { return std::to_wstring(value); }

LRESULT CALLBACK BandProc(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
  if (g_taskbar && g_taskbar->options.plain) {
    if (msg == WM_PAINT) PaintSolid(window, RGB(48, 56, 72));
    return msg == WM_PAINT ? 0 : DefWindowProcW(window, msg, wp, lp);
  }
  switch (msg) {
    case protocol::kMsgHeartbeat:
      if (g_taskbar && g_taskbar->options.heartbeat) {
        HWND menu = FindProtocolWindow(protocol::kMenuWindowClass, protocol::kMenuWindowCaption);
        if (menu) PostMessageW(menu, protocol::kMsgHeartbeat, 0, 0);
        LogEvent(kProgram, L"heartbeat " + Number(lp) + (menu ? L" answered" : L" no menu"));
      } else {
        LogEvent(kProgram, L"heartbeat " + Number(lp) + L" ignored");
      }
      return 0;
    case protocol::kMsgRoomForButton:
      LogEvent(kProgram, L"room " + Number(LONG_PTR(wp)) + L" " + Number(lp));
      return 0;
    case protocol::kMsgBandNotice:
      // The shell's hook answers a notice at once; the record is the stand-in's own work
      // and does not hold the start menu, which waits for the answer on its way to the menu.
      if (InSendMessage()) ReplyMessage(0);
      LogEvent(kProgram, L"notice " + Number(LONG_PTR(wp)) + L" " + Number(lp));
      return 0;
    case WM_PAINT:
      PaintSolid(window, RGB(48, 56, 72));
      return 0;
  }
  return DefWindowProcW(window, msg, wp, lp);
}

LRESULT CALLBACK StartProc(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_PAINT) {
    PaintSolid(window, RGB(0, 120, 215));
    return 0;
  }
  return DefWindowProcW(window, msg, wp, lp);
}

void RegisterAppBar(Taskbar& t, const RECT& rect) {
  APPBARDATA abd{};
  abd.cbSize = sizeof abd;
  abd.hWnd = t.bar;
  abd.uCallbackMessage = kAppBarCallback;
  if (!SHAppBarMessage(ABM_NEW, &abd)) {
    LogEvent(kProgram, L"appbar refused");
    return;
  }
  t.appBarRegistered = true;
  abd.uEdge = AppBarEdge(t.options.edge);
  abd.rc = rect;
  if (t.options.autoHide) {
    abd.lParam = TRUE;
    SHAppBarMessage(ABM_SETAUTOHIDEBAR, &abd);
  } else {
    SHAppBarMessage(ABM_QUERYPOS, &abd);
    abd.rc = rect;  // the bar keeps its own place; the system only reserves the room
    SHAppBarMessage(ABM_SETPOS, &abd);
  }
}

// A layout pass of the plain taskbar: the band goes where the bar's size puts it.
void LayOutBand(const Taskbar& t) {
  RECT bar{};
  if (!t.band || !GetWindowRect(t.bar, &bar)) return;
  const RECT band = BandRect(t.options, bar);
  SetWindowPos(t.band, nullptr, band.left, band.top, band.right - band.left,
               band.bottom - band.top, SWP_NOACTIVATE | SWP_NOZORDER);
  RECT placed{};
  GetWindowRect(t.band, &placed);
  MapWindowPoints(nullptr, t.bar, reinterpret_cast<POINT*>(&placed), 2);
  LogEvent(kProgram, L"layout, band at " + Number(placed.left) + L"," + Number(placed.top));
}

LRESULT CALLBACK BarProc(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
  const bool plain = g_taskbar && g_taskbar->options.plain;
  switch (msg) {
    case WM_NULL:
      if (lp == protocol::kTaskbarGoingAway && !plain) LogEvent(kProgram, L"going away");
      return 0;
    case WM_SIZE:
      if (plain) LayOutBand(*g_taskbar);
      return 0;
    case WM_PAINT:
      PaintSolid(window, RGB(24, 28, 36));
      return 0;
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      if (g_taskbar && g_taskbar->appBarRegistered) {
        APPBARDATA abd{};
        abd.cbSize = sizeof abd;
        abd.hWnd = window;
        SHAppBarMessage(ABM_REMOVE, &abd);
      }
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(window, msg, wp, lp);
}

bool IsWindowsKey(DWORD vk) { return vk == VK_LWIN || vk == VK_RWIN; }

// The user's Windows key goes to the Start button instead of the shell; the start menu
// program's own presses carry the marker and pass.
LRESULT CALLBACK KeyboardHook(int code, WPARAM wp, LPARAM lp) {
  if (code == HC_ACTION && g_taskbar) {
    const auto* key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lp);
    if (IsWindowsKey(key->vkCode) && key->dwExtraInfo != protocol::kSyntheticKeyMarker) {
      const bool down = wp == WM_KEYDOWN || wp == WM_SYSKEYDOWN;
      if (down && !g_taskbar->windowsKeyDown) {
        HWND button =
            FindProtocolWindow(protocol::kStartButtonClass, protocol::kStartButtonCaption);
        if (button) PostMessageW(button, protocol::kMsgWindowsKey, 0, 0);
        LogEvent(kProgram, button ? L"windows key handed over" : L"windows key, no button");
      }
      g_taskbar->windowsKeyDown = down;
      return 1;
    }
  }
  return CallNextHookEx(nullptr, code, wp, lp);
}

bool Create(Taskbar& t, const std::wstring& caption) {
  const RECT rect = TaskbarRect(t.options, GetSystemMetrics(SM_CXSCREEN),
                                GetSystemMetrics(SM_CYSCREEN));
  DWORD exStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
  if (t.options.rtl) exStyle |= WS_EX_LAYOUTRTL;
  t.bar = CreateCompanionWindow(protocol::kTaskbarClass, caption.c_str(), BarProc,
                                WS_POPUP | WS_CLIPCHILDREN, exStyle, rect);
  if (!t.bar) return false;
  const RECT band = BandRect(t.options, rect);
  t.band = CreateCompanionWindow(protocol::kTaskbarBandClass, L"", BandProc,
                                 WS_CHILD | WS_VISIBLE, 0, band, t.bar);
  if (t.options.startButton) {
    CreateCompanionWindow(protocol::kTaskbarStartClass, L"Start", StartProc,
                          WS_CHILD | WS_VISIBLE, 0, OwnStartButtonRect(t.options, rect), t.bar);
  }
  RegisterAppBar(t, rect);
  SetWindowPos(t.bar, HWND_TOPMOST, rect.left, rect.top, rect.right - rect.left,
               rect.bottom - rect.top, SWP_NOACTIVATE | SWP_SHOWWINDOW);
  if (t.options.plain) {
    if (!t.plainKeys.Start()) LogEvent(kProgram, L"keyboard hook failed");
    // As the shell does when its taskbar comes up, so hook programs load again.
    PostMessageW(HWND_BROADCAST, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
    return t.band != nullptr;
  }
  t.keyboardHook =
      SetWindowsHookExW(WH_KEYBOARD_LL, KeyboardHook, GetModuleHandleW(nullptr), 0);
  if (!t.keyboardHook) LogEvent(kProgram, L"keyboard hook failed");
  return t.band != nullptr;
}

}  // namespace
}  // namespace menuvo::companions

int WINAPI wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
  using namespace menuvo::companions;
  const auto args = CommandArgs();
  const auto options = ParseTaskbarOptions(args);
  if (!options) {
    LogEvent(kProgram, L"bad arguments: " + JoinArgs(args));
    return 2;
  }
  Taskbar taskbar;
  taskbar.options = *options;
  g_taskbar = &taskbar;
  // The caption keeps the arguments, so a restart can bring the same bar back.
  if (!Create(taskbar, std::wstring(kProgram) + L" " + JoinArgs(args))) {
    LogEvent(kProgram, L"cannot create its windows");
    return 1;
  }
  LogEvent(kProgram, L"started " + JoinArgs(args));
  const int result = RunMessageLoop();
  if (taskbar.keyboardHook) UnhookWindowsHookEx(taskbar.keyboardHook);
  g_taskbar = nullptr;
  return result;
}
