// The taskbar and its band, subclassed on the taskbar's thread: the heartbeat answer, the
// Start button's room kept through the shell's layout passes, and the hook program's
// requests. Nothing here waits: answers are posted, every procedure catches everything.
#include <windows.h>
#include <commctrl.h>

#include "common/protocol/messages.h"
#include "common/protocol/names.h"
#include "common/win/trace.h"
#include "shell_context.h"

namespace menuvo::taskbar_hook {
namespace {

constexpr UINT_PTR kTaskbarSubclassId = 0x4B56'0001;
constexpr UINT_PTR kBandSubclassId = 0x4B56'0002;

HWND OwnStartButton(HWND taskbar) {
  return FindWindowExW(taskbar, nullptr, protocol::kTaskbarStartClass, nullptr);
}

void AnswerHeartbeat() {
  HWND menu = FindWindowW(protocol::kMenuWindowClass, protocol::kMenuWindowCaption);
  if (menu) PostMessageW(menu, protocol::kMsgHeartbeat, 0, 0);
}

// The shell's proposal as a rectangle: a part it leaves alone is taken from the band now.
Rect Proposed(const WINDOWPOS& pos, const Rect& now) {
  Rect r = now;
  if (!(pos.flags & SWP_NOMOVE)) {
    r.right = pos.x + (now.right - now.left);
    r.bottom = pos.y + (now.bottom - now.top);
    r.left = pos.x;
    r.top = pos.y;
  }
  if (!(pos.flags & SWP_NOSIZE)) {
    r.right = r.left + pos.cx;
    r.bottom = r.top + pos.cy;
  }
  return r;
}

void KeepRoomInLayoutPass(ShellContext& shell, WINDOWPOS& pos) {
  if (!shell.room.Keeping() || !shell.taskbar) return;
  const Rect proposed = Proposed(pos, BandInTaskbar(shell.band, shell.taskbar));
  const Rect kept = shell.room.Adjust(proposed, IsHorizontalTaskbar(shell.taskbar));
  if (kept == proposed) return;
  pos.x = kept.left;
  pos.y = kept.top;
  pos.cx = kept.right - kept.left;
  pos.cy = kept.bottom - kept.top;
  pos.flags &= ~UINT(SWP_NOMOVE | SWP_NOSIZE);
}

Rect ToRect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

Rect MonitorOf(HWND window) {
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &mi);
  return ToRect(mi.rcMonitor);
}

Rect ScreenRectOf(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return ToRect(r);
}

// Brings the taskbar into view while held, and back where the hold found it once let go.
void PlaceHeldTaskbar(ShellContext& shell) {
  if (!shell.taskbar) return;
  if (const auto to = shell.hold.Placement(ScreenRectOf(shell.taskbar), MonitorOf(shell.taskbar))) {
    SetWindowPos(shell.taskbar, nullptr, to->left, to->top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

// The menu, the start-screen panel or the side bar holds an auto-hidden taskbar in view, or
// lets it go.
void OnBandNotice(ShellContext& shell, LPARAM notice) {
  const bool sideBarWas = shell.hold.SideBarOn();
  shell.hold.OnNotice(notice);
  if (shell.hold.SideBarOn() != sideBarWas) {
    Trace(shell.hold.SideBarOn() ? L"TaskbarHook side bar on" : L"TaskbarHook side bar off");
  }
  PlaceHeldTaskbar(shell);
}

// While held, the shell's own moves that would hide the taskbar leave it where it is.
void KeepTaskbarInView(ShellContext& shell, HWND taskbar, WINDOWPOS& pos) {
  if (!shell.hold.Holding() || (pos.flags & SWP_NOMOVE)) return;
  const Rect now = ScreenRectOf(taskbar);
  if (HidesMore(now, Proposed(pos, now), MonitorOf(taskbar))) pos.flags |= SWP_NOMOVE;
}

// The room the start menu program made (or, for a restarted shell, the button's room).
void MakeOrKeepRoom(ShellContext& shell, bool moveBandNow) {
  if (!shell.band) return;
  if (moveBandNow) {
    shell.room.KeepButtonRoom();
    if (HWND own = OwnStartButton(shell.taskbar)) ShowWindow(own, SW_HIDE);
    const Rect now = BandInTaskbar(shell.band, shell.taskbar);
    const Rect kept = shell.room.Adjust(now, IsHorizontalTaskbar(shell.taskbar));
    SetWindowPos(shell.band, nullptr, kept.left, kept.top, kept.right - kept.left,
                 kept.bottom - kept.top, SWP_NOACTIVATE | SWP_NOZORDER);
  } else {
    shell.room.KeepFrom(BandInTaskbar(shell.band, shell.taskbar),
                        IsHorizontalTaskbar(shell.taskbar));
  }
  shell.keys.SetEnabled(true);
}

LRESULT BandMessage(ShellContext& shell, HWND band, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case protocol::kMsgHeartbeat:
      AnswerHeartbeat();
      return 0;
    case protocol::kMsgRoomForButton:
      if (wp == 1) MakeOrKeepRoom(shell, false);
      else shell.room.Release();
      return 0;
    case protocol::kMsgBandNotice:
      OnBandNotice(shell, lp);
      return 0;  // ours, never the shell's
    case WM_WINDOWPOSCHANGING:
      if (lp) KeepRoomInLayoutPass(shell, *reinterpret_cast<WINDOWPOS*>(lp));
      break;
    case WM_NCDESTROY:
      shell.band = nullptr;
      break;
  }
  return DefSubclassProc(band, msg, wp, lp);
}

LRESULT TaskbarMessage(ShellContext& shell, HWND taskbar, UINT msg, WPARAM wp, LPARAM lp) {
  const HookMessages& m = shell.messages;
  if (msg == m.query) return kInstalledAnswer;
  if (msg == m.install) return 0;  // done by the hook procedure before it got here
  if (msg == m.keys) {
    shell.keys.SetEnabled(wp != 0);
    return 0;
  }
  if (msg == m.remove) {
    Remove(true);  // the hook program's hook still holds the DLL while it asks
    return 0;
  }
  if (msg == WM_NULL && lp == protocol::kTaskbarGoingAway) GiveTaskbarBack();
  if (msg == WM_WINDOWPOSCHANGING && lp) {
    KeepTaskbarInView(shell, taskbar, *reinterpret_cast<WINDOWPOS*>(lp));
  }
  if (msg == WM_NCDESTROY) {
    // The shell is ending its taskbar: nothing of ours may outlive it. Our reference on the
    // DLL stays: it may be the last one, and this code runs inside the DLL.
    Remove(false);
  }
  return DefSubclassProc(taskbar, msg, wp, lp);
}

LRESULT CALLBACK BandProc(HWND w, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR) {
  try {
    return BandMessage(Shell(), w, msg, wp, lp);
  } catch (...) {
    return DefSubclassProc(w, msg, wp, lp);
  }
}

LRESULT CALLBACK TaskbarProc(HWND w, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR) {
  try {
    return TaskbarMessage(Shell(), w, msg, wp, lp);
  } catch (...) {
    return DefSubclassProc(w, msg, wp, lp);
  }
}

// Keeps this DLL loaded while subclasses point into it, whatever becomes of the hook that
// brought it here (the hook program may be ended without warning).
bool HoldSelf(ShellContext& shell) {
  if (shell.self) return true;
  HMODULE self = nullptr;
  if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                          reinterpret_cast<LPCWSTR>(&Shell), &self)) {
    return false;
  }
  shell.self = self;
  return true;
}

}  // namespace

ShellContext& Shell() {
  static ShellContext context;
  return context;
}

Rect BandInTaskbar(HWND band, HWND taskbar) {
  RECT r{};
  GetWindowRect(band, &r);
  MapWindowPoints(nullptr, taskbar, reinterpret_cast<POINT*>(&r), 2);
  return {r.left, r.top, r.right, r.bottom};
}

bool IsHorizontalTaskbar(HWND taskbar) {
  RECT r{};
  GetWindowRect(taskbar, &r);
  return r.right - r.left >= r.bottom - r.top;
}

bool Install(HWND taskbar, bool makeRoom) {
  ShellContext& shell = Shell();
  if (shell.taskbar != taskbar) {
    if (shell.taskbar) Remove(false);
    HWND band = FindWindowExW(taskbar, nullptr, protocol::kTaskbarBandClass, nullptr);
    if (!band || !HoldSelf(shell)) return false;
    if (!SetWindowSubclass(taskbar, TaskbarProc, kTaskbarSubclassId, 0)) return false;
    SetWindowSubclass(band, BandProc, kBandSubclassId, 0);
    shell.taskbar = taskbar;
    shell.band = band;
    shell.keys.SetEnabled(true);
    HookKeyboard(shell);
    Trace(L"TaskbarHook installed");
  }
  if (makeRoom) MakeOrKeepRoom(shell, true);
  return true;
}

void GiveTaskbarBack() {
  ShellContext& shell = Shell();
  shell.room.Release();
  shell.hold.Release();
  PlaceHeldTaskbar(shell);
  shell.keys.SetEnabled(false);
  if (!shell.taskbar) return;
  if (HWND own = OwnStartButton(shell.taskbar)) ShowWindow(own, SW_SHOWNA);
  // The shell lays its bar out again on a size notice: the band goes back to its place.
  RECT client{};
  GetClientRect(shell.taskbar, &client);
  PostMessageW(shell.taskbar, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
}

void Remove(bool releaseSelf) {
  ShellContext& shell = Shell();
  GiveTaskbarBack();
  UnhookKeyboard(shell);
  if (shell.band) RemoveWindowSubclass(shell.band, BandProc, kBandSubclassId);
  if (shell.taskbar) RemoveWindowSubclass(shell.taskbar, TaskbarProc, kTaskbarSubclassId);
  shell.band = nullptr;
  shell.taskbar = nullptr;
  if (HMODULE self = shell.self; self && releaseSelf) {
    shell.self = nullptr;
    FreeLibrary(self);
  }
  Trace(L"TaskbarHook removed");
}

}  // namespace menuvo::taskbar_hook
