/*
 * Watches the Windows start screen through a low-level mouse hook and an out-of-context WinEvent
 * hook, both installed by the constructor and both reaching the single instance through g_watcher.
 * Popup events and focus changes update the shared StartScreenFlags in app_.startScreen and may
 * close the start screen; clicks are described in a MouseEventView for DecideMouseEvent, which
 * changes the flags and picks a stretch or close. Close sequences and moves asked for by the mouse
 * hook go to worker_.
 */
#include "metro_window.h"

#include "common/ini/settings.h"
#include "common/protocol/messages.h"
#include "common/protocol/names.h"
#include "common/shell/system_queries.h"
#include "common/win/crash_report.h"
#include "common/win/trace.h"
#include "startmenu/shell/mouse_hook_filter.h"
#include "startmenu/shell/panel_rect.h"
#include "startmenu/shell/taskbar_control.h"

namespace menuvo::startmenu {

namespace {

// The hooks are process-wide callbacks without a context argument; they reach the one
// watcher through this pointer, set and cleared on the user-interface thread.
MetroWindow* g_watcher = nullptr;

// CloseAndWait waits at most this long, checking the flags about every 20 ms.
constexpr DWORD kCloseWaitMs = 1000;

// Empty for a null window or a failed lookup; longer names are cut to 255 characters.
std::wstring ClassOf(HWND window) {
  wchar_t name[256] = {};
  if (!window || !GetClassNameW(window, name, 256)) return {};
  return name;
}

HWND FindLauncher() { return FindWindowW(protocol::kStartScreenClass, nullptr); }

// fallback answers when the monitor is null or unreadable: OnEvent passes the current flag so it
// stays unchanged, OnClick passes true.
bool IsPrimary(HMONITOR monitor, bool fallback) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!monitor || !GetMonitorInfoW(monitor, &info)) return fallback;
  return (info.dwFlags & MONITORINFOF_PRIMARY) != 0;
}

RECT MonitorRect(HMONITOR monitor) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (monitor && GetMonitorInfoW(monitor, &info)) return info.rcMonitor;
  // Without monitor information, the primary screen's size at the origin.
  return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

void NotifyBand(LPARAM notice) {
  if (HWND band = FindTaskbar().band) {
    DWORD_PTR ignored = 0;
    // A hung band is skipped, and any reply is awaited at most 2000 ms; the result is ignored.
    SendMessageTimeoutW(band, protocol::kMsgBandNotice, 0, notice, SMTO_ABORTIFHUNG, 2000,
                        &ignored);
  }
}

}  // namespace

MetroWindow::MetroWindow(AppContext& app) : app_(app) {
  launcher_ = FindLauncher();
  // The fallback is the primary screen's size; with no launcher RestoreSavedRect returns early and
  // never uses it.
  if (!launcher_ || !GetWindowRect(launcher_, &saved_))
    saved_ = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  // Set before the hooks so their first callbacks already find the watcher.
  g_watcher = this;
  mouseHook_ = SetWindowsHookExW(WH_MOUSE_LL, &MetroWindow::MouseHookProc,
                                 GetModuleHandleW(nullptr), 0);
  if (!mouseHook_) Trace(L"SetWindowsHookEx Failed");
  // Events 1 to 0x7FFFFFFF take in every event; out-of-context callbacks arrive through this
  // thread's message queue, and those of this process are skipped.
  eventHook_ = SetWinEventHook(1, 0x7FFFFFFF, nullptr, &MetroWindow::EventHookProc, 0, 0,
                               WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS);
  if (!eventHook_) Trace(L"SetWinEventHook Failed");
}

MetroWindow::~MetroWindow() {
  if (mouseHook_) UnhookWindowsHookEx(mouseHook_);
  if (eventHook_) UnhookWinEvent(eventHook_);
  // With both hooks gone and the pointer cleared, no callback can reach worker_ while it is
  // joined.
  if (g_watcher == this) g_watcher = nullptr;
  worker_.reset();  // joined before the start screen is put back
  RestoreSavedRect(true);
}

void MetroWindow::ReadStartScreenStyle() {
  // A missing value, or one such as 7, leaves startScreenStyle_ as it was.
  if (const auto style = ini::GetOpenMetroStyle(); style && *style >= 0 && *style <= 4)
    startScreenStyle_ = *style;
}

void MetroWindow::RestoreSavedRect(bool show) {
  if (!launcher_ || !IsWindow(launcher_)) return;
  SetWindowPos(launcher_, HWND_TOPMOST, saved_.left, saved_.top, saved_.right - saved_.left,
               saved_.bottom - saved_.top, SWP_NOACTIVATE | (show ? SWP_SHOWWINDOW : 0));
}

// Event hook ----------------------------------------------------------------------------

void CALLBACK MetroWindow::EventHookProc(HWINEVENTHOOK, DWORD event, HWND window, LONG, LONG,
                                         DWORD, DWORD) {
  try {
    // Exceptions stop here so none crosses the system callback; the message text is widened char
    // by char.
    if (g_watcher) g_watcher->OnEvent(event, window);
  } catch (const std::exception& e) {
    Trace(L"WatchMenuEventProc Error ", std::wstring(e.what(), e.what() + strlen(e.what())));
  } catch (...) {
    Trace(L"WatchMenuEventProc Error ", L"unknown");
  }
}

void MetroWindow::OnEvent(DWORD event, HWND window) {
  if (!launcher_) return;
  // Focus moving to another window is what closes the start screen; its own popup events
  // say when it shows and hides.
  if (event == EVENT_OBJECT_FOCUS) {
    // Focus on the launcher or any window under it is the start screen's own and is ignored.
    if (window && GetAncestor(window, GA_ROOT) != launcher_ && window != launcher_)
      OnFocusElsewhere(window);
    return;
  }
  if (window != launcher_) return;
  switch (event) {
    case EVENT_SYSTEM_MENUPOPUPSTART: {
      Trace(L"EVENT_SYSTEM_MENUPOPUPSTART 1");
      // Null when the launcher is on no monitor; IsPrimary then keeps the previous
      // launcherOnPrimary.
      HMONITOR monitor = MonitorFromWindow(launcher_, MONITOR_DEFAULTTONULL);
      Trace(L"EVENT_SYSTEM_MENUPOPUPSTART 2");
      app_.startScreen.Update([&](StartScreenFlags& f) {
        f.closing = false;
        f.launcherShown = true;
        f.launcherOnPrimary = IsPrimary(monitor, f.launcherOnPrimary);
      });
      break;
    }
    case EVENT_SYSTEM_MENUPOPUPEND:
      Trace(L"EVENT_SYSTEM_MENUPOPUPEND 1");
      // Popup end clears all four flags, then the taskbar band is told the menu is hidden.
      app_.startScreen.Update([](StartScreenFlags& f) {
        f.switchListActive = false;
        f.closing = false;
        f.launcherShown = false;
        f.takenFullScreen = false;
      });
      Trace(L"EVENT_SYSTEM_MENUPOPUPEND 2");
      NotifyBand(protocol::kBandMenuHidden);
      break;
  }
}

void MetroWindow::OnFocusElsewhere(HWND window) {
  const std::wstring cls = ClassOf(window);
  Trace(L"EVENT_OBJECT_FOCUS CLASSNAME ", cls);
  const StartScreenFlags f = app_.startScreen.Get();
  // A hidden start screen needs no closing: the close request would bring it back.
  if (!f.closing && f.launcherShown && cls != protocol::kSwitchListClass &&
      !f.switchListActive && IsWindowVisible(launcher_)) {
    Trace(L"EVENT_OBJECT_FOCUS CloseMetroWindow");
    CloseStartScreen();
  }
}

// Mouse hook ----------------------------------------------------------------------------

LRESULT CALLBACK MetroWindow::MouseHookProc(int code, WPARAM wp, LPARAM lp) {
  return PassesMouseEventOn(code, wp, lp) ? CallNextHookEx(nullptr, code, wp, lp) : 0;
}

bool MetroWindow::PassesMouseEventOn(int code, WPARAM wp, LPARAM lp) {
  // Every mouse event of the desktop comes here; pointer moves leave at once.
  if (!WatcherExamines(code, wp, g_watcher != nullptr) || !lp) return true;
  try {
    // g_watcher is non-null here because WatcherExamines required it; an exception passes the
    // event on.
    return g_watcher->OnClick(UINT(wp), *reinterpret_cast<const MSLLHOOKSTRUCT*>(lp));
  } catch (...) {
    return true;
  }
}

bool MetroWindow::OnClick(UINT message, const MSLLHOOKSTRUCT& info) {
  HWND foreground = GetForegroundWindow();
  if (!foreground) return true;
  MouseEventView view;
  view.message = message;
  view.foregroundClass = ClassOf(foreground);
  Trace(L"WatchMouseHookProc ", view.foregroundClass);
  // Only what the decision reads for this event is looked up.
  if (message == WM_RBUTTONDOWN) {
    // Right button down reads only the class at the event's own point; other clicks read the
    // cursor's surroundings, and only while the start screen is shown.
    view.classAtEventPoint = ClassOf(WindowFromPoint(info.pt));
  } else if (app_.startScreen.Get().launcherShown) {
    POINT cursor{};
    GetCursorPos(&cursor);
    view.onPrimaryMonitor = IsPrimary(MonitorFromPoint(cursor, MONITOR_DEFAULTTONEAREST), true);
    view.classUnderCursor = ClassOf(WindowFromPoint(cursor));
    view.launcherExists = launcher_ && IsWindow(launcher_);
    RECT r{};
    // Both offset by the monitor's origin, which leaves "strictly inside" unchanged.
    if (view.launcherExists && GetWindowRect(launcher_, &r))
      view.cursorInsideLauncher = cursor.x > r.left && cursor.x < r.right && cursor.y > r.top && cursor.y < r.bottom;
  }
  MouseDecision decision;
  // DecideMouseEvent reads and changes the flags in one Update; the stretch and close it picks run
  // after Update returns.
  app_.startScreen.Update([&](StartScreenFlags& f) { decision = DecideMouseEvent(f, view); });
  if (decision.stretchUnderMouse) StretchUnderMouse();
  if (decision.closeAsync) CloseAsync();
  return decision.callNextHook;
}

// Closing -------------------------------------------------------------------------------

void MetroWindow::CloseStartScreen() {
  bool onPrimary = true;
  const bool launcherThere = FindLauncher() != nullptr;
  app_.startScreen.Update([&](StartScreenFlags& f) {
    // closing is set only if a start screen exists now; the worker still gets the close either
    // way, with onPrimary read in the same update.
    if (launcherThere) f.closing = true;
    onPrimary = f.launcherOnPrimary;
  });
  worker_->Close(onPrimary);
}

void MetroWindow::CloseAsync() {
  bool start = false, onPrimary = true;
  app_.startScreen.Update([&](StartScreenFlags& f) {
    // A close already under way starts nothing, so a burst of clicks yields one close.
    if (f.closing) return;
    f.closing = true;
    start = true;
    onPrimary = f.launcherOnPrimary;
  });
  if (start) worker_->Close(onPrimary);
}

void MetroWindow::CloseIfShown() {
  const StartScreenFlags f = app_.startScreen.Get();
  if (!f.closing && f.launcherShown) CloseStartScreen();
}

// The panel -----------------------------------------------------------------------------

void MetroWindow::ToggleStartScreenPanel(int style, int thickness, bool byMouse, bool byKey,
                                         int edge) {
  (void)byKey;
  panelStyle_ = style;
  thickness_ = thickness;
  edge_ = edge;
  ToggleInput input;
  input.launcherExists = launcher_ && IsWindow(launcher_);
  input.launcherEnabled = input.launcherExists && IsWindowEnabled(launcher_);
  input.byMouse = byMouse;
  input.monitorCount = GetSystemMetrics(SM_CMONITORS);
  ToggleAction action = ToggleAction::None;
  bool takenFullScreen = false;
  app_.startScreen.Update([&](StartScreenFlags& f) {
    action = DecideToggle(f, input);
    // closing is set in the same update that chose the action, so a click meanwhile cannot start a
    // second close through CloseAsync.
    if (action == ToggleAction::CloseAndWait) f.closing = true;
    takenFullScreen = f.takenFullScreen;
  });
  switch (action) {
    case ToggleAction::None: break;
    case ToggleAction::Close: CloseStartScreen(); break;
    case ToggleAction::CloseAndWait: {
      CloseStartScreen();
      // Messages are pumped while waiting so the event hook's callbacks, which arrive through this
      // thread's queue, can clear the flags; for example a popup end after 300 ms ends the wait at
      // about 300 to 320 ms, and without one it ends after 1000 ms.
      const ULONGLONG end = GetTickCount64() + kCloseWaitMs;
      while (GetTickCount64() < end) {
        const StartScreenFlags f = app_.startScreen.Get();
        if (!f.closing && !f.launcherShown) break;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
          TranslateMessage(&msg);
          DispatchMessageW(&msg);
        }
      }
      break;
    }
    case ToggleAction::ShowPanel:
      // takenFullScreen was read in the decision's update; the launcher is first stretched across
      // the taskbar's monitor.
      if (takenFullScreen) StretchOverTaskbarMonitor();
      ShowStartScreenPanel();
      break;
  }
}

void MetroWindow::ShowStartScreenPanel() {
  HWND taskbar = FindTaskbar().taskbar;
  // Defaults when the taskbar layout cannot be read: the primary screen's size, an empty taskbar
  // rectangle and left-to-right.
  RECT monitor{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  RECT bar{};
  bool rtl = false;
  if (const auto layout = ReadTaskbarLayout(taskbar)) {
    monitor = layout->monitor;
    bar = layout->taskbar;
    rtl = layout->rtl;
  }
  const PanelBounds p = PanelRect(panelStyle_, edge_, rtl, monitor, bar);
  HWND launcher = launcher_ && IsWindow(launcher_) ? launcher_ : nullptr;
  // With no live start screen to place, the worker presses the Windows key instead.
  if (!launcher) {
    worker_->PressWindowsKey();
    return;
  }
  Trace(L"ShowStartScreenPanel ", p.x, L",", p.top, L" ", p.width, L"x", p.height);
  SetWindowPos(launcher, HWND_TOPMOST, p.x, p.top, p.width, p.height, SWP_NOACTIVATE);
  // Posted, not sent, so this thread does not wait on the start screen.
  PostMessageW(launcher, WM_SYSCOMMAND, SC_TASKLIST, 0);
}

void MetroWindow::StretchOver(HMONITOR monitor) {
  if (!launcher_ || !IsWindow(launcher_)) return;
  // A null monitor, e.g. when no taskbar is found, gives the primary screen's size.
  const RECT r = MonitorRect(monitor);
  SetWindowPos(launcher_, HWND_TOPMOST, r.left, r.top, r.right - r.left, r.bottom - r.top,
               SWP_SHOWWINDOW);
}

void MetroWindow::StretchOverTaskbarMonitor() {
  HWND taskbar = FindTaskbar().taskbar;
  StretchOver(taskbar ? MonitorFromWindow(taskbar, MONITOR_DEFAULTTONEAREST) : nullptr);
}

void MetroWindow::StretchUnderMouse() {
  if (!launcher_ || !IsWindow(launcher_)) return;
  POINT cursor{};
  GetCursorPos(&cursor);
  // Called from the mouse hook: moving another process's window waits on it, so the worker does.
  worker_->StretchOver(launcher_, MonitorRect(MonitorFromPoint(cursor, MONITOR_DEFAULTTONEAREST)));
}

}  // namespace menuvo::startmenu
