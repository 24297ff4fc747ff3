#include "startmenu/catalogue/start_menu_catalogue.h"

#include <algorithm>

#include "common/shell/app_frame.h"
#include "common/shell/redirection.h"
#include "startmenu/catalogue/entry_captions.h"
#include "common/text/text.h"
#include "common/win/files.h"
#include "common/win/handles.h"

namespace menuvo::catalogue {
namespace {

// Modern-app tiles Windows also puts in the Start Menu; they have no place in All Programs.
constexpr const wchar_t* kHiddenShortcuts[] = {L"camera", L"photos", L"skydrive", L"desktop",
                                               L"search"};

bool Seen(const SeenNames& seen, const std::wstring& name) {
  return std::any_of(seen.begin(), seen.end(),
                     [&](const std::wstring& s) { return text::EqualsNoCase(s, name); });
}

std::unique_ptr<TShellItem> MakeItem(const std::wstring& folder, const WIN32_FIND_DATAW& data,
                                     int kind, bool withCreated, const FolderCaptions& captions) {
  auto item = std::make_unique<TShellItem>();
  item->Kind = kind;
  item->FileName = data.cFileName;
  item->Path = win::IncludeTrailingBackslash(folder) + item->FileName;
  if (withCreated) item->Created = data.ftCreationTime;
  item->DisplayName = captions.Caption(data, item->Path);
  return item;
}

// Calls visit for every entry of the folder except "." and "..", with the folder's captions.
template <typename Visit>
void ForEachEntry(const std::wstring& folder, Visit visit) {
  shell::RedirectionOff redirection;
  const FolderCaptions captions(folder);
  WIN32_FIND_DATAW data{};
  win::UniqueFind find(
      FindFirstFileW((win::IncludeTrailingBackslash(folder) + L"*").c_str(), &data));
  if (!find) return;
  do {
    const std::wstring_view name = data.cFileName;
    if (name == L"." || name == L"..") continue;
    visit(data, captions);
  } while (FindNextFileW(find.Get(), &data));
}

}  // namespace

StartMenuFolders StartMenuFolders::Default() {
  const shell::TAppFrame frame;
  return {frame.UserFolder(8), frame.UserFolder(17), frame.CommonFolder(2), frame.CommonFolder(3)};
}

TStartMenuManage::TStartMenuManage(const StartMenuFolders& folders)
    : folders_paths_{text::ToLower(folders.userPrograms), text::ToLower(folders.userStartMenu),
                     text::ToLower(folders.commonPrograms), text::ToLower(folders.commonStartMenu)} {}

void TStartMenuManage::Clear() {
  shortcuts_.clear();
  folders_.clear();
}

bool TStartMenuManage::CompareByDisplayName(const TShellItem& a, const TShellItem& b) {
  return text::ToLower(a.DisplayName) < text::ToLower(b.DisplayName);
}

void SortByDisplayName(ShellItemList& items) {
  std::sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
    return TStartMenuManage::CompareByDisplayName(*a, *b);
  });
}

void TStartMenuManage::EnumerateTopFolder(const std::wstring& folder, ShellItemList& folders,
                                          ShellItemList& shortcuts, SeenNames& seen,
                                          std::vector<TShellItem*>* extra) {
  ForEachEntry(folder, [&](const WIN32_FIND_DATAW& data, const FolderCaptions& captions) {
    const std::wstring name = data.cFileName;
    if (name.front() == L'.') return;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      const std::wstring trimmed = text::Trim(name);
      if (!IncludeFolders || Seen(seen, trimmed)) return;
      folders.push_back(MakeItem(folder, data, kShellItemFolder, true, captions));
      if (extra) extra->push_back(folders.back().get());
      seen.push_back(trimmed);
      return;
    }
    if (Seen(seen, name) || text::ToLower(win::ExtractFileExt(name)) != L".lnk") return;
    shortcuts.push_back(MakeItem(folder, data, kShellItemFile, true, captions));
    if (extra) extra->push_back(shortcuts.back().get());
    seen.push_back(name);
  });
}

void TStartMenuManage::EnumerateSubfolder(const std::wstring& folder, ShellItemList& items,
                                          SeenNames& seen) {
  ForEachEntry(folder, [&](const WIN32_FIND_DATAW& data, const FolderCaptions& captions) {
    const std::wstring name = data.cFileName;
    if (name.front() == L'.') return;
    if (data.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) return;
    const bool isFolder = data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
    const std::wstring key = isFolder ? text::Trim(name) : name;
    if (Seen(seen, key)) return;
    items.push_back(
        MakeItem(folder, data, isFolder ? kShellItemFolder : kShellItemFile, false, captions));
    seen.push_back(key);
  });
}

void TStartMenuManage::BuildTopLevel(const std::function<void()>& begin,
                                     const std::function<void()>& end,
                                     const std::function<void(TShellItem&)>& add) {
  AdoptTopLevel(ReadTopLevel(folders_paths_));
  ShowTopLevel(begin, end, add);
}

TopLevelRead TStartMenuManage::ReadTopLevel(const StartMenuFolders& folders) {
  TStartMenuManage reader(folders);
  TopLevelRead read;
  read.stamps = reader.TopLevelStamps();
  reader.IncludeFolders = true;
  SeenNames seen;
  reader.EnumerateTopFolder(reader.folders_paths_.userPrograms, read.folders, read.shortcuts, seen);
  reader.EnumerateTopFolder(reader.folders_paths_.commonPrograms, read.folders, read.shortcuts, seen);
  SortByDisplayName(read.shortcuts);
  SortByDisplayName(read.folders);
  return read;
}

void TStartMenuManage::AdoptTopLevel(TopLevelRead read) {
  shortcuts_ = std::move(read.shortcuts);
  folders_ = std::move(read.folders);
  builtStamps_ = std::move(read.stamps);
  IncludeFolders = false;
  Loaded = true;
}

void TStartMenuManage::ShowTopLevel(const std::function<void()>& begin,
                                    const std::function<void()>& end,
                                    const std::function<void(TShellItem&)>& add) const {
  if (begin) begin();
  for (const auto& item : shortcuts_) {
    const std::wstring lower = text::ToLower(item->DisplayName);
    const bool hidden = std::any_of(std::begin(kHiddenShortcuts), std::end(kHiddenShortcuts),
                                    [&](const wchar_t* name) { return lower == name; });
    if (!hidden && add) add(*item);
  }
  for (const auto& item : folders_)
    if (add) add(*item);
  if (end) end();
}

std::vector<FILETIME> TStartMenuManage::TopLevelStamps() const {
  std::vector<FILETIME> stamps;
  shell::RedirectionOff redirection;
  for (const std::wstring* folder : {&folders_paths_.userPrograms, &folders_paths_.commonPrograms}) {
    for (const std::wstring& path : {*folder, win::IncludeTrailingBackslash(*folder) + L"desktop.ini"}) {
      WIN32_FILE_ATTRIBUTE_DATA data{};
      stamps.push_back(GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)
                           ? data.ftLastWriteTime
                           : FILETIME{});
    }
  }
  return stamps;
}

bool TStartMenuManage::TopLevelCurrent() const { return Loaded && StampsCurrent(builtStamps_); }

bool TStartMenuManage::StampsCurrent(const std::vector<FILETIME>& stamps) const {
  const std::vector<FILETIME> now = TopLevelStamps();
  return std::equal(now.begin(), now.end(), stamps.begin(), stamps.end(),
                    [](const FILETIME& a, const FILETIME& b) { return CompareFileTime(&a, &b) == 0; });
}

std::wstring TStartMenuManage::TwinFolder(const std::wstring& path) const {
  const std::wstring& common = folders_paths_.commonPrograms;
  const std::wstring& user = folders_paths_.userPrograms;
  if (!common.empty() && text::StartsWithNoCase(path, common))
    return user + path.substr(common.size());
  if (!user.empty() && text::StartsWithNoCase(path, user)) return common + path.substr(user.size());
  return {};
}

ShellItemList TStartMenuManage::OpenFolder(const std::wstring& path) {
  ShellItemList items;
  SeenNames seen;
  EnumerateSubfolder(path, items, seen);
  const std::wstring twin = TwinFolder(path);
  if (!twin.empty() && !text::EqualsNoCase(twin, path)) EnumerateSubfolder(twin, items, seen);
  SortByDisplayName(items);
  return items;
}

}  // namespace menuvo::catalogue
