/*
 * Keeps a breadth-first listing of a folder tree and reads it again only after a change
 * notification on the root has been signalled. Folders() reads on first use, or whenever Changed()
 * reports a change. Read() opens the watch lazily and then walks a queue of folder paths, listing
 * each one and parsing the localized names of any desktop.ini it finds. Every folder path ends in
 * a backslash, so entry names can be appended directly.
 */
#include "startmenu/search/folder_snapshot.h"

#include <shlwapi.h>

#include <deque>

#include "common/text/text.h"
#include "common/win/files.h"
#include "startmenu/search/search_rules.h"

namespace menuvo::search {
namespace {

// A change to any name, write time or attribute below the root makes the snapshot stale.
constexpr DWORD kWatched = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME |
                           FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_ATTRIBUTES;

std::vector<SnapshotEntry> ListFolder(const std::wstring& folder) {
  std::vector<SnapshotEntry> entries;
  WIN32_FIND_DATAW data;
  // The folder must end in a backslash, so "C:\X\" plus "*" lists its contents; when the folder
  // cannot be opened the list is empty.
  win::UniqueFind find(FindFirstFileExW((folder + L"*").c_str(), FindExInfoBasic, &data,
                                        FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH));
  if (!find) return entries;
  do {
    const std::wstring name = data.cFileName;
    if (name != L"." && name != L"..")
      entries.push_back(SnapshotEntry{name, data.dwFileAttributes, data.ftLastWriteTime});
  } while (FindNextFileW(find.Get(), &data));
  return entries;
}

std::wstring ResolveIndirect(const std::wstring& value) {
  // Only values that begin with '@' are indirect resource strings; when one fails to load the
  // result is empty rather than the raw '@' text.
  if (value.empty() || value[0] != L'@') return value;
  wchar_t out[MAX_PATH] = {};
  return SUCCEEDED(SHLoadIndirectString(value.c_str(), out, MAX_PATH, nullptr)) ? out : L"";
}

}  // namespace

std::map<std::wstring, std::wstring> ReadLocalizedFileNames(const std::wstring& folder) {
  const std::wstring ini = win::IncludeTrailingBackslash(folder) + L"desktop.ini";
  std::vector<wchar_t> section(32768);
  const DWORD got = GetPrivateProfileSectionW(L"LocalizedFileNames", section.data(),
                                              DWORD(section.size()), ini.c_str());
  // The section comes back as key=value strings separated by nulls, and got excludes the final
  // null; with no file or no section, got is 0 and the parser receives empty text.
  return ParseLocalizedFileNames(std::wstring(section.data(), got), ResolveIndirect);
}

std::wstring ShownShortcutName(const std::wstring& fileName,
                               const std::map<std::wstring, std::wstring>& localizedNames) {
  // The keys are upper-case, so "Word.lnk" is looked up as "WORD.LNK"; a name that is not found
  // loses only its last extension, so "a.b.lnk" gives "a.b".
  if (auto found = localizedNames.find(text::ToUpper(fileName)); found != localizedNames.end())
    return found->second;
  const size_t dot = fileName.find_last_of(L'.');
  return dot == std::wstring::npos ? fileName : fileName.substr(0, dot);
}

FolderSnapshot::FolderSnapshot(std::wstring root, bool subfolders)
    : root_(win::IncludeTrailingBackslash(root)), subfolders_(subfolders) {}

const std::vector<SnapshotFolder>& FolderSnapshot::Folders() {
  if (!read_ || Changed()) Read();
  return folders_;
}

bool FolderSnapshot::Changed() {
  if (!watch_) return true;
  // The zero timeout polls the watch without blocking.
  if (WaitForSingleObject(watch_.Get(), 0) != WAIT_OBJECT_0) return false;
  // Reported: watch on before reading again, so a change during the read is not lost.
  if (!FindNextChangeNotification(watch_.Get())) watch_.Reset();
  return true;
}

void FolderSnapshot::Read() {
  // The watch is opened before the listing, so changes made during the read signal it; if opening
  // fails the watch stays empty and every later call reads again.
  if (!watch_) watch_.Reset(FindFirstChangeNotificationW(root_.c_str(), subfolders_, kWatched));
  ++reads_;
  read_ = true;
  folders_.clear();
  std::deque<std::wstring> queue{root_};
  while (!queue.empty()) {
    // The path is copied before the queue pops, because the folder keeps it.
    SnapshotFolder folder{queue.front(), ListFolder(queue.front()), {}};
    queue.pop_front();
    for (const SnapshotEntry& entry : folder.entries) {
      if (subfolders_ && (entry.attributes & FILE_ATTRIBUTE_DIRECTORY))
        queue.push_back(folder.path + entry.name + L"\\");
      if (text::EqualsNoCase(entry.name, L"desktop.ini"))
        folder.localizedNames = ReadLocalizedFileNames(folder.path);
    }
    folders_.push_back(std::move(folder));
  }
}

}  // namespace menuvo::search
