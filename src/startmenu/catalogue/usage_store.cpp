#include "startmenu/catalogue/usage_store.h"

#include <windows.h>

#include <algorithm>

#include "common/ini/data_folder.h"
#include "common/shell/app_frame.h"
#include "common/shell/file_times.h"
#include "common/shell/redirection.h"
#include "common/shell/shell_info.h"
#include "common/shell/shortcuts.h"
#include "common/text/text.h"
#include "common/win/files.h"
#include "common/win/handles.h"
#include "common/win/registry.h"
#include "startmenu/catalogue/file_prefix.h"
#include "startmenu/catalogue/pinned_store.h"
#include "startmenu/catalogue/usage_logic.h"

namespace menuvo::catalogue {
namespace {

// The record grows by one line per program; anything beyond this is damage, and only its
// newest part (the top) is read.
constexpr size_t kUserDataReadLimit = 8 * 1024 * 1024;
// Known folders name their parents; a loop in the registry must not recurse for ever.
constexpr int kMaxFolderDepth = 16;

constexpr wchar_t kFolderDescriptions[] =
    L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FolderDescriptions\\";

std::wstring KnownFolderRelativePath(const std::wstring& id, int depth) {
  if (depth > kMaxFolderDepth) return {};
  const auto key = win::RegKey::Open(HKEY_LOCAL_MACHINE, kFolderDescriptions + id);
  if (!key.Valid()) return {};
  if (const auto parent = key.ReadString(L"ParentFolder")) {
    const std::wstring base = KnownFolderRelativePath(*parent, depth + 1);
    if (base.empty()) return {};
    return base + L"\\" + key.ReadString(L"RelativePath").value_or(L"");
  }
  return key.ReadString(L"Name").value_or(L"");
}

bool HasControlCharacters(const std::wstring& text) {
  return std::any_of(text.begin(), text.end(), [](wchar_t c) { return c < 0x20; });
}

}  // namespace

std::wstring ResolveStartMenuFolder(const std::wstring& knownFolderId) {
  const std::wstring relative = KnownFolderRelativePath(knownFolderId, 0);
  if (relative.empty()) return {};
  const shell::TAppFrame frame;
  return StartMenuFolderFromRelative(relative, frame.UserFolder(12), frame.UserFolder(18));
}

TUseProgramManage::TUseProgramManage(ini::SettingsState& settings, std::wstring dataFile)
    : settings_(settings),
      dataFile_(dataFile.empty() ? ini::DataFolder() + L"UserData.ini" : std::move(dataFile)),
      sources_(HKEY_CURRENT_USER, kUserAssistCountKey, dataFile_) {}

TUseProgramInfo* TUseProgramManage::Items(int index) {
  return index >= 0 && index < int(entries_.size()) ? entries_[size_t(index)].get() : nullptr;
}

TUseProgramInfo* TUseProgramManage::FindUsage(const std::wstring& target,
                                              const std::wstring& arguments) {
  for (const auto& entry : entries_) {
    if (text::EqualsNoCase(entry->TargetPath, target) &&
        text::EqualsNoCase(entry->Arguments, arguments))
      return entry.get();
  }
  return nullptr;
}

TUseProgramInfo& TUseProgramManage::EntryFor(const std::wstring& target,
                                             const std::wstring& linkPath) {
  const std::wstring arguments = shell::GetShortcutArguments(linkPath);
  if (TUseProgramInfo* found = FindUsage(target, arguments)) return *found;
  auto entry = std::make_unique<TUseProgramInfo>();
  entry->LinkPath = linkPath;
  entry->Arguments = arguments;
  entry->TargetPath = target;
  entry->IconIndex = shell::GetSysIconIndex(target, true);
  entries_.push_back(std::move(entry));
  return *entries_.back();
}

void TUseProgramManage::MergeUserAssist() {
  const auto key = win::RegKey::Open(HKEY_CURRENT_USER, kUserAssistCountKey);
  if (!key.Valid()) return;
  for (const std::wstring& name : key.ValueNames()) {
    const std::wstring path = DecodeUserAssistName(name, ResolveStartMenuFolder);
    if (path.empty() || HasControlCharacters(path) || !win::FileExists(path)) continue;
    const std::wstring target = text::Trim(shell::ResolveShortcutTarget(path));
    if (target.empty() || !win::FileExists(target) || !IsTrackedProgram(target)) continue;
    const auto data = key.ReadBinary(name.c_str(), 64 * 1024);
    const auto usage = data ? ParseUserAssistData(*data) : std::nullopt;
    if (!usage) continue;
    const bool isNew = !FindUsage(target, shell::GetShortcutArguments(path));
    TUseProgramInfo& entry = EntryFor(target, path);
    if (isNew) entry.ValueName = name;
    entry.DisplayName = shell::GetDisplayName(path);
    entry.RunCount += int(std::min<uint32_t>(usage->runCount, 1u << 24));
    const FILETIME utc{DWORD(uint64_t(usage->lastRunUtc)), DWORD(uint64_t(usage->lastRunUtc) >> 32)};
    const shell::LocalTime lastRun =
        usage->lastRunUtc > 0 ? shell::TruncateToTwoSeconds(shell::ToLocalTime(utc)) : 0;
    entry.LastRun = std::max(entry.LastRun, lastRun);
  }
}

void TUseProgramManage::MergeUserData() {
  const auto bytes = ReadFilePrefix(dataFile_, kUserDataReadLimit);
  if (!bytes) return;
  for (const std::wstring& raw : text::SplitLines(DecodeUserDataText(*bytes))) {
    const UserDataLine line = ParseUserDataLine(raw);
    if (line.path.empty() || HasControlCharacters(line.path) || !win::FileExists(line.path))
      continue;
    std::wstring target = line.path;
    if (!IsTrackedProgram(target)) {
      target = text::Trim(shell::ResolveShortcutTarget(line.path));
      if (!win::FileExists(target)) continue;
    }
    if (!IsTrackedProgram(target)) continue;
    TUseProgramInfo& entry = EntryFor(target, line.path);
    entry.DisplayName =
        line.displayName.empty() ? shell::GetDisplayName(line.path) : line.displayName;
    entry.RunCount += line.runCount;
    entry.LastRun = std::max(entry.LastRun, line.lastRun);
  }
}

void TUseProgramManage::Sort() {
  if (ini::GetFrequentlyStyle() == 1) {
    std::sort(entries_.begin(), entries_.end(),
              [](const auto& a, const auto& b) { return a->DisplayName < b->DisplayName; });
  } else {
    std::sort(entries_.begin(), entries_.end(),
              [](const auto& a, const auto& b) { return a->LastRun > b->LastRun; });
  }
}

void TUseProgramManage::Refresh() {
  entries_.clear();
  {
    shell::RedirectionOff redirection;
    MergeUserAssist();
    MergeUserData();
  }
  Sort();
}

void TUseProgramManage::RecordLaunch(const std::wstring& displayName, const std::wstring& path) {
  if (TrackingOff) return;
  win::ForceDirectories(win::ExtractFileDir(dataFile_));
  std::vector<std::wstring> lines;
  if (win::FileExists(dataFile_)) {
    // A record that cannot be read whole is left as it is rather than rewritten short.
    const auto bytes = win::ReadFileBytes(dataFile_, kUserDataReadLimit);
    if (!bytes) return;
    lines = text::SplitLines(DecodeUserDataText(*bytes));
  }
  const auto same = std::find_if(lines.begin(), lines.end(), [&](const std::wstring& line) {
    return line.find(path) != std::wstring::npos && line.find(displayName) != std::wstring::npos;
  });
  if (same != lines.end()) lines.erase(same);
  lines.insert(lines.begin(), FormatUserDataLine(path, shell::NowLocal(), displayName));
  win::WriteFileAtomic(dataFile_, EncodeUserDataText(lines));
}

TUseProgramInfo* TUseProgramManage::AddUsage(const std::wstring& lnkPath) {
  for (const auto& entry : entries_)
    if (text::EqualsNoCase(entry->LinkPath, lnkPath)) return nullptr;
  auto entry = std::make_unique<TUseProgramInfo>();
  const std::wstring target = text::Trim(shell::ResolveShortcutTarget(lnkPath));
  if (win::FileExists(target) && IsTrackedProgram(target)) entry->TargetPath = target;
  entry->LinkPath = lnkPath;
  entry->Arguments = shell::GetShortcutArguments(lnkPath);
  entry->DisplayName = shell::GetDisplayName(lnkPath);
  entry->IconIndex = shell::GetSysIconIndex(entry->TargetPath, true);
  entries_.push_back(std::move(entry));
  return entries_.back().get();
}

std::unique_ptr<TUseProgramInfo> TUseProgramManage::RemoveUsage(TUseProgramInfo* entry) {
  const auto found = std::find_if(entries_.begin(), entries_.end(),
                                  [entry](const auto& e) { return e.get() == entry; });
  if (found == entries_.end()) return nullptr;
  if (!entry->ValueName.empty()) {
    const auto key = win::RegKey::Open(HKEY_CURRENT_USER, kUserAssistCountKey, KEY_READ | KEY_WRITE);
    key.DeleteValue(entry->ValueName.c_str());
  } else if (const auto bytes = win::ReadFileBytes(dataFile_, kUserDataReadLimit)) {
    std::vector<std::wstring> lines = text::SplitLines(DecodeUserDataText(*bytes));
    const auto line = std::find_if(lines.begin(), lines.end(), [&](const std::wstring& l) {
      return l.find(entry->LinkPath) != std::wstring::npos;
    });
    if (line != lines.end()) {
      lines.erase(line);
      win::WriteFileAtomic(dataFile_, EncodeUserDataText(lines));
    }
  }
  std::unique_ptr<TUseProgramInfo> removed = std::move(*found);
  entries_.erase(found);
  return removed;
}

std::vector<TUseProgramInfo*> TUseProgramManage::FrequentRows(TUserPinedManage& pinned,
                                                              int pinnedCount) {
  const FrequentLimits limits =
      FrequentListLimits(ini::ReadRecentProgramNumber(), pinnedCount, Count());
  std::vector<TUseProgramInfo*> rows;
  for (const auto& entry : entries_) {
    if (pinned.FindPinned(entry->TargetPath, entry->Arguments)) continue;
    if (int(rows.size()) >= limits.limit) break;
    rows.push_back(entry.get());
    if (int(rows.size()) - 1 == limits.stop) break;
  }
  return rows;
}

bool TUseProgramManage::RowsStillExist(const std::vector<TUseProgramInfo*>& rows) const {
  shell::RedirectionOff redirection;
  return std::all_of(rows.begin(), rows.end(), [](const TUseProgramInfo* entry) {
    return win::FileExists(entry->LinkPath) &&
           (entry->TargetPath.empty() || win::FileExists(entry->TargetPath));
  });
}

int TUseProgramManage::FillFrequentList(FrequentListTarget& list, TUserPinedManage& pinned,
                                        int pinnedCount, bool refresh) {
  // The sources are read again only when they changed, or when a row about to be listed
  // lost its shortcut or program since they were read.
  if (refresh && sources_.TakeChange()) Refresh();
  std::vector<TUseProgramInfo*> rows = FrequentRows(pinned, pinnedCount);
  if (refresh && !RowsStillExist(rows)) {
    Refresh();
    rows = FrequentRows(pinned, pinnedCount);
  }
  list.BeginUpdate();
  for (TUseProgramInfo* entry : rows) list.AddNode(entry->DisplayName, entry, entry->IconIndex);
  list.EndUpdate();
  return int(rows.size());
}

}  // namespace menuvo::catalogue
