#pragma once
// The All Programs catalogue: the user's and all users' Start Menu programs folders, merged
// by name, the top level at once and each subfolder when it is opened.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace menuvo::catalogue {

inline constexpr int kShellItemFile = 1;
inline constexpr int kShellItemFolder = 2;

struct TShellItem {
  std::wstring DisplayName;
  int ImageIndex = -1;  // filled by the view when it first draws the node
  int Kind = kShellItemFile;
  std::wstring FileName;
  std::wstring Path;
  FILETIME Created{};  // top-level entries only
};

using ShellItemList = std::vector<std::unique_ptr<TShellItem>>;
// Names already taken by an earlier folder of the merge.
using SeenNames = std::vector<std::wstring>;

struct StartMenuFolders {
  std::wstring userPrograms, userStartMenu, commonPrograms, commonStartMenu;
  static StartMenuFolders Default();
};

// One read of the merged top level: its shortcuts and folders, each sorted, and the write
// times of what it was read from (taken before the listing, so a change made during it
// shows as a change afterwards).
struct TopLevelRead {
  ShellItemList shortcuts;
  ShellItemList folders;
  std::vector<FILETIME> stamps;
};

class TStartMenuManage {
 public:
  explicit TStartMenuManage(const StartMenuFolders& folders = StartMenuFolders::Default());

  void Clear();
  // Lists both programs folders (the user's entry wins a name), sorts, and hands the
  // shortcuts, then the folders, to add between begin and end.
  void BuildTopLevel(const std::function<void()>& begin, const std::function<void()>& end,
                     const std::function<void(TShellItem&)>& add);
  // The same in two halves. ReadTopLevel touches nothing of a catalogue, so a worker
  // thread may run it; AdoptTopLevel makes a read the current top level, and ShowTopLevel
  // hands the current one to add as BuildTopLevel does.
  static TopLevelRead ReadTopLevel(const StartMenuFolders& folders);
  void AdoptTopLevel(TopLevelRead read);
  void ShowTopLevel(const std::function<void()>& begin, const std::function<void()>& end,
                    const std::function<void(TShellItem&)>& add) const;
  // Whether a read with these write times still stands for the programs folders.
  bool StampsCurrent(const std::vector<FILETIME>& stamps) const;
  // Shortcuts (".lnk") and, while IncludeFolders is set, folders of one top folder; extra,
  // when given, receives every item made too.
  void EnumerateTopFolder(const std::wstring& folder, ShellItemList& folders,
                          ShellItemList& shortcuts, SeenNames& seen,
                          std::vector<TShellItem*>* extra = nullptr);
  // Folders and files (any kind, not hidden or system) of an opened subfolder; folders are
  // always taken here.
  void EnumerateSubfolder(const std::wstring& folder, ShellItemList& items, SeenNames& seen);
  // The same relative folder under the other programs folder.
  std::wstring TwinFolder(const std::wstring& path) const;
  // An opened folder node's merged, sorted contents: its own folder, then its twin.
  ShellItemList OpenFolder(const std::wstring& path);
  static bool CompareByDisplayName(const TShellItem& a, const TShellItem& b);
  // Whether the last top-level build still stands: nothing marked it stale (Loaded) and
  // neither programs folder nor its desktop.ini was written since (a directory's write time
  // moves when an entry is made, removed or renamed in it, notification or not).
  bool TopLevelCurrent() const;

  bool Loaded = false;
  bool IncludeFolders = false;
  const ShellItemList& Shortcuts() const { return shortcuts_; }
  const ShellItemList& Folders() const { return folders_; }
  const StartMenuFolders& Paths() const { return folders_paths_; }

 private:
  StartMenuFolders folders_paths_;
  ShellItemList shortcuts_;
  ShellItemList folders_;
  std::vector<FILETIME> builtStamps_;

  std::vector<FILETIME> TopLevelStamps() const;
};

void SortByDisplayName(ShellItemList& items);

}  // namespace menuvo::catalogue
