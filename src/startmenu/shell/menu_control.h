#pragma once
// What the Start button asks of the menu window. The menu window implements it; the shell
// side only knows this interface, so the two folders do not depend on each other in a loop.
#include <windows.h>

namespace menuvo::startmenu {

class MenuControl {
 public:
  virtual ~MenuControl() = default;
  virtual HWND Handle() const = 0;
  virtual bool IsShowing() const = 0;
  virtual void ResetBeforeShow() = 0;
  virtual void HideMenu() = 0;
  virtual void CloseMenu() = 0;
  // The program lost the foreground to a window of thread newThread (0: to no window).
  // True when the menu takes care of it after a moment instead of closing now.
  virtual bool SettlesDeactivation(DWORD newThread) {
    (void)newThread;
    return false;
  }
  // After a show: the search box takes the keyboard (the show's activation left it with the
  // window itself, so the box's focus work is not part of the window's appearance).
  virtual void FocusSearchBoxAfterShow() {}
  // In start-screen panel mode: toggles the start screen as a panel.
  virtual void ShowMetroMenu(bool byKey, bool byMouse) = 0;
  // The menu is in front with its search box holding the keyboard: typed keys land there.
  virtual bool ReadyForTyping() const { return IsShowing(); }
};

}  // namespace menuvo::startmenu
