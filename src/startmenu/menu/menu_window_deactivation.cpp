// The menu and the foreground: the menu goes away when another program takes the
// foreground. A loss to no window at all is given a moment first: the system passes the
// foreground through "nothing" while it moves it between windows of this program (a click
// on a button of the menu's own question box does that under some window systems), and the
// foreground is back before the user could tell. While the menu's own question box opens
// and is open, such a loss waits for the box: the window system can keep the foreground on
// no window for seconds while it maps the box on a busy machine, and the box takes the
// foreground when it appears.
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
  if (!IsShowing() || ForegroundIsOurs() || questionOpen_) return;
  Trace(L"Menu: the foreground stayed away");
  HideMenu();
  CloseMenu();
}

int MenuWindow::AskQuestion(const std::wstring& text, const std::wstring& caption, UINT type) {
  questionOpen_ = true;
  const int answer = MessageBoxW(Handle(), text.c_str(), caption.c_str(), type);
  questionOpen_ = false;
  return answer;
}

}  // namespace menuvo::menu
