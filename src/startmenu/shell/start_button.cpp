/*
 * Runs the layered Start button window. A static procedure finds the StartButton through
 * GWLP_USERDATA and calls Handle, which gives the mouse handler the first chance and then handles
 * program messages, timers, hotkeys, drops and display changes. Clicks, the Windows key, hotkeys
 * and context-menu choices all lead to ShowOrHideMenu, SwitchToMetro or RunCommand. These act
 * through the shared AppContext: its menu, its metro window, its watchdog and flags such as
 * menuOpen and openingMenu. Three timers handle delayed work: opening on hover, bringing the
 * button to the front and releasing typed-ahead keys.
 */
#include "start_button.h"

#include <shellapi.h>

#include <iterator>

#include "common/ini/settings.h"
#include "common/ini/settings_sections.h"
#include "common/protocol/messages.h"
#include "common/protocol/names.h"
#include "common/shell/launch.h"
#include "common/shell/shell_logic.h"
#include "common/shell/system_queries.h"
#include "common/win/files.h"
#include "common/win/trace.h"
#include "startmenu/shell/drop_pinning.h"
#include "startmenu/shell/menu_control.h"
#include "startmenu/shell/metro_window.h"
#include "startmenu/shell/shortcut_keys.h"
#include "startmenu/shell/start_button_menu.h"
#include "startmenu/shell/taskbar_control.h"
#include "startmenu/shell/taskbar_geometry.h"
#include "ui/picture.h"

namespace menuvo::startmenu {

namespace {

constexpr UINT_PTR kHoverTimer = 1;
constexpr UINT_PTR kForegroundTimer = 2;
constexpr UINT_PTR kTypeAheadTimer = 3;
// Type-ahead polling runs every 10 ms for at most 300 ticks, so held keys are released after about
// 3 seconds even if the search box never becomes ready.
constexpr UINT kTypeAheadMs = 10;
constexpr int kTypeAheadTicks = 300;  // the search box takes the keyboard this late at most
// Delay before hovering opens the menu; the hover timer is started only when a left click is set
// to open Metro instead.
constexpr UINT kHoverMs = 500;
// One-shot delay after ShowOnTaskbar before the WM_TIMER case brings the button to the front.
constexpr UINT kForegroundMs = 5000;
// Asks the shell again whether the taskbar auto-hides, once an opening is over.
constexpr UINT kMsgRefreshAutoHide = WM_APP + 10;
// Used when the settings name no skin; skin files are named folder + skin name + state suffix.
constexpr wchar_t kDefaultSkin[] = L"Rid8avovi";

// The update and feedback pages of the product.
constexpr wchar_t kUpdatePage[] = L"https://menuvo.zorvik.example/update";
constexpr wchar_t kFeedbackPage[] = L"https://menuvo.zorvik.example/feedback";

// Position matters: OnHotKey and kItemOf in RegisterShortcuts index shortcutIds_ in this order, 0
// settings, 1 Metro, 2 Run, 3 sidebar.
struct ShortcutSlot {
  ini::HotKeyName key;
  const wchar_t* atomName;
};
constexpr ShortcutSlot kShortcuts[4] = {
    {ini::HotKeyName::Setting, L"Menuvo_Setttings_KeyId"},
    {ini::HotKeyName::Metro, L"Menuvo_Metro_KeyId"},
    {ini::HotKeyName::Run, L"Menuvo_Run_KeyId"},
    {ini::HotKeyName::Siderbar, L"Menuvo_Sidebar_HotKey"},
};

// Indexed by drawing state (0 normal, 1 hover, 2 pressed); DrawButton rejects any other state
// before indexing.
const wchar_t* const kSkinSuffix[3] = {L"_normal.png", L"_hover.png", L"_click.png"};

// The picture drawn when the skin has none for a state: a round button in three shades.
ui::Picture BuiltInPicture(int state) {
  static const uint32_t kShade[3] = {0xFF1E64B4, 0xFF3C8CDC, 0xFF0F3C78};
  ui::Bitmap32 bitmap(kButtonWidth, kButtonHeight);
  bitmap.Fill(0);
  // Pixels within radius 17 of the centre get the state's shade; all others keep the fill value 0.
  const int cx = kButtonWidth / 2, cy = kButtonHeight / 2, r = 17;
  for (int y = 0; y < kButtonHeight; ++y)
    for (int x = 0; x < kButtonWidth; ++x)
      if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) bitmap.SetPixel(x, y, kShade[state]);
  return ui::Picture(std::move(bitmap));
}

// SMTO_ABORTIFHUNG gives up at once on a hung band thread, and the 2-second limit bounds a slow
// one; a null band skips the call and returns 0.
LRESULT SendToBand(HWND band, UINT msg, WPARAM wp, LPARAM lp) {
  DWORD_PTR result = 0;
  if (band) SendMessageTimeoutW(band, msg, wp, lp, SMTO_ABORTIFHUNG, 2000, &result);
  return LRESULT(result);
}

// Looks the band up again on every call.
LRESULT SendToBand(UINT msg, WPARAM wp, LPARAM lp) { return SendToBand(FindTaskbar().band, msg, wp, lp); }

void PressKey(WORD key, DWORD flags) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.dwFlags = flags;
  // The marker lets the program's keyboard hook tell these synthetic keys from the user's.
  input.ki.dwExtraInfo = protocol::kSyntheticKeyMarker;
  SendInput(1, &input, sizeof input);
}

void ReleaseShortcutKeys(int shortcut) {
  for (WORD key : KeysToRelease(shortcut)) PressKey(key, KEYEVENTF_KEYUP);
}

// Judged only by the class name of the foreground window.
bool StartScreenOrAppInFront() {
  const std::wstring fg = shell::GetForegroundClassName();
  return fg == protocol::kStartScreenClass || fg == protocol::kMetroAppClass;
}

void BringDesktopForward() {
  if (HWND desktop = FindWindowW(protocol::kDesktopClass, nullptr)) {
    SetForegroundWindow(desktop);
    ShowWindow(desktop, SW_SHOW);
    BringWindowToTop(desktop);
    SetFocus(desktop);
  }
}

void ShowRunDialog(HWND owner) {
  // The shell's Run dialog (shell32 ordinal 61).
  using RunFileDlgFn = void(WINAPI*)(HWND, HICON, LPCWSTR, LPCWSTR, LPCWSTR, UINT);
  HMODULE shell32 = GetModuleHandleW(L"shell32.dll");
  // Loaded only when not already in the process; nothing is called if the ordinal lookup fails.
  if (!shell32) shell32 = LoadLibraryW(L"shell32.dll");
  auto fn = reinterpret_cast<RunFileDlgFn>(
      reinterpret_cast<void*>(GetProcAddress(shell32, MAKEINTRESOURCEA(61))));
  if (fn) fn(owner, nullptr, nullptr, nullptr, nullptr, 0);
}

// The static's initializer runs on the first call only, so the class is registered once per
// process. Its procedure is plain DefWindowProc because the constructor installs
// StartButton::WndProc only after storing this.
ATOM RegisterButtonClass() {
  static const ATOM atom = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = [](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
      return DefWindowProcW(w, m, wp, lp);
    };
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = protocol::kStartButtonClass;
    return RegisterClassExW(&wc);
  }();
  return atom;
}

}  // namespace

StartButton::StartButton(AppContext& app) : app_(app) {
  fullScreen_ = std::make_unique<FullScreenDetector>([this](bool isFull) { OnFullScreenChange(isFull); });
  RegisterButtonClass();
  HWND window = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_LAYERED | WS_EX_TOPMOST,
                                protocol::kStartButtonClass, protocol::kStartButtonCaption,
                                WS_POPUP, 0, 0, kButtonWidth, kButtonHeight, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
  window_.Reset(window);
  // Without a window the object stays half built, with no skin, shortcuts or type-ahead keys;
  // WatchTypeAhead checks typeAhead_ for this reason.
  if (!window) return;
  // USERDATA is set before the procedure is swapped, so the first message WndProc sees already
  // finds this.
  SetWindowLongPtrW(window, GWLP_USERDATA, LONG_PTR(this));
  SetWindowLongPtrW(window, GWLP_WNDPROC, LONG_PTR(&StartButton::WndProc));
  // The skin subfolder name is appended to the program's folder with no separator added.
  skinFolder_ = app_.exeFolder + L"StartButtonSkin\\";
  LoadSkin();
  if (app_.translator) ApplyLanguage(*app_.translator);
  RegisterShortcuts();
  DragAcceptFiles(window, TRUE);
  typeAhead_ = std::make_unique<TypeAheadKeys>();
}

// Hotkeys are unregistered before their atoms are released because the atoms are the hotkey ids.
// Clearing USERDATA sends later messages to DefWindowProc rather than to a destroyed object.
StartButton::~StartButton() {
  UnregisterShortcuts();
  ReleaseShortcutAtoms();
  if (window_) SetWindowLongPtrW(window_.Get(), GWLP_USERDATA, 0);
}

// No exception may cross the Win32 callback. Any exception thrown while handling is traced, and
// the message then gets default handling.
LRESULT CALLBACK StartButton::WndProc(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
  auto* self = reinterpret_cast<StartButton*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!self) return DefWindowProcW(window, msg, wp, lp);
  try {
    return self->Handle(msg, wp, lp);
  } catch (...) {
    Trace(L"StartButton: error in message ", msg);
    return DefWindowProcW(window, msg, wp, lp);
  }
}

LRESULT StartButton::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  HWND window = window_.Get();
  // Mouse messages claimed by HandleMouse return 0 with no default processing.
  if (HandleMouse(msg, wp, lp)) return 0;
  switch (msg) {
    case protocol::kMsgWindowsKey: OnWindowsKey(lp); return 0;
    case protocol::kMsgToggleMenu: OnToggleRequest(); return 0;
    // The answer to the refresh that TaskbarAutoHides posts; it is read here, outside the click
    // path.
    case kMsgRefreshAutoHide: taskbarAutoHides_ = shell::IsTaskbarAutoHide(); return 0;
    case protocol::kMsgHideButton:
      if (app_.menu) app_.menu->CloseMenu();
      ShowWindow(window, SW_HIDE);
      RestoreTaskbar(app_);
      return 0;
    case protocol::kMsgExitFromButton: ExitProgram(app_, true); return 0;
    case WM_HOTKEY: OnHotKey(wp); return 0;
    case WM_COMMAND:
      // A context-menu item's id, as a menu tracked by the button sends it (not a control's).
      if (lp == 0 && HIWORD(wp) == 0) RunCommand(LOWORD(wp));
      return 0;
    case WM_DROPFILES: OnDropFiles(reinterpret_cast<HDROP>(wp)); return 0;
    case WM_TIMER:
      if (wp == kHoverTimer) OnHoverTimer();
      if (wp == kForegroundTimer) {
        // One-shot: the timer is killed on its first tick.
        KillTimer(window, kForegroundTimer);
        // An open menu keeps the keyboard: the button only comes to the top then.
        const bool menuUp = app_.openingMenu || (app_.menu && app_.menu->IsShowing());
        Trace(L"Start button to the front, foreground taken:", menuUp ? 0 : 1);
        if (menuUp) {
          SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        } else {
          BringWindowToTop(window);
          shell::ForceForegroundWindow(window);
        }
      }
      if (wp == kTypeAheadTimer) OnTypeAheadTimer();
      return 0;
    case WM_DISPLAYCHANGE:
      DefWindowProcW(window, msg, wp, lp);
      // After default handling, the button is placed again and redrawn in the normal state for the
      // new display layout.
      MoveButtonOntoTaskbar(window);
      DrawButton(0);
      return 0;
    case WM_SETTINGCHANGE:
      DefWindowProcW(window, msg, wp, lp);
      taskbarAutoHides_.reset();  // the shell's setting may be what changed
      // Only a work-area change moves the button.
      if (wp == SPI_SETWORKAREA) MoveButtonOntoTaskbar(window);
      return 0;
    case WM_WINDOWPOSCHANGING: {
      DefWindowProcW(window, msg, wp, lp);
      auto* pos = reinterpret_cast<WINDOWPOS*>(lp);
      // Any move, whoever asks for it, is replaced by the button's place on the taskbar; when no
      // place is found the requested position stands.
      if (!(pos->flags & SWP_NOMOVE)) {
        if (const auto p = PlaceButtonOnTaskbar(window)) {
          pos->x = p->x;
          pos->y = p->y;
        }
      }
      return 0;
    }
    case WM_QUERYENDSESSION:
      DefWindowProcW(window, msg, wp, lp);
      // closingAllowed is set, and then the process is ended outright with exit code 0.
      app_.closingAllowed = true;
      TerminateProcess(GetCurrentProcess(), 0);
      return 1;
    case WM_CLOSE:
      // Close requests are swallowed until closingAllowed is set; after that, default handling
      // destroys the window.
      if (!app_.closingAllowed) return 0;
      break;
  }
  return DefWindowProcW(window, msg, wp, lp);
}

bool StartButton::HandleMouse(UINT msg, WPARAM, LPARAM) {
  HWND window = window_.Get();
  switch (msg) {
    case WM_MOUSEMOVE:
      // Leave tracking is requested once per entry: further moves are swallowed until
      // WM_MOUSELEAVE clears tracking_.
      if (tracking_) return true;
      tracking_ = true;
      {
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window, 0};
        TrackMouseEvent(&track);
      }
      app_.buttonHover = true;
      // With the menu open, the button keeps its pressed picture and no hover timer starts.
      if (app_.menuOpen) return true;
      if (ini::GetLeftClickOpensMetro()) SetTimer(window, kHoverTimer, kHoverMs, nullptr);
      DrawButton(1);
      return true;
    case WM_MOUSELEAVE:
      tracking_ = false;
      app_.buttonHover = false;
      KillTimer(window, kHoverTimer);
      if (!app_.menuOpen) DrawButton(0);
      return true;
    case WM_LBUTTONDOWN:
    // CS_DBLCLKS turns a quick second press into WM_LBUTTONDBLCLK, which is handled as another
    // press so it still toggles.
    case WM_LBUTTONDBLCLK:
      OnLeftDown();
      return true;
    case WM_RBUTTONUP:
      if (app_.menu && app_.menu->IsShowing()) app_.menu->CloseMenu();
      // The menu and, in panel mode, the start-screen panel close before the context menu is
      // tracked.
      if (app_.startScreenPanelMode && app_.metro) app_.metro->CloseIfShown();
      ShowContextMenu();
      return true;
  }
  return false;
}

void StartButton::OnLeftDown() {
  KillTimer(window_.Get(), kHoverTimer);
  // Presses do nothing until the watchdog reports the hook ready.
  if (!app_.watchdog.HookReady()) return;
  // In this mode a click switches to Metro, and the hover timer is what opens the menu.
  if (ini::GetLeftClickOpensMetro()) {
    SwitchToMetro();
    DrawButton(2);
    return;
  }
  OnToggleRequest();
}

void StartButton::OnToggleRequest() {
  const TaskbarWindows bar = FindTaskbar();
  // Because of the && order, the auto-hide check and its refresh post happen only when the menu
  // exists and is about to open, not when it closes.
  if (app_.menu && !app_.menu->IsShowing() && TaskbarAutoHides())
    SendToBand(bar.band, protocol::kMsgBandNotice, 0, protocol::kBandMenuOpening);
  // The taskbar already found is passed on, so ShowOrHideMenu does not look it up again.
  ShowOrHideMenu(false, true, &bar);
}

bool StartButton::TaskbarAutoHides() {
  // The shell's answer is a message to its process and back, on the click's way to the
  // menu: the answer read after the last opening serves the next one, and a settings change
  // makes the next click ask again.
  if (!taskbarAutoHides_) return *(taskbarAutoHides_ = shell::IsTaskbarAutoHide());
  // The refresh is handled once the message loop gets back to it, after the current opening is
  // done.
  PostMessageW(window_.Get(), kMsgRefreshAutoHide, 0, 0);
  return *taskbarAutoHides_;
}

void StartButton::OnHoverTimer() {
  if (!app_.menu) return;
  if (app_.startScreenPanelMode) {
    app_.menu->ShowMetroMenu(false, true);
    return;
  }
  // The hover timer keeps running until the mouse leaves or clicks; later ticks return here once
  // the menu shows.
  if (app_.menu->IsShowing()) return;
  HWND menu = app_.menu->Handle();
  // openingMenu is raised for the whole show, so the foreground timer treats the menu as up;
  // menuOpen is set only after the show.
  app_.openingMenu = true;
  app_.menu->ResetBeforeShow();
  ShowWindow(menu, SW_SHOW);
  SendToBand(protocol::kMsgBandNotice, WPARAM(menu), protocol::kBandMenuOpening);
  SetForegroundWindow(menu);
  app_.menu->FocusSearchBoxAfterShow();
  DrawButton(2);
  app_.menuOpen = true;
  app_.openingMenu = false;
}

void StartButton::OnWindowsKey(LPARAM lp) {
  Trace(L"Windows key handed over at ", int64_t(GetTickCount64()));
  HandOverWindowsKey(lp);
  // Type-ahead handling comes after the hand-over because it depends on whether the menu is now
  // showing.
  WatchTypeAhead();
}

void StartButton::WatchTypeAhead() {
  // What was typed since the Windows key waits for the search box; when the key opened no
  // menu it goes on at once, to whatever is in front.
  if (!typeAhead_) return;
  KillTimer(window_.Get(), kTypeAheadTimer);
  if (!app_.menu || !app_.menu->IsShowing() || app_.startScreenPanelMode) {
    typeAhead_->Release();
    return;
  }
  // Restarts the tick count that OnTypeAheadTimer compares with kTypeAheadTicks.
  typeAheadTicks_ = 0;
  SetTimer(window_.Get(), kTypeAheadTimer, kTypeAheadMs, nullptr);
}

void StartButton::OnTypeAheadTimer() {
  const bool shown = app_.menu && app_.menu->IsShowing();
  // Keeps waiting while the menu shows but is not ready for typing. A hidden menu, a ready box or
  // the limit releases the held keys. Example: not-ready ticks 1 to 299 return here, and tick 300
  // releases.
  if (shown && !app_.menu->ReadyForTyping() && ++typeAheadTicks_ < kTypeAheadTicks) return;
  KillTimer(window_.Get(), kTypeAheadTimer);
  if (typeAhead_) typeAhead_->Release();
}

void StartButton::HandOverWindowsKey(LPARAM lp) {
  const bool startScreenAsked = lp == protocol::kWindowsKeyStartScreen;
  // A start-screen request with panel mode off is replayed to Windows as a Windows key press and
  // release.
  if (startScreenAsked && !app_.startScreenPanelMode) {
    // Hand the key back to Windows, marked so the hook component lets it through.
    PressKey(VK_LWIN, 0);
    PressKey(VK_LWIN, KEYEVENTF_KEYUP);
    return;
  }
  // An unready hook or full-screen suppression drops the key.
  if (!app_.watchdog.HookReady() || app_.fullScreenSuppressed) return;
  // In panel mode a start-screen request falls to ShowOrHideMenu, which shows the Metro panel
  // there.
  if (ini::GetWinKeyOpensMetro() && !startScreenAsked) {
    SwitchToMetro();
  } else {
    ShowOrHideMenu(true, false);
  }
}

void StartButton::ShowOrHideMenu(bool byKey, bool byMouse, const TaskbarWindows* found) {
  if (!app_.watchdog.HookReady() || !app_.menu) return;
  HWND window = window_.Get();
  const TaskbarWindows bar = found ? *found : FindTaskbar();
  HWND taskbar = bar.taskbar;
  if (app_.startScreenPanelMode) {
    // Unless the start screen or an app is already in front, the band is told, the taskbar goes
    // right behind the button in z-order and the program takes the foreground before
    // ShowMetroMenu.
    if (!StartScreenOrAppInFront()) {
      SendToBand(protocol::kMsgBandNotice, 0, protocol::kBandMenuShown);
      if (taskbar) SetWindowPos(taskbar, window, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      MoveButtonOntoTaskbar(window);
      shell::ForceForegroundWindow(app_.mainWindow);
      BringWindowToTop(window);
      SetForegroundWindow(window);
    }
    app_.openingMenu = true;
    app_.menu->ShowMetroMenu(byKey, byMouse);
    app_.openingMenu = false;
    return;
  }
  // A request while the menu shows hides it, which makes this call a toggle.
  if (app_.menu->IsShowing()) {
    app_.menu->HideMenu();
    return;
  }
  HWND menu = app_.menu->Handle();
  ShowTimeline& timeline = app_.showTimeline;
  timeline.Begin();
  app_.openingMenu = true;
  // openingTaskbar holds the taskbar already found only while ShowMenuWindow runs, and is cleared
  // right after.
  app_.openingTaskbar = bar;
  if (byKey && typeAhead_) typeAhead_->MenuOpening();  // keys typed now wait for the box
  app_.menu->ResetBeforeShow();
  timeline.Mark(L"reset");
  ShowMenuWindow(bar.band);
  app_.openingTaskbar.reset();
  DrawButton(2);
  timeline.Mark(L"button");
  app_.menuOpen = true;
  // Puts the taskbar directly behind the button in z-order, so the button stays drawn over it.
  if (taskbar) SetWindowPos(taskbar, window, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  MoveButtonOntoTaskbar(window);
  timeline.Mark(L"taskbar");
  app_.openingMenu = false;
  // The main window is forced to the foreground first; then the menu is raised, made foreground,
  // switched to and shown.
  shell::ForceForegroundWindow(app_.mainWindow);
  timeline.Mark(L"force");
  BringWindowToTop(menu);
  SetForegroundWindow(menu);
  shell::SwitchToWindow(menu, true);
  ShowWindow(menu, SW_SHOW);
  timeline.Mark(L"foreground");
  // BeganMs is read before Finish, which clears the timeline and would make it return 0.
  const double began = timeline.BeganMs();
  Trace(L"Menu opening steps, milliseconds:", timeline.Finish(), L" | began ", began);
}

void StartButton::ShowMenuWindow(HWND band) {
  HWND menu = app_.menu->Handle();
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  const DWORD self = GetCurrentThreadId();
  DWORD focusThread = 0;
  // Finds the thread that owns the focused window of the foreground thread. Attaching this
  // thread's input to it lets this thread set the foreground and focus.
  if (GetGUIThreadInfo(GetWindowThreadProcessId(GetForegroundWindow(), nullptr), &info) &&
      info.hwndFocus)
    focusThread = GetWindowThreadProcessId(info.hwndFocus, nullptr);
  // No attach when no focus thread is found or when it is this thread. The detach at the end
  // happens only if the attach succeeded.
  const bool attached = focusThread && focusThread != self && AttachThreadInput(self, focusThread, TRUE);
  SendToBand(band, protocol::kMsgBandNotice, WPARAM(menu), protocol::kBandMenuShown);
  app_.showTimeline.Mark(L"band");
  // Foreground changes are unlocked and allowed for this process before the SetForegroundWindow
  // below.
  LockSetForegroundWindow(LSFW_UNLOCK);
  AllowSetForegroundWindow(GetCurrentProcessId());
  ShowWindow(menu, SW_SHOW);
  app_.showTimeline.Mark(L"shown");
  // The menu paints now, before the button, the taskbar and the foreground get their turn.
  UpdateWindow(menu);
  GdiFlush();
  app_.showTimeline.Mark(L"flushed");
  SetForegroundWindow(menu);
  app_.showTimeline.Mark(L"set foreground");
  app_.menu->FocusSearchBoxAfterShow();
  app_.showTimeline.Mark(L"focused");
  if (attached) AttachThreadInput(self, focusThread, FALSE);
}

void StartButton::SwitchToMetro() {
  const bool startScreenInFront = StartScreenOrAppInFront();
  if (!startScreenInFront) SetForegroundWindow(window_.Get());
  // In panel mode, the Metro window is stretched over the taskbar's monitor, takenFullScreen is
  // recorded and the panel is toggled in the full-screen style.
  if (app_.startScreenPanelMode) {
    if (app_.metro) {
      app_.metro->StretchOverTaskbarMonitor();
      app_.startScreen.Update([](StartScreenFlags& f) { f.takenFullScreen = true; });
      app_.metro->ToggleStartScreenPanel(kPanelStyleFullScreen, 0, false, false,
                                         shell::GetTaskbarEdge());
    }
    return;
  }
  // kTextDisEnable goes to kKelvraWinEnableName before the synthetic keys, and kTextEnable goes
  // after them.
  app_.Send(protocol::kKelvraWinEnableName, protocol::kTextDisEnable);
  // Releases any keys of the Metro shortcut still held, so they do not combine with the keys
  // pressed below.
  ReleaseShortcutKeys(ini::ReadHotKey(ini::HotKeyName::Metro));
  // With the start screen or an app in front, the desktop comes forward, and a Windows key is sent
  // only if the taskbar has a start-button child. Otherwise Ctrl+Esc is sent.
  if (startScreenInFront) {
    BringDesktopForward();
    HWND taskbar = FindTaskbar().taskbar;
    if (taskbar && FindWindowExW(taskbar, nullptr, protocol::kTaskbarStartClass, nullptr)) {
      PressKey(VK_LWIN, 0);
      PressKey(VK_LWIN, KEYEVENTF_KEYUP);
    }
  } else {
    PressKey(VK_CONTROL, 0);
    PressKey(VK_ESCAPE, 0);
    PressKey(VK_ESCAPE, KEYEVENTF_KEYUP);
    PressKey(VK_CONTROL, KEYEVENTF_KEYUP);
  }
  app_.Send(protocol::kKelvraWinEnableName, protocol::kTextEnable);
}

void StartButton::DrawButton(int state) {
  HWND window = window_.Get();
  if (!window || state < 0 || state > 2) return;
  // The skin file for the state is tried first; an empty picture falls back to the built-in
  // circle.
  ui::Picture picture = ui::Picture::FromFile(skinFolder_ + skinName_ + kSkinSuffix[state]);
  if (picture.Empty()) picture = BuiltInPicture(state);
  // Pictures without alpha are made opaque, since per-pixel alpha blending would treat zero alpha
  // as invisible.
  if (!picture.HasAlpha()) picture.MutableBitmap().MakeOpaque();
  int offset = 0;
  const TaskbarWindows w = FindTaskbar();
  if (w.band) {
    RECT band{};
    GetWindowRect(w.band, &band);
    // The picture is shifted down by an offset that depends on the taskbar edge and the band's
    // height.
    offset = ButtonPictureOffset(shell::GetTaskbarEdge(), band.bottom - band.top);
  }
  ui::Bitmap32 canvas(kButtonWidth, kButtonHeight);
  if (canvas.Empty()) return;
  canvas.Fill(0);
  const ui::Bitmap32& source = picture.Bitmap();
  // Copies into the button-sized canvas and clips whatever falls outside it; rows above the offset
  // stay 0.
  for (int y = 0; y < source.Height() && y + offset < kButtonHeight; ++y)
    for (int x = 0; x < source.Width() && x < kButtonWidth; ++x)
      canvas.SetPixel(x, y + offset, source.Pixel(x, y));
  RECT rect{};
  GetWindowRect(window, &rect);
  // The window's current position is passed, so the update redraws the button in place without
  // moving it.
  POINT position{rect.left, rect.top};
  SIZE size{kButtonWidth, kButtonHeight};
  POINT origin{0, 0};
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  win::WindowDc screen(nullptr);
  UpdateLayeredWindow(window, screen.Get(), &position, &size, canvas.Dc(), &origin, 0, &blend,
                      ULW_ALPHA);
}

void StartButton::RedrawButton() {
  // Priority: an open menu shows pressed, otherwise hover, otherwise normal.
  DrawButton(app_.menuOpen ? 2 : app_.buttonHover ? 1 : 0);
}

void StartButton::LoadSkin() {
  skinName_ = ini::GetSkinName();
  if (skinName_.empty()) skinName_ = kDefaultSkin;
  // Resets the window to the button size before drawing.
  SetWindowPos(window_.Get(), nullptr, 0, 0, kButtonWidth, kButtonHeight,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  DrawButton(0);
}

void StartButton::UnregisterShortcuts() {
  for (ATOM id : shortcutIds_)
    if (id) UnregisterHotKey(window_.Get(), id);
}

void StartButton::ReleaseShortcutAtoms() {
  // Each GlobalAddAtom counts one more reference; every one taken is given back.
  for (ATOM& id : shortcutIds_) {
    if (id) GlobalDeleteAtom(id);
    id = 0;
  }
}

void StartButton::RegisterShortcuts() {
  // Clearing earlier registrations and atoms first means a repeated call never registers twice or
  // keeps an extra atom reference.
  UnregisterShortcuts();
  ReleaseShortcutAtoms();
  // While a full-screen program is in front the shortcuts stay withdrawn (a settings change
  // meanwhile must not bring them back); they return when it goes.
  if (app_.fullScreenSuppressed) return;
  // Context-menu items that display each shortcut; the sidebar shortcut has no item (0).
  constexpr UINT kItemOf[4] = {kCmdSettings, kCmdSwitchToMetro, kCmdRun, 0};
  for (size_t i = 0; i < std::size(kShortcuts); ++i) {
    // The atom is taken even when the setting holds no shortcut. A value DecodeShortcut rejects,
    // or a zero atom, registers nothing.
    shortcutIds_[i] = GlobalAddAtomW(kShortcuts[i].atomName);
    const int value = ini::ReadHotKey(kShortcuts[i].key);
    if (kItemOf[i]) contextMenu_->SetShortcut(kItemOf[i], value);
    const auto shortcut = ini::DecodeShortcut(value);
    if (shortcut && shortcutIds_[i])
      RegisterHotKey(window_.Get(), shortcutIds_[i], shortcut->modifiers, shortcut->virtualKey);
  }
}

void StartButton::ApplyLanguage(const language::TLanguage& translator) {
  contextMenu_->Translate(translator);
}

void StartButton::OnHotKey(WPARAM id) {
  // The hotkey id is the slot's atom, so the slot's position picks the action.
  if (id == shortcutIds_[0]) {
    OpenSettings();
  } else if (id == shortcutIds_[1]) {
    SwitchToMetro();
  } else if (id == shortcutIds_[2]) {
    ShowRunDialog(window_.Get());
  } else if (id == shortcutIds_[3]) {
    // Flips the sidebar setting, then posts the new state to the band and a notice to the settings
    // window, whichever of them is found.
    const bool nowOn = ini::ToggleHotSidebar();
    if (HWND band = FindTaskbar().band)
      PostMessageW(band, protocol::kMsgBandNotice, 0,
                   nowOn ? protocol::kBandSidebarOn : protocol::kBandSidebarOff);
    if (HWND settings = FindWindowW(protocol::kSettingsWindowClass, protocol::kSettingsWindowCaption))
      PostMessageW(settings, protocol::kMsgSidebarToggled, 0, 0);
  }
}

void StartButton::OnFullScreenChange(bool isFull) {
  // With this setting on, shortcuts follow the full-screen state; with it off, suppression is
  // always cleared. Leaving full screen places and redraws the button in either case.
  if (ini::GetDeactivateFullScreen()) {
    app_.fullScreenSuppressed = isFull;
    if (isFull) {
      UnregisterShortcuts();
    } else {
      RegisterShortcuts();
    }
  } else {
    app_.fullScreenSuppressed = false;
  }
  if (!isFull) {
    MoveButtonOntoTaskbar(window_.Get());
    DrawButton(0);
  }
}

void StartButton::OnDropFiles(HDROP drop) {
  if (app_.pinned) {
    PinDroppedItems(*app_.pinned, app_.pinned->Paths().pinnedFolder, DroppedPaths(drop));
    // Asks the menu to lay out again with the newly pinned items; the drop is finished whether or
    // not pinning ran.
    app_.menuNeedsLayout = true;
  }
  if (drop) DragFinish(drop);
}

bool StartButton::ShowOnTaskbar() {
  const auto place = PlaceButtonOnTaskbar(window_.Get());
  if (!place) return false;
  SetWindowPos(window_.Get(), nullptr, place->x, place->y, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW | SWP_NOCOPYBITS);
  // Shown without activation, so the foreground stays where it was.
  ShowWindow(window_.Get(), SW_SHOWNOACTIVATE);
  RedrawButton();
  // Starts the one-shot timer that later brings the button to the front.
  SetTimer(window_.Get(), kForegroundTimer, kForegroundMs, nullptr);
  return true;
}

void StartButton::HideFromTaskbar() { ShowWindow(window_.Get(), SW_HIDE); }

void StartButton::OpenSettings() {
  ReleaseShortcutKeys(ini::ReadHotKey(ini::HotKeyName::Setting));
  if (StartScreenOrAppInFront()) BringDesktopForward();
  StartCompanion(app_, protocol::kSettingsExe, L"", SW_SHOWNORMAL);
}

void StartButton::ShowContextMenu() {
  win::UniqueMenu menu = contextMenu_->BuildPopup();
  if (!menu) return;
  HMENU m = menu.Get();
  POINT at{};
  GetCursorPos(&at);
  // Taking the foreground lets the popup close when the user clicks elsewhere, and the WM_NULL
  // posted afterwards lets it close cleanly.
  SetForegroundWindow(window_.Get());
  // TPM_RETURNCMD returns the chosen id, 0 when none, and TPM_NONOTIFY sends no WM_COMMAND. The id
  // is run directly, and 0 goes through RunCommand's default branch.
  const UINT command = TrackPopupMenu(m, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x,
                                      at.y, 0, window_.Get(), nullptr);
  PostMessageW(window_.Get(), WM_NULL, 0, 0);
  RunCommand(command);
}

void StartButton::RunCommand(UINT command) {
  HWND window = window_.Get();
  switch (command) {
    case kCmdSettings: OpenSettings(); break;
    case kCmdSwitchToMetro: SwitchToMetro(); break;
    case kCmdExplorer: ShellExecuteW(window, L"open", L"explorer.exe", nullptr, nullptr, SW_SHOW); break;
    case kCmdUpdates: shell::ShellOpen(window, kUpdatePage, L""); break;
    case kCmdSupport: {
      const std::wstring version = shell::GetFileVersionNumbers(win::ExePath());
      // The feedback address carries the executable's file version as a query parameter.
      shell::ShellOpen(window, std::wstring(kFeedbackPage) + L"?product=Menuvo&ver=" + version, L"");
      break;
    }
    case kCmdAbout: StartCompanion(app_, protocol::kAboutExe, L"", SW_SHOWNORMAL); break;
    case kCmdWhatsNew: shell::ShellOpen(window, app_.exeFolder + L"Update History.txt", L""); break;
    case kCmdRun: ShowRunDialog(window); break;
    case kCmdExit: ExitProgram(app_, true); break;
    // Any id not listed is tried as a Power submenu item.
    default: RunPowerCommand(command); break;
  }
}

void StartButton::RunPowerCommand(UINT command) {
  const auto power = PowerCommandOf(command);
  // Does nothing when the id maps to no power command or no handler was set through
  // SetPowerCommandHandler.
  if (!power || !powerCommands_) return;
  try {
    powerCommands_(*power);
  } catch (...) {
    // A power command that fails leaves the button as it was; nothing to tell the user.
  }
}

}  // namespace menuvo::startmenu
