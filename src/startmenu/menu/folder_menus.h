#pragma once
// The right column's cascading folder menus, built from ui menu items: folder items carry an
// "(Empty)" placeholder and read their contents only when their submenu opens; file items
// open their file. Paths ride in the items' hints (folders and files alike end with "\").
#include <windows.h>
#include <shtypes.h>

#include <climits>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/popup_menu.h"

namespace menuvo::menu {

struct FolderMenuOptions {
  std::wstring emptyText = L"(Empty)";
  // The item's index in the system image list.
  std::function<int(const std::wstring& path, bool folder)> iconOf;
  // The shell's display name of a folder (empty: its last path part).
  std::function<std::wstring(const std::wstring& path)> displayName;
  // A file item (or an opened folder) was chosen: its path without the trailing "\".
  std::function<void(const std::wstring& path)> open;
  // Called between entries of a folder being read, so the window repaints and handles its
  // posted messages meanwhile; false when the menu that asked for the read was rebuilt or
  // closed at that time: the read is given up and adds nothing.
  std::function<bool()> pumpMessages;
  // A Fonts item was chosen: its full shell identifier.
  std::function<void(PCIDLIST_ABSOLUTE id)> openById;
};
using FolderMenuHandlers = std::shared_ptr<const FolderMenuOptions>;

inline constexpr intptr_t kPlaceholderTag = -1;
// Entries read between two calls of pumpMessages.
inline constexpr int kEntriesPerPump = 16;

struct FolderEntry {
  std::wstring name;
  bool folder = false;
};
// The visible entries of a folder ("." and "..", hidden entries left out), in enumeration
// order; empty when the folder cannot be read, nothing when the pump gave the read up.
std::optional<std::vector<FolderEntry>> ListFolder(const std::wstring& folder,
                                                   const std::function<bool()>& pump);
// Calls the handlers' pump; false when the read is to be given up.
bool PumpBetweenEntries(const FolderMenuHandlers& handlers);

bool FolderExists(const std::wstring& path);
std::wstring WithoutTrailingSlash(std::wstring path);
// Does the folder item still hold only its "(Empty)" placeholder (its folder not read yet)?
bool HoldsOnlyPlaceholder(const ui::MenuItem& item);
// The path an item keeps, without its trailing "\"; empty for the placeholder.
std::wstring ItemPath(const ui::MenuItem& item);

// The icon is looked up through the handlers unless it is given.
inline constexpr int kLookUpIcon = INT_MIN;
ui::MenuItem* AddFolderItem(ui::MenuItem& parent, const std::wstring& folder, std::wstring caption,
                            const FolderMenuHandlers& handlers, int icon = kLookUpIcon);
ui::MenuItem* AddFileItem(ui::MenuItem& parent, const std::wstring& path, std::wstring caption,
                          const FolderMenuHandlers& handlers, int icon = kLookUpIcon);
// Subfolders first as folder items, then the files, each group in enumeration order.
void BuildFolderMenu(const std::wstring& folder, ui::MenuItem& parent, const FolderMenuHandlers& handlers);
// A folder item's submenu is about to open: read its folder unless that was done already
// (the Fonts folder through the shell, font_menu.h). A read given up leaves the item as it
// was, so it is read again the next time it opens.
void FillFolderSubmenu(ui::MenuItem& item, const FolderMenuHandlers& handlers);
// A disabled "(Empty)" item when the menu has none.
void AddEmptyMarker(ui::MenuItem& parent, const FolderMenuHandlers& handlers);

// Recent items: what a shortcut of the Recent folder points to decides whether it is listed.
struct RecentEntry {
  std::wstring shortcutName;  // file name in the Recent folder
  std::wstring target;        // the resolved target (empty when unknown)
  bool targetIsFolder = false;
};
struct RecentChoice {
  std::wstring caption;
  std::wstring shortcutName;
};
// Folders and ".rar"/".zip" targets are left out; at most `limit` entries; the caption is the
// shortcut's name without its last four characters.
std::vector<RecentChoice> ChooseRecentItems(const std::vector<RecentEntry>& entries, int limit);
void BuildRecentItemsMenu(const std::wstring& recentFolder, int limit, ui::MenuItem& parent,
                          const FolderMenuHandlers& handlers);

// Every "Play.lnk" below the folder (depth first), as its target.
void BuildGamesMenu(const std::wstring& gameExplorerFolder, ui::MenuItem& parent,
                    const FolderMenuHandlers& handlers);
// One folder item per logical drive.
void BuildDrivesMenu(ui::MenuItem& parent, const FolderMenuHandlers& handlers);
// The entries of a folder as file items captioned with their display names.
void BuildAdministrativeToolsMenu(const std::wstring& folder, ui::MenuItem& parent,
                                  const FolderMenuHandlers& handlers);
// Folder items for those of the paths that exist as folders, in order.
void BuildFolderListMenu(const std::vector<std::wstring>& folders, ui::MenuItem& parent,
                         const FolderMenuHandlers& handlers);

}  // namespace menuvo::menu
