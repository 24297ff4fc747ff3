// The menu and the foreground: the menu goes away when another program takes the
// foreground. A loss to no window at all is given a moment first: the system passes the
// foreground through "nothing" while it moves it between windows of this program (a click
// on a button of the menu's own question box does that under some window systems), and the
// foreground is back before the user could tell.
#include "startmenu/menu/menu_window.h"

#include "common/win/trace.h"

namespace menuvo::menu {

namespace {

constexpr UINT kDeactivationSettleMs = 200;

bool ForegroundIsOurs() {
  DWORD process = 0;
  HWND foreground = GetForegroundWindow();
  return foreground && GetWindowThreadProcessId(foreground, &process) &&
         process == GetCurrentProcessId();
}

}  // namespace

bool MenuWindow::SettlesDeactivation(DWORD newThread) {
  if (newThread != 0 || !IsShowing()) return false;
  if (!settleTimer_) {
    settleTimer_ = std::make_unique<ui::Timer>(nullptr);
    settleTimer_->SetEnabled(false);
    settleTimer_->SetInterval(kDeactivationSettleMs);
    settleTimer_->OnTimer = [this](ui::Timer&) { OnDeactivationSettled(); };
  }
  settleTimer_->Restart();
  settleTimer_->SetEnabled(true);
  return true;
}

void MenuWindow::OnActivateApp(bool active, DWORD otherThread) {
  if (active) {
    if (settleTimer_) settleTimer_->SetEnabled(false);
    return;
  }
  if (!IsShowing() || app_.openingMenu || SettlesDeactivation(otherThread)) return;
  HideMenu();
}

void MenuWindow::OnDeactivationSettled() {
  settleTimer_->SetEnabled(false);
  if (!IsShowing() || ForegroundIsOurs()) return;
  Trace(L"Menu: the foreground stayed away");
  HideMenu();
  CloseMenu();
}

}  // namespace menuvo::menu
