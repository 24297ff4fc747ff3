#pragma once
// What the hidden main window's five folder watches do with one shell notification. Pure, so
// tables can test the folder rules apart from the shell.
#include <string>

namespace menuvo::startmenu {

// Shell event codes the watches act on.
inline constexpr long kEventRenameItem = 0x1;
inline constexpr long kEventCreate = 0x2;
inline constexpr long kEventDelete = 0x4;
inline constexpr long kEventMakeDir = 0x8;
inline constexpr long kEventRemoveDir = 0x10;
inline constexpr long kEventUpdateItem = 0x2000;

// The change to the pinned list for one event in the user's Programs folder.
struct PinnedWatchChange {
  std::wstring unpin;       // the shortcut whose entry goes (empty: none)
  std::wstring pin;         // the shortcut to pin (empty: none)
  bool markChanged = false;
  bool relayout = false;    // the menu lays its lists out again when it next opens
};

// userPrograms: the user's Programs folder, lower-cased, with a trailing backslash. Only a
// shortcut created directly in it is pinned, never one in a subfolder.
PinnedWatchChange DecidePinnedWatch(long event, const std::wstring& path,
                                    const std::wstring& newPath, const std::wstring& userPrograms);

enum class CatalogueWatch {
  StartMenu,  // a Start Menu folder: items directly in it
  Programs,   // a Programs folder: items directly in it, and changes of the folder itself
};

// watchedFolder: lower-cased, without a trailing backslash.
bool MarksCatalogueStale(CatalogueWatch kind, long event, const std::wstring& path,
                         const std::wstring& watchedFolder);

}  // namespace menuvo::startmenu
