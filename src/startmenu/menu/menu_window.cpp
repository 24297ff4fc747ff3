#include "menu_window.h"

#include <algorithm>
#include <thread>

#include "common/ini/settings.h"
#include "common/language/language.h"
#include "common/protocol/messages.h"
#include "common/protocol/names.h"
#include "common/shell/shell_logic.h"
#include "common/shell/system_queries.h"
#include "common/shell/user_name.h"
#include "common/win/crash_report.h"
#include "common/win/trace.h"
#include "startmenu/menu/menu_position.h"
#include "startmenu/shell/companions.h"
#include "startmenu/shell/metro_window.h"
#include "startmenu/shell/start_button.h"
#include "startmenu/shell/taskbar_control.h"

namespace menuvo::menu {

namespace {

constexpr UINT kMsgRunInitialLoad = WM_APP + 1;  // from the start-up thread, sent
constexpr UINT kMsgShowUserName = 0xFBA;
constexpr UINT kWatchdogMs = 1000;
constexpr int kMinimumMenuHeight = 185;
constexpr int kWorkAreaMargin = 50;
constexpr int kDefaultMenuWidth = 410;
// How long creation waits for the service window it has just started. The service normally
// shows up within a second; after the bound start-up goes on and the list is asked for as
// soon as the window appears, so a slow or missing service never holds the program.
constexpr DWORD kServiceWaitMs = 5000;

void RegisterMenuClass() {
  static const ATOM atom = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;  // exactly: no drop shadow
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = protocol::kMenuWindowClass;
    return RegisterClassExW(&wc);
  }();
  (void)atom;
}

RECT WorkAreaOf(HWND taskbar) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  const HMONITOR monitor = taskbar ? MonitorFromWindow(taskbar, MONITOR_DEFAULTTOPRIMARY)
                                   : MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY);
  if (GetMonitorInfoW(monitor, &info)) return info.rcWork;
  RECT area{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  return area;
}

}  // namespace

MenuWindow::MenuWindow(startmenu::AppContext& app) : app_(app) {
  RegisterMenuClass();
  HWND window = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, protocol::kMenuWindowClass,
                                protocol::kMenuWindowCaption, WS_POPUP | WS_CLIPCHILDREN, 0, 0,
                                kDefaultMenuWidth, 533, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
  window_.Reset(window);
  if (!window) return;
  SetWindowLongPtrW(window, GWLP_USERDATA, LONG_PTR(this));
  SetWindowLongPtrW(window, GWLP_WNDPROC, LONG_PTR(&MenuWindow::WndProc));
  app_.menu = this;

  // Companions first: stale service installers go, the hook server is told to stop.
  startmenu::StartCompanions(app_);
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
  StartStartupThread();
  SetTimer(window, kWatchdogTimer, kWatchdogMs, nullptr);
  controlPanel_ = std::make_unique<ControlPanelList>(window, kServiceWaitMs);
  startmenu::RequestHookProgram(app_);
}

MenuWindow::~MenuWindow() {
  if (app_.menu == this) app_.menu = nullptr;
  if (window_) {
    KillTimer(window_.Get(), kWatchdogTimer);
    SetWindowLongPtrW(window_.Get(), GWLP_USERDATA, 0);
  }
}

void MenuWindow::StartStartupThread() {
  HWND window = window_.Get();
  std::thread([this, window] {
    win::RunThreadGuarded([&] {
      // The first data load belongs to the user-interface thread; wait until it ran there.
      SendMessageW(window, kMsgRunInitialLoad, 0, 0);
      std::wstring name = shell::GetUserFullName();
      if (!IsWindow(window)) return;
      userDisplayName_ = std::move(name);
      PostMessageW(window, kMsgShowUserName, 0, 0);
      ini::ApplySkipStartScreen();
    });
  }).detach();
}

void MenuWindow::LoadInitStartMenuData() {
  if (initialised_) return;
  initialised_ = true;
  app_.consoleSession = startmenu::ReadConsoleSession();
  app_.startScreenPanelMode = ini::IsStartScreenPanelMode();
  ini::GetRecentProgramNumber(app_.settings);
}

LRESULT CALLBACK MenuWindow::WndProc(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
  auto* self = reinterpret_cast<MenuWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!self) return DefWindowProcW(window, msg, wp, lp);
  try {
    return self->Handle(msg, wp, lp);
  } catch (...) {
    Trace(L"MenuWindow: error in message ", msg);
    return DefWindowProcW(window, msg, wp, lp);
  }
}

LRESULT MenuWindow::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  HWND window = window_.Get();
  switch (msg) {
    case WM_QUERYENDSESSION:
      DefWindowProcW(window, msg, wp, lp);
      TerminateProcess(GetCurrentProcess(), 0);
      return 1;
    case WM_ACTIVATEAPP:
      DefWindowProcW(window, msg, wp, lp);
      if (IsShowing() && wp == 0 && !app_.openingMenu) HideMenu();
      return 0;
    case WM_WINDOWPOSCHANGING: {
      auto* pos = reinterpret_cast<WINDOWPOS*>(lp);
      pos->x = menuPos_.x;
      pos->y = menuPos_.y;
      return 0;
    }
    case WM_SHOWWINDOW:
      if (wp) {
        PrepareShow();
      } else if (HWND band = startmenu::FindTaskbar().band) {
        DWORD_PTR ignored = 0;
        SendMessageTimeoutW(band, protocol::kMsgBandNotice, 0, protocol::kBandMenuHidden,
                            SMTO_ABORTIFHUNG, 2000, &ignored);
      }
      break;
    case WM_PAINT: Paint(); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_CLOSE: CloseMenu(); return 0;
    case WM_TIMER:
      if (wp == kWatchdogTimer) startmenu::WatchdogTick(app_);
      return 0;
    case kMsgRunInitialLoad: LoadInitStartMenuData(); return 0;
    case WM_COPYDATA:
      return controlPanel_ &&
             controlPanel_->OnCopyData(reinterpret_cast<const COPYDATASTRUCT*>(lp));
    case kMsgShowUserName: InvalidateRect(window, nullptr, FALSE); return 0;
    case protocol::kMsgExitFromMenu: startmenu::ExitProgram(app_, true); return 0;
    case protocol::kMsgApplyHotCornersOnce:
      if (app_.watchdog.TakeFirstHotCornerRequest()) startmenu::EnsureHotCorners(app_);
      return 0;
    case protocol::kMsgHeartbeat: startmenu::OnHeartbeatAnswer(app_, lp); return 0;
    case protocol::kMsgHookProgramAlive: app_.watchdog.ResetHookProgramCounter(); return 0;
    case protocol::kMsgHotCornerLevel: app_.watchdog.SetHotCornerLevel(lp); return 0;
    case protocol::kMsgSettingsChanged: OnSettingsChanged(); return 0;
  }
  return DefWindowProcW(window, msg, wp, lp);
}

bool MenuWindow::IsShowing() const { return window_ && IsWindowVisible(window_.Get()); }

void MenuWindow::ResetBeforeShow() { app_.menuOpen = true; }

void MenuWindow::PrepareShow() {
  if (app_.startScreenPanelMode) return;
  HWND taskbar = startmenu::FindTaskbar().taskbar;
  const RECT work = WorkAreaOf(taskbar);
  ini::GetRecentProgramNumber(app_.settings);
  int h = app_.settings.menuMinHeight;
  h = std::min<int>(h, (work.bottom - work.top) - kWorkAreaMargin);
  menuHeight_ = std::max(h, kMinimumMenuHeight);
  // Without pinned rows the lists need ten pixels less.
  menuHeight_ -= 10;
  menuWidth_ = kDefaultMenuWidth;
  PlaceMenu();
}

void MenuWindow::PlaceMenu() {
  HWND taskbar = startmenu::FindTaskbar().taskbar;
  RECT rect{};
  if (!taskbar || !GetWindowRect(taskbar, &rect)) {
    // Without a taskbar the window keeps its place; only the size follows.
    SetWindowPos(window_.Get(), nullptr, 0, 0, menuWidth_, menuHeight_,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return;
  }
  const bool rtl = (GetWindowLongW(taskbar, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
  const MenuPlacement p =
      ComputeMenuPosition(shell::GetTaskbarEdge(), rtl, rect, menuWidth_, menuHeight_);
  menuPos_ = p.topLeft;
  pictureAnchor_ = p.pictureAnchor;
  SetWindowPos(window_.Get(), nullptr, menuPos_.x, menuPos_.y, menuWidth_, menuHeight_,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void MenuWindow::HideMenu() {
  app_.menuOpen = false;
  if (app_.button) app_.button->DrawButton(app_.buttonHover ? 1 : 0);
  ShowWindow(window_.Get(), SW_HIDE);
}

void MenuWindow::CloseMenu() {
  ShowWindow(window_.Get(), SW_HIDE);
  app_.menuOpen = false;
  if (app_.button) app_.button->RedrawButton();
}

void MenuWindow::ShowMetroMenu(bool byKey, bool byMouse) {
  if (!app_.metro) return;
  const int edge = shell::GetTaskbarEdge();
  int thickness = 0;
  RECT bar{};
  if (HWND taskbar = startmenu::FindTaskbar().taskbar; taskbar && GetWindowRect(taskbar, &bar))
    thickness = edge == shell::kEdgeBottom || edge == shell::kEdgeTop ? bar.bottom - bar.top
                                                                      : bar.right - bar.left;
  app_.metro->ToggleStartScreenPanel(app_.metro->StartScreenStyle(), thickness, byMouse, byKey,
                                     edge);
}

void MenuWindow::OnSettingsChanged() {
  if (app_.translator) {
    app_.translator->LoadLanguage(ini::GetLanguageName());
    if (app_.button) app_.button->ApplyLanguage(*app_.translator);
  }
  if (app_.button) {
    app_.button->LoadSkin();
    startmenu::MoveButtonOntoTaskbar(app_.button->Handle());
    app_.button->RegisterShortcuts();
  }
  app_.startScreenPanelMode = ini::IsStartScreenPanelMode();
  if (app_.metro) {
    app_.metro->RestoreSavedRect(false);
    app_.metro->ReadStartScreenStyle();
  }
  if (IsShowing()) CloseMenu();
}

void MenuWindow::Paint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window_.Get(), &ps);
  win::UniqueBrush brush(CreateSolidBrush(ini::kFixedMenuBackground));
  FillRect(dc, &ps.rcPaint, brush.Get());
  EndPaint(window_.Get(), &ps);
}

}  // namespace menuvo::menu
