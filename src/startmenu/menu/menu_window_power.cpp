// The power button: its caption and click by the default command, its menu of the other
// commands, where that menu opens, and the hand-over between the button and the right column.
#include "common/ini/settings.h"
#include "common/language/language.h"
#include "common/language/messages.h"
#include "common/shell/system_queries.h"
#include "common/win/files.h"
#include "common/win/handles.h"
#include "common/win/trace.h"
#include "startmenu/menu/menu_window.h"
#include "startmenu/menu/power_menu.h"
#include "ui/canvas.h"

namespace menuvo::menu {

namespace {

std::wstring PowerText(const language::TLanguage* translator, PowerCommand command) {
  const auto& text = language::kShutdownTexts[size_t(command)];
  return translator ? translator->GetMessage(text) : std::wstring(text.text);
}

int TextWidth(const ui::Label& label) {
  win::WindowDc screen(nullptr);
  ui::Canvas canvas(screen.Get());
  canvas.SetFont(label.GetFont());
  return canvas.TextExtent(label.Caption()).cx;
}

RECT ScreenRect(HWND window, const ui::Control& control) {
  RECT r{control.Left(), control.Top(), control.Left() + control.Width(), control.Top() + control.Height()};
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

}  // namespace

void MenuWindow::WirePowerButton() {
  for (ui::Control* part : {static_cast<ui::Control*>(c_.powerButton), static_cast<ui::Control*>(c_.powerCaption)}) {
    part->OnMouseEnter = [this](ui::Control&) { OnPowerEnter(); };
    part->OnMouseLeave = [this](ui::Control&) {
      c_.powerArrow->SetState(controls::rbsUp);
      c_.powerButton->SetState(controls::rbsUp);
    };
    part->OnMouseUp = [this](ui::Control&, ui::MouseButton, ui::ShiftState, int, int) {
      c_.powerArrow->SetState(controls::rbsUp);
    };
    part->OnClick = [this](ui::Control&) {
      if (auto command = DefaultPowerCommand(shutdownIndex_)) RunPower(*command);
    };
  }
  auto post = [this](ui::Control&) { PostMessageW(Handle(), kMsgOpenPowerMenu, 0, 0); };
  // Resting on the arrow opens the power menu once per visit, and only after the pointer
  // moved since the menu appeared: a menu shown under a pointer resting there keeps it shut.
  c_.powerArrow->OnMouseEnter = [this](ui::Control&) {
    powerArrowAsked_ = false;
    AskPowerMenuOnHover();
  };
  c_.powerArrow->OnMouseMove = [this](ui::Control&, ui::ShiftState, int, int) { AskPowerMenuOnHover(); };
  c_.powerArrow->OnClick = post;
  OnOpenPowerMenu = [this] { OpenPowerMenu(); };
  // Desktop tests choose power commands without ending their session: the command is
  // traced and the menu closes, nothing is asked of the system.
  if (!win::GetEnv(L"MENUVO_TEST_POWER_DRY_RUN").empty()) {
    powerRunner_ = [this](PowerCommand command) {
      Trace(L"Power command (dry run): ", int(command));
      CloseMenu();
    };
  }
  c_.shutdownMenu->OnClose = [this](ui::PopupMenu&) { c_.powerArrow->SetState(controls::rbsUp); };
  c_.shutdownMenu->OnBeforePosition = [this](ui::PopupMenu& menu, HWND, RECT& r) {
    const PowerMenuPlace place = PowerMenuPlaceFor(taskbarEdge_, ScreenRect(Handle(), *c_.powerButton),
                                                   ScreenRect(Handle(), *c_.powerArrow), r.right - r.left);
    OffsetRect(&r, place.topLeft.x - r.left, place.topLeft.y - r.top);
    menu.SetAnchorHeight(place.anchorHeight);
  };
}

void MenuWindow::AskPowerMenuOnHover() {
  if (powerArrowAsked_ || !pointerSinceShow_.Moved()) return;
  powerArrowAsked_ = true;
  PostMessageW(Handle(), kMsgOpenPowerMenu, 0, 0);
}

void MenuWindow::BuildPowerMenu() {
  ui::MenuItem& root = c_.shutdownMenu->Items();
  root.Clear();
  shutdownIndex_ = ini::GetShutdownIndex();
  const language::TLanguage* t = app_.translator;
  if (auto command = DefaultPowerCommand(shutdownIndex_)) c_.powerCaption->SetCaption(PowerText(t, *command));
  c_.powerCaption->SetHint(c_.powerCaption->Caption());
  for (const PowerMenuEntry& entry : PowerMenuEntries(shutdownIndex_)) {
    if (!entry) {
      root.Add(L"-");
      continue;
    }
    const PowerCommand command = *entry;
    root.Add(PowerText(t, command))->OnClick = [this, command](ui::MenuItem&) { RunPower(command); };
  }
  const PowerButtonWidths w = PowerButtonWidthsFor(TextWidth(*c_.powerCaption));
  c_.powerCaption->SetWidth(w.caption);
  c_.powerButton->SetWidth(w.button);
  c_.powerArrow->SetLeft(c_.powerButton->Left() + c_.powerButton->Width());
  powerButtonWidth_ = w.button;
}

void MenuWindow::OnPowerEnter() {
  CloseRightPopups();
  c_.docPropertyMenu->CloseMenu();
  if (hoverItem_ >= 0 && hoverItem_ < kRightRows) {
    const int row = hoverItem_;
    hoverItem_ = -1;
    currentRightItem_ = -1;
    c_.rowButtons[size_t(row)]->SetState(controls::rbsUp);
    SetRightColumnActive(false);
    submenuOpen_ = false;
    OnRightRowLeave(row);
  }
  c_.powerArrow->SetState(controls::rbsSelected);
  c_.powerButton->SetState(controls::rbsSelected);
  rightColumnKeyMode_ = true;
}

void MenuWindow::OpenPowerMenu() {
  Trace(L"Open power menu, showing ", int(IsShowing()));
  OnPowerEnter();
  c_.powerButton->SetState(controls::rbsSelected);
  c_.powerArrow->SetState(controls::rbsDown);
  const RECT arrow = ScreenRect(Handle(), *c_.powerArrow);
  c_.shutdownMenu->Popup(arrow.right, arrow.bottom);
}

void MenuWindow::RunPower(PowerCommand command) {
  if (powerRunner_) {
    powerRunner_(command);
    return;
  }
  WindowsPowerSystem system(app_, *this, kWatchdogTimer);
  RunPowerCommand(command, system);
}

}  // namespace menuvo::menu
