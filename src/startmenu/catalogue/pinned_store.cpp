/*
 * TUserPinedManage keeps the ordered, owned list of pinned entries and mirrors it to the data
 * file. Reload rebuilds the list from that file, or from the pinned folder's shortcuts on a first
 * run, and only then sets loaded_. Save writes nothing before that, so an earlier Pin is only
 * remembered in pinnedBeforeLoad_ and appended after the file's entries. Every change calls Save
 * and sets changed_, which FillPinnedList checks before refilling. Save and FindPinned take lock_
 * again while their callers hold it, so lock_ must allow re-entry by the same thread.
 */
#include "startmenu/catalogue/pinned_store.h"

#include <windows.h>

#include <algorithm>

#include "common/ini/data_folder.h"
#include "common/shell/app_frame.h"
#include "common/shell/file_times.h"
#include "common/shell/processes.h"
#include "common/shell/redirection.h"
#include "common/shell/shell_info.h"
#include "common/shell/shortcuts.h"
#include "common/text/text.h"
#include "common/win/files.h"
#include "common/win/handles.h"
#include "common/win/trace.h"
#include "startmenu/catalogue/file_prefix.h"
#include "startmenu/catalogue/pinned_file.h"

namespace menuvo::catalogue {
namespace {

// A pinned list is a few hundred bytes; anything beyond this is damage, of which the head
// is still read.
constexpr size_t kPinnedReadLimit = 1024 * 1024;

bool Exists(const std::wstring& path) {
  return win::FileExists(path) || win::DirectoryExists(path);
}

// The maker's uninstaller counts as the uninstaller entry.
bool IsUninstallerProgram(const std::wstring& target) {
  // Matching uses the lower-cased file name of the target, against two fixed fragments.
  const std::wstring name = text::ToLower(win::ExtractFileName(target));
  return name.find(L"zorvikpurgel") != std::wstring::npos ||
         name.find(L"purgel_skipuac") != std::wstring::npos;
}

// Recognises the uninstaller entry by its ".uninstallerdat" arguments and its display name, both
// compared without case.
bool IsUninstallerEntry(const TUserPinedInfo& entry) {
  return text::EqualsNoCase(entry.Arguments, kSpecialExtension) &&
         text::ToLower(entry.DisplayName) == L"uninstall programs";
}

// Debug privilege for the scope (the pinned folder may hold shortcuts of other accounts).
class DebugPrivilegeOn {
 public:
  DebugPrivilegeOn() { shell::EnableDebugPrivilege(true); }
  ~DebugPrivilegeOn() { shell::EnableDebugPrivilege(false); }
  DebugPrivilegeOn(const DebugPrivilegeOn&) = delete;
  DebugPrivilegeOn& operator=(const DebugPrivilegeOn&) = delete;
};

}  // namespace

PinnedPaths PinnedPaths::Default() {
  const shell::TAppFrame frame;
  return {win::IncludeTrailingBackslash(frame.UserFolder(8)),
          ini::DataFolder() + L"UserPinData.dat", frame.ProgramFolder()};
}

TUserPinedManage::TUserPinedManage(ini::SettingsState& settings, PinnedPaths paths)
    : settings_(settings), paths_(std::move(paths)) {
  // The trailing backslash lets the folder be joined to a bare file name, as AppendLines and
  // FirstRunLines do.
  paths_.pinnedFolder = win::IncludeTrailingBackslash(paths_.pinnedFolder);
}

std::unique_ptr<TUserPinedInfo> TUserPinedManage::MakeShortcutEntry(
    const std::wstring& lnkPath, const std::wstring& target, const std::wstring& arguments) const {
  auto entry = std::make_unique<TUserPinedInfo>();
  entry->Kind = kPinnedShortcut;
  entry->LinkPath = lnkPath;
  entry->DisplayName = shell::GetDisplayName(lnkPath);
  entry->TargetPath = target;
  entry->Arguments = arguments;
  entry->IconIndex = shell::GetSysIconIndex(target, true);
  entry->Created = shell::GetFileTimeOf(lnkPath, 0);
  return entry;
}

std::unique_ptr<TUserPinedInfo> TUserPinedManage::MakeUninstallerEntry() const {
  auto entry = std::make_unique<TUserPinedInfo>();
  entry->Kind = kPinnedUninstaller;
  entry->DisplayName = kUninstallerDisplayName;
  entry->Arguments = std::wstring(kSpecialExtension);
  // The uninstaller entry has no shortcut. Its two image paths are kept in TargetPath and
  // LinkPath, and IconIndex -1 means no system icon.
  entry->TargetPath = paths_.programFolder + L"Data\\UninstallerLarge.png";
  entry->LinkPath = paths_.programFolder + L"Data\\UninstallerSmall.png";
  entry->IconIndex = -1;
  return entry;
}

bool TUserPinedManage::Pin(const std::wstring& lnkPath) {
  // A shortcut whose target is gone, or whose target and arguments are already pinned, is refused
  // with false.
  const std::wstring target = text::Trim(shell::ResolveShortcutTarget(lnkPath));
  if (!Exists(target)) return false;
  const std::wstring arguments = shell::GetShortcutArguments(lnkPath);
  if (FindPinned(target, arguments)) return false;
  {
    std::lock_guard guard(lock_);
    entries_.push_back(MakeShortcutEntry(lnkPath, target, arguments));
    // Before Reload, Save returns false and nothing is written. The shortcut path is therefore
    // kept for AppendPinnedBeforeLoad, which re-adds it after Reload clears entries_.
    if (!loaded_) pinnedBeforeLoad_.push_back(lnkPath);
    Save();
  }
  changed_ = true;
  return true;
}

// Removes the entry by address and hands ownership to the caller, so the pointer stays valid for
// it; an unknown pointer gives nullptr.
std::unique_ptr<TUserPinedInfo> TUserPinedManage::UnpinEntry(TUserPinedInfo* entry) {
  std::lock_guard guard(lock_);
  const auto found = std::find_if(entries_.begin(), entries_.end(),
                                  [entry](const auto& e) { return e.get() == entry; });
  if (found == entries_.end()) return nullptr;
  std::unique_ptr<TUserPinedInfo> removed = std::move(*found);
  entries_.erase(found);
  // A pending pre-load pin of the same shortcut is dropped as well, else Reload would bring it
  // back.
  std::erase_if(pinnedBeforeLoad_, [&](const std::wstring& path) {
    return text::EqualsNoCase(path, removed->LinkPath);
  });
  Save();
  changed_ = true;
  return removed;
}

// Deletes only the shortcut file; the list itself is not changed here.
bool TUserPinedManage::DeleteLinkFile(const std::wstring& /*target*/, const std::wstring& lnkPath) {
  return DeleteFileW(lnkPath.c_str()) != FALSE;
}

void TUserPinedManage::UnpinByLink(const std::wstring& lnkPath) {
  std::lock_guard guard(lock_);
  std::erase_if(pinnedBeforeLoad_,
                [&](const std::wstring& path) { return text::EqualsNoCase(path, lnkPath); });
  // The shortcut path identifies the entry; the watcher calls this after the file is gone,
  // when nothing else about it can be read any more.
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    if ((*it)->Kind != kPinnedShortcut || !text::EqualsNoCase((*it)->LinkPath, lnkPath)) continue;
    // std::next(it).base() is the forward iterator of the element it points at. Only the last
    // matching shortcut entry is removed.
    entries_.erase(std::next(it).base());
    Save();
    changed_ = true;
    return;
  }
}

// Swaps two entries found by address; if either one is not in the list, nothing changes.
void TUserPinedManage::Exchange(TUserPinedInfo* a, TUserPinedInfo* b) {
  const auto find = [this](TUserPinedInfo* entry) {
    return std::find_if(entries_.begin(), entries_.end(),
                        [entry](const auto& e) { return e.get() == entry; });
  };
  const auto first = find(a), second = find(b);
  if (first == entries_.end() || second == entries_.end()) return;
  std::iter_swap(first, second);
  Save();
}

TUserPinedInfo* TUserPinedManage::FindPinned(const std::wstring& target,
                                             const std::wstring& arguments) {
  std::lock_guard guard(lock_);
  TUserPinedInfo* result = nullptr;
  TUserPinedInfo* uninstaller = nullptr;
  // The loop always runs to the end, so among entries with the same target and arguments the last
  // one is returned.
  for (const auto& entry : entries_) {
    if (IsUninstallerEntry(*entry)) uninstaller = entry.get();
    if (text::EqualsNoCase(entry->TargetPath, target) &&
        text::EqualsNoCase(entry->Arguments, arguments))
      result = entry.get();
  }
  // Any target that the uninstaller check accepts maps to the uninstaller entry when one is
  // present, so such a program is never pinned beside it.
  if (uninstaller && IsUninstallerProgram(target)) result = uninstaller;
  return result;
}

int TUserPinedManage::Count() {
  std::lock_guard guard(lock_);
  return int(entries_.size());
}

// An index outside the list gives nullptr.
TUserPinedInfo* TUserPinedManage::Items(int index) {
  std::lock_guard guard(lock_);
  return index >= 0 && index < int(entries_.size()) ? entries_[size_t(index)].get() : nullptr;
}

// Collects the names of the *.lnk files in the pinned folder, directories excluded, in enumeration
// order; a missing folder or no match gives an empty list.
std::vector<std::wstring> TUserPinedManage::FirstRunLines() const {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW data{};
  win::UniqueFind find(FindFirstFileW((paths_.pinnedFolder + L"*.lnk").c_str(), &data));
  if (!find) return names;
  do {
    if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.emplace_back(data.cFileName);
  } while (FindNextFileW(find.Get(), &data));
  return names;
}

// Turns file lines into entries; its caller, Reload, holds lock_. A line is kept only if it is a
// plain file name whose shortcut and target both exist, and whose target and arguments are not
// already pinned. The uninstaller, as a special line or as a shortcut to the uninstaller program,
// is added at most once. Dropped lines vanish from the file at the next Save.
void TUserPinedManage::AppendLines(const std::vector<std::wstring>& lines) {
  bool uninstallerShown = false;
  for (const std::wstring& line : lines) {
    if (IsSpecialLine(line)) {
      if (!uninstallerShown) entries_.push_back(MakeUninstallerEntry());
      uninstallerShown = true;
      continue;
    }
    if (!IsPlainFileName(line)) continue;
    const std::wstring path = paths_.pinnedFolder + line;
    if (!Exists(path)) continue;
    const std::wstring target = text::Trim(shell::ResolveShortcutTarget(path));
    if (!Exists(target)) continue;
    const std::wstring arguments = shell::GetShortcutArguments(path);
    if (FindPinned(target, arguments)) continue;
    const bool uninstaller = IsUninstallerProgram(target);
    if (uninstaller && uninstallerShown) continue;
    entries_.push_back(MakeShortcutEntry(path, target, arguments));
    if (uninstaller) uninstallerShown = true;
  }
}

// Re-checks each remembered pre-load pin as Pin did, since the shortcut may be gone or already in
// the file, then forgets them all.
void TUserPinedManage::AppendPinnedBeforeLoad() {
  for (const std::wstring& path : pinnedBeforeLoad_) {
    if (!Exists(path)) continue;
    const std::wstring target = text::Trim(shell::ResolveShortcutTarget(path));
    if (!Exists(target)) continue;
    const std::wstring arguments = shell::GetShortcutArguments(path);
    if (!FindPinned(target, arguments))
      entries_.push_back(MakeShortcutEntry(path, target, arguments));
  }
  pinnedBeforeLoad_.clear();
}

// Order matters here. An unreadable file returns before entries_ is cleared, so the list in memory
// survives. loaded_ is set only after the rebuild, and the following Save writes the rebuilt list
// back.
bool TUserPinedManage::Reload() {
  DebugPrivilegeOn privilege;
  changed_ = true;
  std::lock_guard guard(lock_);
  {
    shell::RedirectionOff redirection;
    const FilePrefix file = ReadStoreFile(paths_.dataFile, kPinnedReadLimit);
    if (file.outcome == ReadOutcome::Unreadable) {
      Trace(L"UserPinData.dat cannot be read now, kept as it is: ", paths_.dataFile);
      return false;
    }
    entries_.clear();
    std::vector<std::wstring> lines;
    // A missing file leaves lines empty, which below counts as a first run.
    if (file.outcome == ReadOutcome::Read) lines = ParsePinnedLines(file.bytes);
    std::wstring pendingSpecial;
    // A file holding only a line that contains the uninstaller line is also treated as a first
    // run: the folder's shortcuts are listed and that line is appended after them.
    if (lines.size() == 1 && lines[0].find(kSpecialLine) != std::wstring::npos)
      pendingSpecial = lines[0];
    bool empty = true;
    // A file of blank or whitespace-only lines also counts as empty.
    for (const std::wstring& line : lines) empty = empty && text::TrimView(line).empty();
    if (empty || !pendingSpecial.empty()) {
      lines = FirstRunLines();
      if (!pendingSpecial.empty()) lines.push_back(pendingSpecial);
    }
    AppendLines(lines);
    AppendPinnedBeforeLoad();
  }
  loaded_ = true;
  Save();
  return true;
}

// Shortcut entries are written as their shortcut's file name, and the uninstaller as DisplayName
// plus ".uninstallerdat"; these are the forms AppendLines reads back. Before the first Reload
// nothing is written and false is returned.
bool TUserPinedManage::Save() {
  std::lock_guard guard(lock_);
  if (!loaded_) return false;
  std::vector<std::wstring> lines;
  for (const auto& entry : entries_) {
    lines.push_back(entry->Kind == kPinnedShortcut ? win::ExtractFileName(entry->LinkPath)
                                                   : entry->DisplayName + entry->Arguments);
  }
  // The data file's folder is created first, so that the atomic write has a place to go.
  win::ForceDirectories(win::ExtractFileDir(paths_.dataFile));
  return win::WriteFileAtomic(paths_.dataFile, EncodePinnedLines(lines));
}

int TUserPinedManage::FillPinnedList(PinnedListTarget& list, int maxHeight, bool reload) {
  // Returns 0 without touching the list when nothing has changed since the last fill.
  if (!changed_) return 0;
  // A file that could not be read is tried again at the next fill.
  const bool retryLater = reload && !Reload();
  const int itemHeight = settings_.itemHeight;
  std::lock_guard guard(lock_);
  // At most ReadRecentProgramNumber entries are shown, and fewer if the height runs out.
  const int limit = std::min(int(entries_.size()), ini::ReadRecentProgramNumber());
  list.Clear();
  int added = 0;
  for (int index = 0; index < limit; ++index) {
    TUserPinedInfo* entry = entries_[size_t(index)].get();
    list.AddNode(entry->DisplayName, entry,
                 entry->Kind == kPinnedShortcut ? entry->IconIndex : -1);
    ++added;
    // With itemHeight 20 and maxHeight 100: after four items 88 < 100, so the loop goes on; the
    // fifth gives 108 and stops it, and the height set below is 5 * 20 + 4 = 104.
    if (added * itemHeight + 8 >= maxHeight) break;
  }
  const int height = added * itemHeight + 4;
  list.SetHeight(height);
  // changed_ stays true only when the reload failed, so the next fill tries again.
  changed_ = retryLater;
  return height;
}

}  // namespace menuvo::catalogue
