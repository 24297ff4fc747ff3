#pragma once
// Every key of Main.ini the settings window shows: its section, type, default, sane range or
// choices, and the page it is on. The window builds its controls from this table, and the
// model reads and writes the file through it, so a key is described in one place only.
#include <span>
#include <string>

namespace menuvo::tunevo {

enum class Page { General, MenuLook, RightColumn, StartButton, Search, Language };
inline constexpr int kPageCount = 6;

enum class ValueKind {
  Bool,        // "1" / "0"; any other number is true
  Choice,      // one of the choices; a number outside them shows as `other`
  Number,      // decimal in [min, max]; outside it is kept to the range
  Text,        // the text as is
  Colour,      // red + 256 x green + 65536 x blue
  HotKey,      // key code + 0x2000 Shift, 0x4000 Ctrl, 0x8000 Alt; 0 none
  StyleText,   // Windows_Style: exactly "win8" is choice 0, any other text choice 1
  RightItem,   // 0 not shown, 1 link, 2 menu (only where the row has a menu)
  Skin,        // a skin name of the StartButtonSkin folder
  Language,    // a language file name of the Language folder
  Picture,     // a picture file path; empty for the account picture
};

struct Choice {
  int value;
  const wchar_t* messageKey;  // its text in the language file's message section
  const wchar_t* caption;     // the built-in English text
};

struct SettingInfo {
  Page page;
  const wchar_t* section;
  const wchar_t* key;
  ValueKind kind;
  int defaultNumber;
  const wchar_t* defaultText;  // Text, Skin, Language, Picture, StyleText
  const wchar_t* caption;      // the label or tick-box text, English
  std::span<const Choice> choices = {};
  int min = 0, max = 0;        // Number
  int other = 0;               // Choice: what a value outside the choices means
  bool hasMenu = false;        // RightItem: the row can show a menu of its contents
};

std::span<const SettingInfo> SettingTable();
// The index of section/key in the table (case-insensitive), or -1.
int FindSetting(std::wstring_view section, std::wstring_view key);
// The page's English title.
const wchar_t* PageTitle(Page page);

// The text of Windows_Style that turns the start-screen panel on when the file has none.
inline constexpr wchar_t kPanelStyleText[] = L"Metro";

}  // namespace menuvo::tunevo
