#pragma once
// The programs the user runs most: Windows' UserAssist record merged with the menu's own
// "UserData.ini", sorted for the frequent list.
#include <memory>
#include <string>
#include <vector>

#include "common/ini/settings.h"
#include "common/shell/shell_logic.h"
#include "startmenu/catalogue/usage_source_watch.h"

namespace menuvo::catalogue {

class TUserPinedManage;

struct TUseProgramInfo {
  std::wstring TargetPath;  // the program file (".exe" or ".msc")
  std::wstring LinkPath;    // the shortcut or program that was started
  shell::LocalTime LastRun = 0;
  int RunCount = 0;
  std::wstring DisplayName;
  std::wstring ValueName;   // the UserAssist value it came from, as stored
  int IconIndex = 0;
  std::wstring Arguments;
};

// What FillFrequentList adds rows to; the menu's frequent tree implements it.
class FrequentListTarget {
 public:
  virtual ~FrequentListTarget() = default;
  virtual void BeginUpdate() {}
  virtual void EndUpdate() {}
  virtual void AddNode(const std::wstring& text, TUseProgramInfo* entry, int imageIndex) = 0;
};

inline constexpr wchar_t kUserAssistCountKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\UserAssist\\"
    L"{F4E57C4B-2036-45F0-A9AB-443BCFE33D9F}\\Count";

// The known folder's Start Menu folder with a trailing backslash, from the FolderDescriptions
// registry keys; empty when it lies in no Start Menu.
std::wstring ResolveStartMenuFolder(const std::wstring& knownFolderId);

class TUseProgramManage {
 public:
  // The record lives at dataFile (default: the per-user data folder's "UserData.ini").
  explicit TUseProgramManage(ini::SettingsState& settings, std::wstring dataFile = {});

  // Frequently_Sytle 0: nothing is recorded.
  bool TrackingOff = false;

  // Puts "path;now;1;displayName" at the top of the record, replacing the earlier line of
  // the same program.
  void RecordLaunch(const std::wstring& displayName, const std::wstring& path);
  // Appends an entry for a shortcut started from All Programs unless it is listed.
  TUseProgramInfo* AddUsage(const std::wstring& lnkPath);
  void Refresh();
  // "Remove from this list": forgets the record it came from; the caller owns the entry.
  std::unique_ptr<TUseProgramInfo> RemoveUsage(TUseProgramInfo* entry);
  TUseProgramInfo* FindUsage(const std::wstring& target, const std::wstring& arguments);
  int Count() const { return int(entries_.size()); }
  TUseProgramInfo* Items(int index);
  // Adds the frequent rows below the pinned ones; the number of rows added. With refresh,
  // the sources are read again when they changed since the last read.
  int FillFrequentList(FrequentListTarget& list, TUserPinedManage& pinned, int pinnedCount,
                       bool refresh);
  // Something the list depends on besides the two sources changed (a setting, a Start Menu
  // folder): the next refreshing fill reads them again.
  void SourcesChanged() { sources_.Invalidate(); }

  const std::wstring& DataFile() const { return dataFile_; }

 private:
  void MergeUserAssist();
  void MergeUserData();
  TUseProgramInfo& EntryFor(const std::wstring& target, const std::wstring& linkPath);
  void Sort();
  std::vector<TUseProgramInfo*> FrequentRows(TUserPinedManage& pinned, int pinnedCount);
  bool RowsStillExist(const std::vector<TUseProgramInfo*>& rows) const;

  ini::SettingsState& settings_;
  std::wstring dataFile_;
  std::vector<std::unique_ptr<TUseProgramInfo>> entries_;
  UsageSourceWatch sources_;
};

}  // namespace menuvo::catalogue
