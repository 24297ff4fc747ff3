#pragma once
// The start menu program's process-wide state: created once by the program's entry, owned
// by it, and handed to every window and handler that needs it. Nothing else is global.
#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "common/ini/settings.h"
#include "common/messaging/pellum_client.h"
#include "startmenu/catalogue/pinned_store.h"
#include "startmenu/catalogue/start_menu_catalogue.h"
#include "startmenu/catalogue/usage_store.h"
#include "startmenu/shell/show_timeline.h"
#include "startmenu/shell/start_screen_logic.h"
#include "startmenu/shell/taskbar_windows.h"
#include "startmenu/shell/watchdog_state.h"

namespace menuvo::language {
class TLanguage;
}

namespace menuvo::startmenu {

class MenuControl;
class MetroWindow;
class StartButton;

struct AppContext {
  std::wstring exeFolder;  // with a trailing backslash
  std::unique_ptr<messaging::PellumLibrary> pellum;
  DWORD sessionId = 0;
  bool is64BitWindows = false;
  long consoleSession = -1;

  WatchdogState watchdog;
  StartScreenState startScreen;
  ini::SettingsState settings;

  // The stores every window shares; made by the program's entry before the windows.
  std::unique_ptr<catalogue::TUserPinedManage> pinned;
  std::unique_ptr<catalogue::TStartMenuManage> startMenu;
  std::unique_ptr<catalogue::TUseProgramManage> usage;
  // The menu lays its lists out again the next time it opens.
  bool menuNeedsLayout = false;

  // Start button flags shared with the menu window.
  bool menuOpen = false;
  bool openingMenu = false;
  bool buttonHover = false;
  bool fullScreenSuppressed = false;
  bool startScreenPanelMode = false;
  bool closingAllowed = false;
  // Start-up's wait for the shell is over; until then nothing shows the Start button (the
  // start screen may still be in front, or there may be no taskbar to put it on yet).
  bool shellWaitOver = false;
  // Making room found no taskbar to place the button on; the next heartbeat answer tries again.
  bool buttonAwaitsTaskbar = false;
  bool terminating = false;
  // Steps of the opening under way, up to the menu's first paint (for the opening benchmark).
  ShowTimeline showTimeline;
  // The taskbar as the opening under way found it (empty outside one): one look-up serves
  // all of an opening's steps (each look-up is several round trips to Wine's server).
  std::optional<TaskbarWindows> openingTaskbar;

  // The program's one translator (prefix "Menuvo"), owned by the program's entry.
  language::TLanguage* translator = nullptr;

  HWND mainWindow = nullptr;
  MenuControl* menu = nullptr;  // owned by the program's entry, lives as long as this
  StartButton* button = nullptr;
  MetroWindow* metro = nullptr;  // the start-screen watcher, owned by the program's entry

  // Sends a text to an endpoint and ignores the reply (failures are silent).
  void Send(const wchar_t* endpoint, const std::wstring& text) const {
    if (pellum) pellum->SendText(endpoint, text);
  }
  std::wstring WithSession(const wchar_t* text) const {
    return std::wstring(text) + std::to_wstring(sessionId);
  }
};

}  // namespace menuvo::startmenu
