#pragma once
// TQelStartMenuFrm: the menu window's frame. Created hidden at start-up (it starts the
// companions, the start-up thread and the watchdog), shown and hidden by the Start button,
// always placed beside the Start button, and the window the companions address.
#include <windows.h>

#include <memory>
#include <string>

#include "common/win/handles.h"
#include "startmenu/shell/app_context.h"
#include "startmenu/menu/control_panel_list.h"
#include "startmenu/shell/menu_control.h"

namespace menuvo::menu {

class MenuWindow final : public startmenu::MenuControl {
 public:
  // The window timer of the companion watchdog (the power commands stop it before they
  // restore the taskbar).
  static constexpr UINT_PTR kWatchdogTimer = 1;

  explicit MenuWindow(startmenu::AppContext& app);
  ~MenuWindow() override;

  HWND Handle() const override { return window_.Get(); }
  bool IsShowing() const override;
  void ResetBeforeShow() override;
  void HideMenu() override;
  void CloseMenu() override;
  void ShowMetroMenu(bool byKey, bool byMouse) override;

  int MenuHeight() const { return menuHeight_; }
  const std::wstring& UserDisplayName() const { return userDisplayName_; }
  const ControlPanelList* ControlPanel() const { return controlPanel_.get(); }

 private:
  static LRESULT CALLBACK WndProc(HWND window, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);
  void StartStartupThread();
  void LoadInitStartMenuData();
  void PrepareShow();
  void PlaceMenu();
  void OnSettingsChanged();
  void Paint();

  startmenu::AppContext& app_;
  win::UniqueWindow window_;
  std::unique_ptr<ControlPanelList> controlPanel_;
  std::wstring userDisplayName_;  // written by the start-up thread before it posts 0xFBA
  int menuWidth_ = 410;
  int menuHeight_ = 0;
  POINT menuPos_{0, 0};  // MenuLeft, MenuTop: the window cannot be moved elsewhere
  POINT pictureAnchor_{0, 0};
  bool initialised_ = false;
};

}  // namespace menuvo::menu
