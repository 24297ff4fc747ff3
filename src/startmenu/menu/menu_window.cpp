// The frame of the menu window: creation in its fixed order, the first data load, the
// message table and the settings-changed reload.
#include "startmenu/menu/menu_window.h"

#include <dwmapi.h>
#include <windowsx.h>

#include "common/ini/settings.h"
#include "common/ini/settings_sections.h"
#include "common/language/language.h"
#include "common/protocol/messages.h"
#include "common/protocol/names.h"
#include "common/shell/system_queries.h"
#include "common/shell/user_name.h"
#include "common/win/trace.h"
#include "startmenu/catalogue/usage_store.h"
#include "startmenu/shell/companions.h"
#include "startmenu/shell/metro_window.h"
#include "startmenu/shell/start_button.h"
#include "startmenu/shell/taskbar_control.h"

#ifndef WM_DWMCOLORIZATIONCOLORCHANGED
#define WM_DWMCOLORIZATIONCOLORCHANGED 0x0320
#endif

namespace menuvo::menu {

namespace {

constexpr UINT kMsgRunInitialLoad = WM_APP + 1;  // sent by the start-up thread
constexpr UINT kMsgShowUserName = 0xFBA;
constexpr UINT kWatchdogMs = 1000;
// How long creation waits for the service window it has just started. The service normally
// shows up within a second; after the bound start-up goes on and the list is asked for as
// soon as the window appears, so a slow or missing service never holds the program.
constexpr DWORD kServiceWaitMs = 5000;

// One step of a reload: an error skips this step only.
template <typename Step>
void Guarded(const wchar_t* name, Step&& step) {
  try {
    step();
  } catch (...) {
    Trace(L"Menu step failed:", name);
  }
}

}  // namespace

MenuWindow::MenuWindow(startmenu::AppContext& app) : app_(app), form_(std::make_unique<MenuForm>()) {
  c_ = CreateMenuComponents(*form_);
  if (!form_->Handle()) return;
  NameChildWindows();
  DisownTreeToolTips();
  app_.menu = this;
  FormCreate();
}

MenuWindow::~MenuWindow() {
  if (app_.menu == this) app_.menu = nullptr;
  if (HWND window = Handle()) KillTimer(window, kWatchdogTimer);
  // The workers only post to the window; they end before the window goes.
  startupThread_.Join();
  form_->OnMessage = nullptr;
  form_.reset();
}

void MenuWindow::FormCreate() {
  HWND window = Handle();
  userDisplayName_.clear();
  startmenu::StartCompanions(app_);  // companions, then the system's own Start button hidden
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
  backdrop_ = ui::Bitmap32();
  LoadRightColumn();
  allProgramsShown_ = false;
  rightColumnKeyMode_ = false;
  TranslateComponents();
  ApplyTexts();
  iconSize_ = ini::GetIconSize(app_.settings);

  form_->OnMessage = [this](UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    bool handled = false;
    result = HandleMessage(msg, wp, lp, handled);
    return handled;
  };
  form_->OnPositionChanging = [this](ui::Form&, WINDOWPOS& pos) {
    pos.x = menuPos_.x;
    pos.y = menuPos_.y;
  };
  form_->OnShow = [this](ui::Form&) { FormShow(); };
  form_->OnHide = [this](ui::Form&) { FormHide(); };
  form_->OnPaint = [this](ui::Canvas& canvas) { PaintBackdrop(canvas); };
  form_->OnPainted = [this](double microseconds) { TraceShowPainted(microseconds); };
  form_->OnClick = [this](ui::Control&) {
    // -1 once the pointer went from a row to the power button.
    if (currentRightItem_ >= 0 && currentRightItem_ < kRightRows)
      c_.rowButtons[size_t(currentRightItem_)]->SetState(controls::rbsUp);
  };
  form_->OnMouseDown = [this](ui::Control&, ui::MouseButton, ui::ShiftState, int, int) {
    rightColumnActive_ = false;
    menuOpenedFor_ = -1;
  };
  WireViews();
  WireProgramLists();
  WireRightColumn();
  WirePowerButton();
  WireKeys();

  startupThread_.Start(window, {kMsgRunInitialLoad, kMsgShowUserName, &shell::GetUserFullName,
                                [] { ini::ApplySkipStartScreen(); }});
  SetTimer(window, kWatchdogTimer, kWatchdogMs, nullptr);
  programTreeWorker_.Start(window, kMsgProgramTreeWork, app_.is64BitWindows);
  controlPanel_ = std::make_unique<ControlPanelList>(window, kServiceWaitMs);
  startmenu::RequestHookProgram(app_);
  ApplyBackgroundColor();
  ApplyStyleImages(!ini::IsStartScreenPanelMode() && ini::GetWin8Style() == 1 ? 1 : 0);
}

void MenuWindow::NameChildWindows() {
  // Tools that walk windows (and the desktop tests) find the windowed parts by name.
  for (ui::Component* component : form_->Components()) {
    if (!component->IsKindOf(ui::Kind::WindowedControl) || component->IsKindOf(ui::Kind::Edit))
      continue;
    if (HWND h = static_cast<ui::WindowedControl*>(component)->Handle())
      SetWindowTextW(h, component->Name().c_str());
  }
}

void MenuWindow::DisownTreeToolTips() {
  // Every show moves the windows the menu owns along with it in z-order (under Wine a
  // display-server reconfigure each, 1-5 ms). The trees' own tool tips need no owner: they
  // are topmost and put themselves on top when they appear.
  for (ui::TreeView* tree : {c_.pinnedTree, c_.frequentTree, c_.programTree})
    if (HWND tip = tree->Handle() ? TreeView_GetToolTips(tree->Handle()) : nullptr)
      SetWindowLongPtrW(tip, GWLP_HWNDPARENT, 0);
}

void MenuWindow::LoadInitStartMenuData() {
  if (initialised_) return;
  initialised_ = true;
  app_.consoleSession = startmenu::ReadConsoleSession();
  c_.popMenuIcons->AssignSystem(ui::SystemImageSize::Small);
  ApplyMenuFont();
  largeText_ = ini::IsLargeFont();
  SetupImageLists();
  RefreshTexts();
  if (app_.pinned) app_.pinned->Reload();
  ApplyTextSizes(largeText_);
  FitRightColumnWidth();

  frequentStyle_ = ini::GetFrequentlyStyle();
  highlightNewly_ = ini::GetHighlightNewly();
  hideAccountPicture_ = ini::GetHideAccountPicture();
  recentPrograms_ = ini::GetRecentProgramNumber(app_.settings);
  app_.startScreenPanelMode = ini::IsStartScreenPanelMode();
  disableTransparency_ = ini::GetDisableTransparency();
  if (app_.usage) app_.usage->TrackingOff = ini::IsFrequentlyStyleZero();
  win8Style_ = ini::GetWin8Style();
  ApplyAlphaBlending();

  LayoutBackground();
  LayoutFrame();
  LoadFontColors();
  BuildPowerMenu();
  c_.searchTimer->OnTimer = [this](ui::Timer&) { OnSearchTimer(); };
  c_.searchTimer->SetEnabled(true);
}

void MenuWindow::OnSearchTimer() {
  // One late start only: the timer switches itself off before the search endpoint starts.
  c_.searchTimer->SetEnabled(false);
  if (OnSearchEndpointDue) OnSearchEndpointDue();
}

void MenuWindow::TraceShowPainted(double paintMicroseconds) {
  // The menu's own work of a show: preparing it and its first paint (what the Start button
  // does in between is not the menu's).
  if (showPrepareMicroseconds_ < 0) return;
  Trace(L"Menu shown and painted, microseconds:",
        int64_t(showPrepareMicroseconds_ + paintMicroseconds));
  showPrepareMicroseconds_ = -1;
  app_.showTimeline.Mark(L"painted");
  PrefetchProgramTree();  // a folder changed since the last read: read it before a click needs it
}

void MenuWindow::RefreshUserName() {
  startupThread_.Start(Handle(), {0, kMsgShowUserName, &shell::GetUserFullName, nullptr});
}

LRESULT MenuWindow::HandleMessage(UINT msg, WPARAM wp, LPARAM lp, bool& handled) {
  HWND window = Handle();
  // Seen before the move reaches the control under the pointer.
  if (msg == WM_MOUSEMOVE) pointerSinceShow_.Seen({GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
  handled = true;
  switch (msg) {
    case WM_QUERYENDSESSION:
      DefWindowProcW(window, msg, wp, lp);
      TerminateProcess(GetCurrentProcess(), 0);
      return 1;
    case WM_ACTIVATEAPP:
      DefWindowProcW(window, msg, wp, lp);
      OnActivateApp(wp != 0, DWORD(lp));
      return 0;
    case WM_CLOSE:
      FormClose();
      ShowWindow(window, SW_HIDE);
      return 0;
    case WM_TIMER:
      if (wp != kWatchdogTimer) break;
      startmenu::WatchdogTick(app_);
      return 0;
    case WM_COPYDATA:
      return controlPanel_ && controlPanel_->OnCopyData(reinterpret_cast<const COPYDATASTRUCT*>(lp));
    case WM_DWMCOLORIZATIONCOLORCHANGED: OnColorizationChanged(wp); return 0;
    case kMsgRunInitialLoad:
      LoadInitStartMenuData();
      PrefetchProgramTree();
      return 0;
    case protocol::kMsgExitFromMenu: startmenu::ExitProgram(app_, true); return 0;
    case protocol::kMsgApplyHotCornersOnce:
      if (app_.watchdog.TakeFirstHotCornerRequest()) startmenu::EnsureHotCorners(app_);
      return 0;
    case protocol::kMsgRefreshAccountName: RefreshUserName(); return 0;
    case protocol::kMsgHeartbeat: startmenu::OnHeartbeatAnswer(app_, lp); return 0;
    case protocol::kMsgHookProgramAlive: app_.watchdog.ResetHookProgramCounter(); return 0;
    case protocol::kMsgHotCornerLevel: app_.watchdog.SetHotCornerLevel(lp); return 0;
    case protocol::kMsgSettingsChanged: OnSettingsChanged(); return 0;
    case kMsgShowUserName:
      if (auto name = startupThread_.TakeName()) userDisplayName_ = std::move(*name);
      c_.userLabel->SetCaption(userDisplayName_);
      return 0;
    case kMsgResolveProgramIcons: ResolveProgramIcons(); return 0;
    case kMsgProgramTreeWork: TakeProgramTreeWork(); return 0;
    case WM_MOUSEWHEEL:
      if (!ScrollProgramTree(wp, lp)) break;
      return 0;
    case kMsgOpenPowerMenu:
      if (OnOpenPowerMenu) OnOpenPowerMenu();
      return 0;
  }
  handled = false;
  return 0;
}

bool MenuWindow::IsShowing() const { return form_->Showing(); }

void MenuWindow::ShowMetroMenu(bool byKey, bool byMouse) {
  if (!app_.metro) return;
  taskbarEdge_ = shell::GetTaskbarEdge();
  int thickness = 0;
  RECT bar{};
  if (HWND taskbar = startmenu::FindTaskbar().taskbar; taskbar && GetWindowRect(taskbar, &bar))
    thickness = taskbarEdge_ == shell::kEdgeBottom || taskbarEdge_ == shell::kEdgeTop
                    ? bar.bottom - bar.top
                    : bar.right - bar.left;
  app_.metro->ToggleStartScreenPanel(app_.metro->StartScreenStyle(), thickness, byMouse, byKey,
                                     taskbarEdge_);
}

void MenuWindow::OnSettingsChanged() {
  if (app_.button) {
    Guarded(L"button skin", [&] { app_.button->LoadSkin(); });
    Guarded(L"button place", [&] { startmenu::MoveButtonOntoTaskbar(app_.button->Handle()); });
    Guarded(L"button shortcuts", [&] { app_.button->RegisterShortcuts(); });
  }
  Guarded(L"right column", [&] {
    const int controlPanelBefore = rightValues_[size_t(ini::RightItem::ControlPanel)];
    LoadRightColumn();
    const int controlPanelNow = rightValues_[size_t(ini::RightItem::ControlPanel)];
    if (controlPanelNow != controlPanelBefore && controlPanelNow == ini::kItemSubmenu) {
      if (HWND service = FindWindowW(protocol::kServiceWindowClass, protocol::kServiceWindowCaption))
        PostMessageW(service, protocol::kMsgSendControlPanelList, 0, 0);
    }
  });
  Guarded(L"language", [&] { ApplyLanguage(); });
  Guarded(L"snapshots", [&] {
    frequentStyle_ = ini::GetFrequentlyStyle();
    highlightNewly_ = ini::GetHighlightNewly();
    hideAccountPicture_ = ini::GetHideAccountPicture();
    app_.startScreenPanelMode = ini::IsStartScreenPanelMode();
    disableTransparency_ = ini::GetDisableTransparency();
    win8Style_ = ini::GetWin8Style();
    if (app_.usage) {
      app_.usage->TrackingOff = ini::IsFrequentlyStyleZero();
      app_.usage->SourcesChanged();  // the frequent style sorts the list
    }
  });
  Guarded(L"background", [&] {
    ApplyBackgroundColor();
    ApplyAlphaBlending();
  });
  Guarded(L"style pictures", [&] {
    if (app_.metro) app_.metro->RestoreSavedRect(false);
    if (!app_.startScreenPanelMode) ApplyStyleImages(ini::GetWin8Style() == 1 ? 1 : 0);
    if (app_.metro) app_.metro->ReadStartScreenStyle();
  });
  Guarded(L"icon size", [&] {
    const int size = ini::GetIconSize(app_.settings);
    if (size == iconSize_) return;
    iconSize_ = size;
    lastMenuHeight_ = -1;
    if (app_.pinned) app_.pinned->SetChanged();
    SetupImageLists();
  });
  Guarded(L"program count", [&] {
    const int count = ini::GetRecentProgramNumber(app_.settings);
    ini::GetRecentItemsNumber();
    if (count == recentPrograms_) return;
    recentPrograms_ = count;
    if (app_.pinned) app_.pinned->SetChanged();
    lastMenuHeight_ = -1;
  });
  Guarded(L"font colours", [&] {
    if (ini::GetFontColorLeft() != leftFontColor_ || ini::GetFontColorRight() != rightFontColor_)
      LoadFontColors();
  });
  Guarded(L"power menu", [&] { BuildPowerMenu(); });
  Guarded(L"frame", [&] { LayoutFrame(); });
  Guarded(L"close", [&] {
    if (IsShowing()) CloseMenu();
  });
}

}  // namespace menuvo::menu
