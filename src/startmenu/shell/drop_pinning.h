#pragma once
// Files dropped on the Start button are pinned: each existing item gets a shortcut in the
// user's Programs folder, and that shortcut joins the pinned list.
#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "startmenu/catalogue/pinned_store.h"

namespace menuvo::startmenu {

// The shortcut name for an item's display name: without its extension and without
// characters a file name cannot hold (a name never leads out of the Programs folder);
// the item's file name stands in for an unusable display name.
std::wstring DropShortcutName(const std::wstring& displayName, const std::wstring& itemPath);

// Pins every existing file or folder of paths; missing ones are skipped. The number pinned.
int PinDroppedItems(catalogue::TUserPinedManage& pinned, const std::wstring& programsFolder,
                    const std::vector<std::wstring>& paths);

// The paths of a drop, each at most MAX_PATH characters.
std::vector<std::wstring> DroppedPaths(HDROP drop);

}  // namespace menuvo::startmenu
