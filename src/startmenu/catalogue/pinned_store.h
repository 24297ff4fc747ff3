#pragma once
// The user's pinned programs: shortcut files in the user's Start Menu programs folder, in the
// order kept by "UserPinData.dat", plus the one entry that advertises the uninstaller.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "common/ini/settings.h"
#include "common/shell/shell_logic.h"

namespace menuvo::catalogue {

inline constexpr int kPinnedShortcut = 0;
inline constexpr int kPinnedUninstaller = 1;
inline constexpr wchar_t kUninstallerDisplayName[] = L"Uninstall Programs";

struct TUserPinedInfo {
  std::wstring LinkPath;     // the shortcut; the small picture for the uninstaller entry
  std::wstring TargetPath;   // resolved target; the large picture for the uninstaller entry
  std::wstring DisplayName;
  shell::LocalTime Created = 0;
  int IconIndex = 0;
  std::wstring Arguments;
  int Kind = kPinnedShortcut;
};

// What FillPinnedList fills; the menu's pinned tree implements it.
class PinnedListTarget {
 public:
  virtual ~PinnedListTarget() = default;
  virtual void Clear() = 0;
  // imageIndex is -1 when the row is drawn from its own pictures.
  virtual void AddNode(const std::wstring& text, TUserPinedInfo* entry, int imageIndex) = 0;
  virtual void SetHeight(int height) = 0;
};

struct PinnedPaths {
  std::wstring pinnedFolder;   // with a trailing backslash
  std::wstring dataFile;       // "UserPinData.dat"
  std::wstring programFolder;  // with a trailing backslash
  // The system's folders and the per-user data folder.
  static PinnedPaths Default();
};

class TUserPinedManage {
 public:
  // settings supplies recentprogramNumber and the item height of the rows.
  TUserPinedManage(ini::SettingsState& settings, PinnedPaths paths = PinnedPaths::Default());

  // Adds an entry for an existing shortcut in the pinned folder unless its target and
  // arguments are pinned already. True when it was added.
  bool Pin(const std::wstring& lnkPath);
  // Takes the entry out of the list and saves; the caller gets ownership.
  std::unique_ptr<TUserPinedInfo> UnpinEntry(TUserPinedInfo* entry);
  // Deletes the entry's shortcut file (after UnpinEntry for shortcut entries).
  static bool DeleteLinkFile(const std::wstring& target, const std::wstring& lnkPath);
  // Removes the entry of that shortcut (the folder watcher's call after a delete or rename).
  void UnpinByLink(const std::wstring& lnkPath);
  // Swaps two entries and saves, without marking the list changed (the menu moves its rows).
  void Exchange(TUserPinedInfo* a, TUserPinedInfo* b);
  // The entry that counts as pinned for target and arguments, or null.
  TUserPinedInfo* FindPinned(const std::wstring& target, const std::wstring& arguments);

  int Count();
  TUserPinedInfo* Items(int index);

  // Rebuilds the list from "UserPinData.dat" and the pinned folder; false when the file
  // exists but cannot be read now (locked, access denied): the list in memory is kept, the
  // file is left alone, and the next FillPinnedList with reload tries again.
  bool Reload();
  // Writes the list to "UserPinData.dat". Refused (false) until a Reload has succeeded: a
  // list that was never read from the file must not replace it.
  bool Save();
  // True once a Reload has read the file (or found none). Before that, changes stay in
  // memory and pins are carried into the first successful load.
  bool Loaded() const { return loaded_; }
  // Fills the pinned list; the new height of the control, or 0 when nothing changed.
  int FillPinnedList(PinnedListTarget& list, int maxHeight, bool reload);
  // Starts the uninstaller when it is installed, else its downloader.
  void OpenSpecialEntry();

  bool Changed() const { return changed_; }
  void SetChanged() { changed_ = true; }
  const PinnedPaths& Paths() const { return paths_; }

 private:
  std::unique_ptr<TUserPinedInfo> MakeShortcutEntry(const std::wstring& lnkPath,
                                                    const std::wstring& target,
                                                    const std::wstring& arguments) const;
  std::unique_ptr<TUserPinedInfo> MakeUninstallerEntry() const;
  std::vector<std::wstring> FirstRunLines() const;
  void AppendLines(const std::vector<std::wstring>& lines);
  void AppendPinnedBeforeLoad();

  ini::SettingsState& settings_;
  PinnedPaths paths_;
  std::recursive_mutex lock_;
  std::vector<std::unique_ptr<TUserPinedInfo>> entries_;
  std::atomic<bool> changed_{true};
  std::atomic<bool> loaded_{false};
  // Shortcuts pinned before the first successful load, added to the list it reads.
  std::vector<std::wstring> pinnedBeforeLoad_;
};

}  // namespace menuvo::catalogue
