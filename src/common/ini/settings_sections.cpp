/*
 * Reads the HotKey, Menu, Doc, Pic and Mic sections of Main.ini. Each hot key and right-column row
 * has a key name and a default in a table indexed by its enum value. Folder lists come from a
 * section's own key names. DecodeShortcut splits a stored hot key value into a key code and
 * RegisterHotKey modifiers, with no file access.
 */
#include "common/ini/settings_sections.h"

#include "common/ini/data_folder.h"
#include "common/ini/ini_file.h"

namespace menuvo::ini {

namespace {

struct KeyDefault {
  const wchar_t* key;
  int def;
};

// Entries are found by HotKeyName value, so their order must follow that enum.
constexpr KeyDefault kHotKeys[] = {
    {L"Setting", 0x8053},   // Alt+S
    {L"Metro", 0x8058},     // Alt+X
    {L"Run", 0x8052},       // Alt+R
    {L"Siderbar", 0x8051},  // Alt+Q
};

// Indexed by RightItem value, so the order must follow that enum; the array's declared size ties
// the table to kRightItemCount.
constexpr KeyDefault kRightItems[kRightItemCount] = {
    {L"Personal Folder", 1}, {L"Documenuts", 1},      {L"Pictures", 1},
    {L"Music", 1},           {L"Homegroup", 0},       {L"Videos", 0},
    {L"Downloads", 0},       {L"Recorded TV", 0},     {L"Games", 1},
    {L"Recent Items", 0},    {L"Favorites", 0},       {L"Computer", 1},
    {L"Network", 0},         {L"Connect To", 0},      {L"MetroApps", 2},
    {L"Setting", 1},         {L"Switch to Metro", 1}, {L"Control Panel", 1},
    {L"Devices and Printers", 1}, {L"Default Programs", 1}, {L"Administrative Tools", 0},
    {L"Help and Support", 1}, {L"Run...", 0},
};

const wchar_t* FolderSection(FolderList list) {
  switch (list) {
    case FolderList::Documents: return L"Doc";
    case FolderList::Pictures: return L"Pic";
    case FolderList::Music: return L"Mic";
  }
  // Reached only for a value outside the enumerators, which falls back to the Documents list.
  return L"Doc";
}

}  // namespace

int ReadHotKey(HotKeyName name) {
  const KeyDefault& entry = kHotKeys[size_t(name)];
  return TIniFile(MainIniPath()).ReadInteger(L"HotKey", entry.key, entry.def);
}

std::optional<Shortcut> DecodeShortcut(int value) {
  const UINT bits = UINT(value);
  Shortcut shortcut;
  // Example: 0x8053 gives virtualKey 0x53 and modifiers MOD_ALT.
  shortcut.virtualKey = bits & 0xFF;
  // A value with modifier bits alone, such as 0x2000, names no key and gives nullopt.
  if (shortcut.virtualKey == 0) return std::nullopt;
  if (bits & 0x2000) shortcut.modifiers |= MOD_SHIFT;
  if (bits & 0x4000) shortcut.modifiers |= MOD_CONTROL;
  if (bits & 0x8000) shortcut.modifiers |= MOD_ALT;
  return shortcut;
}

const wchar_t* RightItemKey(RightItem item) { return kRightItems[size_t(item)].key; }
int RightItemDefault(RightItem item) { return kRightItems[size_t(item)].def; }

int ReadRightItem(RightItem item) {
  return TIniFile(MainIniPath()).ReadInteger(L"Menu", RightItemKey(item), RightItemDefault(item));
}

std::array<int, kRightItemCount> ReadRightItems() {
  // One file object serves all 23 reads, so the folder check and attribute clearing run once.
  const TIniFile file(MainIniPath());
  std::array<int, kRightItemCount> values{};
  for (size_t i = 0; i < kRightItemCount; ++i)
    values[i] = file.ReadInteger(L"Menu", kRightItems[i].key, kRightItems[i].def);
  return values;
}

std::vector<ListedFolder> ReadFolderList(FolderList list) {
  const TIniFile file(MainIniPath());
  const std::wstring section = FolderSection(list);
  std::vector<ListedFolder> folders;
  for (std::wstring& key : file.ReadSection(section)) {
    // Each listed key is read again as a boolean; a non-numeric value leaves the folder shown.
    const bool shown = file.ReadBool(section, key, true);
    folders.push_back(ListedFolder{std::move(key), shown});
  }
  return folders;
}

}  // namespace menuvo::ini
