#pragma once
// TfrmStartMenu: the layered 54 x 40 Start button laid over the start of the taskbar. It
// opens and closes the menu, carries the program's commands in its context menu, owns the
// four global shortcuts and is the window other programs address (Windows key, toggle, exit).
#include <windows.h>
#include <shellapi.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/win/handles.h"
#include "startmenu/shell/app_context.h"
#include "startmenu/shell/full_screen_detector.h"
#include "startmenu/shell/start_button_menu.h"
#include "startmenu/shell/taskbar_windows.h"
#include "startmenu/shell/type_ahead_keys.h"

namespace menuvo::startmenu {

class StartButton {
 public:
  explicit StartButton(AppContext& app);
  ~StartButton();
  StartButton(const StartButton&) = delete;
  StartButton& operator=(const StartButton&) = delete;

  HWND Handle() const { return window_.Get(); }

  // 0 normal, 1 hover, 2 pressed.
  void DrawButton(int state);
  void RedrawButton();
  void LoadSkin();
  void RegisterShortcuts();
  void UnregisterShortcuts();
  // Puts the loaded language's texts on the button's components (its context menu).
  void ApplyLanguage(const language::TLanguage& translator);
  // Places the button on the taskbar and shows it; false (and hidden) where it has no place.
  bool ShowOnTaskbar();
  void HideFromTaskbar();
  // found: the taskbar as the caller already looked it up for this request.
  void ShowOrHideMenu(bool byKey, bool byMouse, const TaskbarWindows* found = nullptr);
  void SwitchToMetro();
  // One command of the button's own menu (the menu window's Settings, Switch to Metro and
  // Run rows share them).
  void RunMenuCommand(UINT command) { RunCommand(command); }
  void OnFullScreenChange(bool isFull);
  // Pins the dropped items and finishes the drop (also for drops on other windows of the
  // program, which the message loop hands here).
  void OnDropFiles(HDROP drop);
  // Who runs the Power submenu's commands: the menu window's commands, given by the program's
  // entry (the menu folder builds on this one, so the button cannot name them itself).
  void SetPowerCommandHandler(std::function<void(PowerCommand)> handler) {
    powerCommands_ = std::move(handler);
  }

 private:
  static LRESULT CALLBACK WndProc(HWND window, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);
  bool HandleMouse(UINT msg, WPARAM wp, LPARAM lp);
  void OnLeftDown();
  void OnHoverTimer();
  void ShowMenuWindow(HWND band);
  bool TaskbarAutoHides();
  void OnWindowsKey(LPARAM lp);
  void HandOverWindowsKey(LPARAM lp);
  void WatchTypeAhead();
  void OnTypeAheadTimer();
  void OnToggleRequest();
  void OnHotKey(WPARAM id);
  void ShowContextMenu();
  void RunCommand(UINT command);
  void RunPowerCommand(UINT command);
  void OpenSettings();
  void ReleaseShortcutAtoms();

  AppContext& app_;
  std::unique_ptr<FullScreenDetector> fullScreen_;
  std::unique_ptr<StartButtonMenu> contextMenu_ = std::make_unique<StartButtonMenu>();
  win::UniqueWindow window_;
  std::wstring skinFolder_;
  std::wstring skinName_;
  ATOM shortcutIds_[4] = {};
  bool tracking_ = false;
  std::optional<bool> taskbarAutoHides_;  // the shell's last answer; empty: ask at the next click
  std::function<void(PowerCommand)> powerCommands_;
  std::unique_ptr<TypeAheadKeys> typeAhead_;
  int typeAheadTicks_ = 0;
};

}  // namespace menuvo::startmenu
