/*
 * Decides what folder change notifications mean for the pinned list and for the Start Menu
 * catalogue, as plain functions of the event, the paths and the watched folder. Each caller then
 * applies the decision.
 */
#include "folder_watch_logic.h"

#include "common/text/text.h"
#include "common/win/files.h"

namespace menuvo::startmenu {

namespace {

std::wstring LowerParent(const std::wstring& path) {
  return text::ToLower(win::ExcludeTrailingBackslash(win::ExtractFileDir(path)));
}

}  // namespace

PinnedWatchChange DecidePinnedWatch(long event, const std::wstring& path,
                                    const std::wstring& newPath,
                                    const std::wstring& userPrograms) {
  PinnedWatchChange change;
  switch (event) {
    case kEventRenameItem:
      // A rename moves the pin from the old path to the new one wherever the item lies; the
      // Programs folder check applies only to created items.
      change.unpin = path;
      change.pin = newPath;
      change.markChanged = true;
      break;
    case kEventCreate:
      // The trailing backslash is appended before comparing, so userPrograms must be lower case
      // and end with a backslash.
      if (!path.empty() && LowerParent(path) + L"\\" == userPrograms) {
        change.pin = path;
        change.markChanged = true;
        change.relayout = true;
      }
      break;
    case kEventDelete:
      change.unpin = path;
      change.markChanged = true;
      change.relayout = true;
      // Any other event leaves the change empty, so nothing is pinned, unpinned or marked.
      break;
  }
  return change;
}

bool MarksCatalogueStale(CatalogueWatch kind, long event, const std::wstring& path,
                         const std::wstring& watchedFolder) {
  if (path.empty()) return false;
  switch (event) {
    case kEventRenameItem:
    case kEventCreate:
    case kEventDelete:
      // Item events count when the item lies directly in the watched folder; a deeper item does
      // not match.
      return LowerParent(path) == watchedFolder;
    case kEventMakeDir:
    case kEventRemoveDir:
    case kEventUpdateItem:
      // Folder and update events count only for the Programs watch, and only when the changed path
      // is the watched folder itself.
      return kind == CatalogueWatch::Programs &&
             text::ToLower(win::ExcludeTrailingBackslash(path)) == watchedFolder;
  }
  return false;
}

}  // namespace menuvo::startmenu
