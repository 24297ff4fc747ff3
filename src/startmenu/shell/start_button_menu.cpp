#include "start_button_menu.h"

#include <string>

#include "common/ini/settings_sections.h"
#include "controls/translate.h"

namespace menuvo::startmenu {

namespace {

struct ItemSpec {
  const wchar_t* name;
  const wchar_t* caption;  // the built-in English text; "-" is a separator
  UINT command;
};

// In menu order. Separators are named too, as a form designer names them, but have no
// caption key of their own in the language files.
constexpr ItemSpec kItems[] = {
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
    {L"N4", L"-", 0},
    {L"Menu_Exit", L"Exit", kCmdExit},
};

// "Ctrl+Alt+S": the modifiers in the platform's order, then the key's own name.
std::wstring ShortcutText(int value) {
  const auto shortcut = ini::DecodeShortcut(value);
  if (!shortcut) return {};
  std::wstring text;
  if (shortcut->modifiers & MOD_SHIFT) text += L"Shift+";
  if (shortcut->modifiers & MOD_CONTROL) text += L"Ctrl+";
  if (shortcut->modifiers & MOD_ALT) text += L"Alt+";
  wchar_t name[64] = {};
  const UINT scan = MapVirtualKeyW(shortcut->virtualKey, MAPVK_VK_TO_VSC);
  if (scan && GetKeyNameTextW(LONG(scan << 16), name, 64) > 0) {
    text += name;
  } else {
    text += wchar_t(shortcut->virtualKey);
  }
  return text;
}

}  // namespace

StartButtonMenu::StartButtonMenu() : form_(nullptr), root_(nullptr) {
  form_.SetName(L"frmStartMenu");
  for (const ItemSpec& spec : kItems) {
    auto* item = ui::MakeNamed<ui::MenuItem>(&form_, spec.name);
    item->SetCaption(spec.caption);
    item->SetTag(spec.command);
    root_.Append(item);
  }
}

void StartButtonMenu::Translate(const language::TLanguage& language) {
  controls::ApplyTo(language, form_);
}

void StartButtonMenu::SetShortcut(UINT command, int shortcut) {
  shortcuts_[command] = ShortcutText(shortcut);
}

win::UniqueMenu StartButtonMenu::BuildPopup() const {
  win::UniqueMenu menu(CreatePopupMenu());
  if (!menu) return menu;
  for (const ui::MenuItem* item : root_.Items()) {
    if (item->IsSeparator()) {
      AppendMenuW(menu.Get(), MF_SEPARATOR, 0, nullptr);
      continue;
    }
    std::wstring text = item->Caption();
    const auto shortcut = shortcuts_.find(UINT(item->Tag()));
    if (shortcut != shortcuts_.end() && !shortcut->second.empty()) text += L"\t" + shortcut->second;
    AppendMenuW(menu.Get(), MF_STRING, UINT_PTR(item->Tag()), text.c_str());
  }
  SetMenuDefaultItem(menu.Get(), kCmdSettings, FALSE);
  return menu;
}

}  // namespace menuvo::startmenu
