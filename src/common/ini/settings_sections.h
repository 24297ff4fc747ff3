#pragma once
// Typed readers for the sections of Main.ini beyond Main: the Start button's shortcuts, the
// right-column items and the folder lists of the Documents, Pictures and Music menus.
#include <windows.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace menuvo::ini {

// ---- HotKey ----
enum class HotKeyName { Setting, Metro, Run, Siderbar };

// The stored shortcut: a key code in the low byte plus 0x2000 Shift, 0x4000 Ctrl and
// 0x8000 Alt; 0 means no shortcut.
int ReadHotKey(HotKeyName name);

struct Shortcut {
  UINT virtualKey = 0;
  UINT modifiers = 0;  // MOD_SHIFT, MOD_CONTROL, MOD_ALT as RegisterHotKey takes them
};
// nullopt when the value names no key (0, or modifiers without a key).
std::optional<Shortcut> DecodeShortcut(int value);

// ---- Menu ----
// The right-column rows, in the menu's row order.
enum class RightItem {
  PersonalFolder, Documents, Pictures, Music, Homegroup, Videos, Downloads, RecordedTV,
  Games, RecentItems, Favorites, Computer, Network, ConnectTo, MetroApps, Setting,
  SwitchToMetro, ControlPanel, DevicesAndPrinters, DefaultPrograms, AdministrativeTools,
  HelpAndSupport, Run,
};
inline constexpr size_t kRightItemCount = 23;

// How a row is shown: 0 not at all, 1 as a link, 2 with a submenu of its contents.
inline constexpr int kItemHidden = 0;
inline constexpr int kItemLink = 1;
inline constexpr int kItemSubmenu = 2;

int ReadRightItem(RightItem item);
// All rows at once, indexed by RightItem, from one opening of the file.
std::array<int, kRightItemCount> ReadRightItems();
// The key in section Menu and its default, for a row.
const wchar_t* RightItemKey(RightItem item);
int RightItemDefault(RightItem item);

// ---- Doc, Pic, Mic ----
enum class FolderList { Documents, Pictures, Music };

struct ListedFolder {
  std::wstring path;
  bool shown = true;
};
// The section's keys in file order with their boolean values (default true). An empty result
// means the menu uses its built-in folders.
std::vector<ListedFolder> ReadFolderList(FolderList list);

}  // namespace menuvo::ini
