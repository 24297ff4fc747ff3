#pragma once
// The Start button's context menu as named components of the button's form
// ("frmStartMenu"), so the translator gives them their captions like any form's; the live
// popup menu is built from those captions each time it opens.
#include <windows.h>

#include <map>
#include <optional>
#include <string>

#include "common/language/language.h"
#include "common/win/handles.h"
#include "ui/component.h"
#include "ui/popup_menu.h"

namespace menuvo::startmenu {

enum StartButtonCommand : UINT {
  kCmdSettings = 100, kCmdSwitchToMetro, kCmdExplorer, kCmdUpdates, kCmdSupport, kCmdAbout,
  kCmdWhatsNew, kCmdRun, kCmdExit,
  // The Power submenu, in its order.
  kCmdShutDown, kCmdRestart, kCmdLogOff, kCmdSwitchUser, kCmdLock, kCmdSleep, kCmdHibernate,
};

// The menu window's power and account commands.
enum class PowerCommand { SwitchUser, LogOff, Lock, Restart, Sleep, Hibernate, ShutDown };

// The power command a context-menu item runs; nothing for the other items.
std::optional<PowerCommand> PowerCommandOf(UINT command);

class StartButtonMenu {
 public:
  StartButtonMenu();

  // The form the items belong to; its name makes the language section "<prefix>_frmStartMenu".
  ui::Component& Form() { return form_; }
  // Puts the loaded language's captions on the items (missing keys keep the current text).
  void Translate(const language::TLanguage& language);
  // A popup menu with the items' current captions, commands as item ids, Settings default.
  win::UniqueMenu BuildPopup() const;

  // Shows a shortcut beside an item's caption ("Ctrl+Alt+S"); 0 shows none.
  void SetShortcut(UINT command, int shortcut);

 private:
  ui::Component form_;
  ui::MenuItem root_;
  std::map<UINT, std::wstring> shortcuts_;  // by command
};

}  // namespace menuvo::startmenu
