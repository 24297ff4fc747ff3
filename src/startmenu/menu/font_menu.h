#pragma once
// The Fonts folder in the folder menus. Its items are what the shell lists there (on Windows
// one item per font family, named as the family), not the files that hold them, so it is read
// as a shell folder and its items are kept and opened by their shell identifiers.
#include <windows.h>
#include <shlobj.h>

#include <string>

#include "common/win/com.h"
#include "startmenu/menu/folder_menus.h"
#include "ui/popup_menu.h"

namespace menuvo::menu {

// An item of the Fonts folder: the folder object, the item's identifier relative to it and
// its full identifier (both owned).
class FontTMenuItem final : public ui::MenuItem {
 public:
  FontTMenuItem(ui::MenuItem& parent, win::ComPtr<IShellFolder> folder, PITEMID_CHILD child,
                PIDLIST_ABSOLUTE full);
  ~FontTMenuItem() override;

  IShellFolder* Folder() const { return folder_.Get(); }
  PCUITEMID_CHILD Child() const { return child_; }
  PCIDLIST_ABSOLUTE FullId() const { return full_; }

 private:
  win::ComPtr<IShellFolder> folder_;
  PITEMID_CHILD child_;
  PIDLIST_ABSOLUTE full_;
};

// The file-system path of the shell's Fonts folder (empty when there is none).
std::wstring FontsFolderPath();
// Is this path (with or without its trailing "\") the Fonts folder?
bool IsFontsFolder(const std::wstring& path);
// Adds the Fonts folder's items (folders, files and hidden items alike) to the item, in the
// shell's order, each with the ".ttf" icon; nothing when the shell cannot list the folder.
// False when the read was given up (the item, perhaps gone with its menu, is not touched).
bool FillFontsMenu(ui::MenuItem& item, const FolderMenuHandlers& handlers);

// Opens a Fonts item by its identifier (default verb, shown normally); false for other items.
bool OpenFontItem(const ui::MenuItem& item);
// The shell's context menu of a Fonts item at a point of the owner's client area; false for
// other items.
bool ShowFontItemMenu(HWND owner, const ui::MenuItem& item, POINT client);

}  // namespace menuvo::menu
