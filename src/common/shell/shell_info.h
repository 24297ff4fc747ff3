#pragma once
// What the shell says about an item: its icon, its display name, its context menu.
#include <windows.h>
#include <shobjidl.h>

#include <string>

namespace menuvo::shell {

// Index of the item's icon in the system image list (small unless large, the open-folder
// form when open); 0 on failure.
int GetSysIconIndex(const std::wstring& path, bool large, bool open = false);
// The name Explorer shows for the item; empty on failure.
std::wstring GetDisplayName(const std::wstring& path);
// Shows the Explorer context menu of one item of a folder at a point in the owner's client
// coordinates; true when a chosen command ran.
bool ShowShellContextMenu(HWND owner, IShellFolder* folder, PCUITEMID_CHILD item, POINT point);

}  // namespace menuvo::shell
