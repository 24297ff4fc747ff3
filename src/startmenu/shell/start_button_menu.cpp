/*
 * Builds the Start button's context menu in two stages. The constructor turns the fixed item
 * tables into named menu-item components under one form, with the Power entry getting the power
 * items as its children, so a language file can recaption them by name. BuildPopup then walks that
 * component tree each time the menu opens and creates a native popup from the current captions.
 * Item tags carry the command ids, which become the native item ids and the keys of the shortcut
 * texts that SetShortcut stores and AppendItems reads. PowerCommandOf maps a chosen id back to its
 * power action through the same power table.
 */
#include "start_button_menu.h"

#include <string>

#include "common/ini/settings_sections.h"
#include "controls/translate.h"

namespace menuvo::startmenu {

namespace {

// One top-level item: the component name the translator looks up, its default caption and its
// command id; opensPower marks the entry that receives the power items as its submenu.
struct ItemEntry {
  const wchar_t* name;
  const wchar_t* caption;  // the built-in English text; "-" is a separator
  UINT command;            // 0 for separators and submenus
  bool opensPower = false;
};

// In menu order. Separators are named too, as a form designer names them, but have no
// caption key of their own in the language files.
constexpr ItemEntry kItems[] = {
    {L"Menu_Setting", L"Settings", kCmdSettings},
    {L"N1", L"-", 0},
    {L"Menu_SwitchToMetro", L"Switch to Metro", kCmdSwitchToMetro},
    {L"Menu_Explorer", L"Open Windows Explorer", kCmdExplorer},
    {L"N2", L"-", 0},
    {L"Menu_Update", L"Check for updates", kCmdUpdates},
    {L"Menu_Support", L"Technical Support", kCmdSupport},
    {L"Menu_About", L"About", kCmdAbout},
    {L"Menu_WhatsNew", L"What's new", kCmdWhatsNew},
    {L"N3", L"-", 0},
    {L"Menu_Run", L"Run...", kCmdRun},
    {L"Menu_Power", L"Power", 0, true},
    {L"N4", L"-", 0},
    {L"Menu_Exit", L"Exit", kCmdExit},
};

// Ties a power item's command id to the action PowerCommandOf returns for it.
struct PowerItemEntry {
  const wchar_t* name;
  const wchar_t* caption;
  UINT command;
  PowerCommand power;
};

constexpr PowerItemEntry kPowerItems[] = {
    {L"Menu_ShutDown", L"Shutdown", kCmdShutDown, PowerCommand::ShutDown},
    {L"Menu_Restart", L"Restart", kCmdRestart, PowerCommand::Restart},
    {L"Menu_LogOff", L"Log off", kCmdLogOff, PowerCommand::LogOff},
    {L"Menu_SwitchUser", L"Switch user", kCmdSwitchUser, PowerCommand::SwitchUser},
    {L"Menu_Lock", L"Lock", kCmdLock, PowerCommand::Lock},
    {L"Menu_Sleep", L"Sleep", kCmdSleep, PowerCommand::Sleep},
    {L"Menu_Hibernate", L"Hibernate", kCmdHibernate, PowerCommand::Hibernate},
};

// "Ctrl+Alt+S": the modifiers in the platform's order, then the key's own name.
std::wstring ShortcutText(int value) {
  const auto shortcut = ini::DecodeShortcut(value);
  // A value that does not decode gives empty text, and AppendItems then adds no tab and no
  // shortcut.
  if (!shortcut) return {};
  std::wstring text;
  if (shortcut->modifiers & MOD_SHIFT) text += L"Shift+";
  if (shortcut->modifiers & MOD_CONTROL) text += L"Ctrl+";
  if (shortcut->modifiers & MOD_ALT) text += L"Alt+";
  wchar_t name[64] = {};
  // GetKeyNameTextW expects the scan code in bits 16 and up of its argument, hence the shift; a
  // key with no scan code or no name falls back to the virtual-key code as a character, which
  // reads right for letters and digits (0x53 gives "S").
  const UINT scan = MapVirtualKeyW(shortcut->virtualKey, MAPVK_VK_TO_VSC);
  if (scan && GetKeyNameTextW(LONG(scan << 16), name, 64) > 0) {
    text += name;
  } else {
    text += wchar_t(shortcut->virtualKey);
  }
  return text;
}

// Appends the items of a menu item (its submenu) to a live popup menu.
void AppendItems(HMENU menu, const ui::MenuItem& parent, const std::map<UINT, std::wstring>& shortcuts) {
  for (const ui::MenuItem* item : parent.Items()) {
    if (item->IsSeparator()) {
      AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    // An item with children becomes a submenu, filled recursively before it is attached, so its
    // items get their shortcuts the same way.
    if (!item->Items().empty()) {
      HMENU submenu = CreatePopupMenu();
      if (!submenu) continue;
      AppendItems(submenu, *item, shortcuts);
      // The parent menu owns the submenu from here on and destroys it with itself.
      if (!AppendMenuW(menu, MF_POPUP, UINT_PTR(submenu), item->Caption().c_str())) {
        // Attaching failed, so no menu owns the submenu and it must be destroyed here.
        DestroyMenu(submenu);
      }
      continue;
    }
    std::wstring text = item->Caption();
    // The tag is the command id, the same key SetShortcut stored the text under.
    const auto shortcut = shortcuts.find(UINT(item->Tag()));
    if (shortcut != shortcuts.end() && !shortcut->second.empty()) text += L"\t" + shortcut->second;
    AppendMenuW(menu, MF_STRING, UINT_PTR(item->Tag()), text.c_str());
  }
}

}  // namespace

// A linear search over the seven power entries; any other id, a top-level command or 0 included,
// gives nullopt.
std::optional<PowerCommand> PowerCommandOf(UINT command) {
  for (const PowerItemEntry& entry : kPowerItems) {
    if (entry.command == command) return entry.power;
  }
  return std::nullopt;
}

// Each item is made against form_ under its table name, so the translator finds it there, while
// its place in the menu comes only from being appended to root_ or to the Power item.
StartButtonMenu::StartButtonMenu() : form_(nullptr), root_(nullptr) {
  form_.SetName(L"frmStartMenu");
  for (const ItemEntry& entry : kItems) {
    auto* item = ui::MakeNamed<ui::MenuItem>(&form_, entry.name);
    item->SetCaption(entry.caption);
    item->SetTag(entry.command);
    root_.Append(item);
    // Only the Power entry gets children, and they hang under that item rather than under root_.
    if (!entry.opensPower) continue;
    for (const PowerItemEntry& power : kPowerItems) {
      auto* sub = ui::MakeNamed<ui::MenuItem>(&form_, power.name);
      sub->SetCaption(power.caption);
      sub->SetTag(power.command);
      item->Append(sub);
    }
  }
}

void StartButtonMenu::Translate(const language::TLanguage& language) {
  controls::ApplyTo(language, form_);
}

void StartButtonMenu::SetShortcut(UINT command, int shortcut) {
  // A later call for the same command replaces the earlier text; a value that decodes to nothing
  // stores empty text, which shows no shortcut.
  shortcuts_[command] = ShortcutText(shortcut);
}

win::UniqueMenu StartButtonMenu::BuildPopup() const {
  win::UniqueMenu menu(CreatePopupMenu());
  // The handle is empty when the popup cannot be created, and callers must check it.
  if (!menu) return menu;
  AppendItems(menu.Get(), root_, shortcuts_);
  // Settings becomes the default item, found by its command id because the last argument is FALSE.
  SetMenuDefaultItem(menu.Get(), kCmdSettings, FALSE);
  return menu;
}

}  // namespace menuvo::startmenu
