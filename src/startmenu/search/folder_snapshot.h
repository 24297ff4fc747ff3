#pragma once
// The entries of a folder tree that every search walks (the Start Menu folders, the Windows
// folder), read once and read again only after the system reported a change below the root.
// Under Wine and on a cold disk a folder listing costs about a millisecond: walking the 300
// folders of a large Start Menu at every keystroke would take longer than the search's
// whole budget. Without a change watch (the root is missing, or the system refused the
// watch) every use reads the tree again. Used by the worker thread only.
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "common/win/handles.h"

namespace menuvo::search {

struct SnapshotEntry {
  std::wstring name;
  DWORD attributes = 0;
  FILETIME written{};
};

struct SnapshotFolder {
  std::wstring path;  // with a trailing backslash
  std::vector<SnapshotEntry> entries;  // listing order, "." and ".." left out
  // The shown names its desktop.ini gives files (upper-case file name -> shown name).
  std::map<std::wstring, std::wstring> localizedNames;
};

// The [LocalizedFileNames] of the folder's desktop.ini (empty when it has none).
std::map<std::wstring, std::wstring> ReadLocalizedFileNames(const std::wstring& folder);
// The name the shell shows for a shortcut: the one its folder's desktop.ini gives, or else
// the file name without its extension.
std::wstring ShownShortcutName(const std::wstring& fileName,
                               const std::map<std::wstring, std::wstring>& localizedNames);

struct ChangeWatchTraits {
  using Handle = HANDLE;
  static Handle Invalid() { return INVALID_HANDLE_VALUE; }
  static void Close(Handle h) { ::FindCloseChangeNotification(h); }
};
using UniqueChangeWatch = win::UniqueResource<ChangeWatchTraits>;

class FolderSnapshot {
 public:
  FolderSnapshot(std::wstring root, bool subfolders);
  // The root and (when walking subfolders) every folder below it, breadth first, as they
  // are now.
  const std::vector<SnapshotFolder>& Folders();
  // Reads done so far (tests and traces).
  int Reads() const { return reads_; }

 private:
  void Read();
  bool Changed();

  std::wstring root_;
  bool subfolders_;
  UniqueChangeWatch watch_;
  std::vector<SnapshotFolder> folders_;
  bool read_ = false;
  int reads_ = 0;
};

}  // namespace menuvo::search
