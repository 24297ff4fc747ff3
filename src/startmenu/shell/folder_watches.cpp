/*
 * Registers recursive shell change notifications for folders on a window, keeps each returned id
 * so Clear can deregister it, and turns a notification's wParam into the two file-system paths it
 * names.
 */
#include "folder_watches.h"

#include <shlobj.h>

#include "common/win/trace.h"

namespace menuvo::startmenu {

namespace {

// Every source of notification, without the new delivery (the message carries the item id
// lists and the event code directly).
constexpr int kAllSources = 0xFF;
constexpr LONG kAllEvents = LONG(0xFFFFFFFF);

std::wstring PathOf(PCIDLIST_ABSOLUTE item) {
  if (!item) return {};
  wchar_t path[MAX_PATH] = {};
  // Items with no file-system path, such as virtual folders, give an empty string.
  if (!SHGetPathFromIDListW(item, path)) return {};
  return path;
}

}  // namespace

bool FolderWatches::Add(HWND window, UINT message, const std::wstring& folder) {
  if (!window || folder.empty()) return false;
  PIDLIST_ABSOLUTE item = ILCreateFromPathW(folder.c_str());
  if (!item) {
    Trace(L"FolderWatches: no item for ", folder);
    return false;
  }
  SHChangeNotifyEntry entry{item, TRUE};
  const ULONG id = SHChangeNotifyRegister(window, kAllSources, kAllEvents, message, 1, &entry);
  ILFree(item);
  // A zero id is a failed registration; it is not stored, so Clear never deregisters it.
  if (id == 0) return false;
  ids_.push_back(id);
  return true;
}

void FolderWatches::Clear() {
  for (ULONG id : ids_) SHChangeNotifyDeregister(id);
  ids_.clear();
}

std::pair<std::wstring, std::wstring> NotificationPaths(WPARAM wp) {
  const auto* items = reinterpret_cast<const PCIDLIST_ABSOLUTE*>(wp);
  // A null wParam gives two empty paths; otherwise both slots are read.
  if (!items) return {};
  return {PathOf(items[0]), PathOf(items[1])};
}

}  // namespace menuvo::startmenu
