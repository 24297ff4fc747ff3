#pragma once
// The search's small rules, apart from threads and windows: what a result is, which texts
// are web addresses, where path completion lists, the height budgets, and the known tools.
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace menuvo::search {

// Groups of the result list, in their fixed order; kNoGroup is a path-completion entry.
enum Group : int {
  kNoGroup = -1,
  kGroupPrograms = 0,
  kGroupControlPanel = 1,
  kGroupDocuments = 2,
  kGroupPictures = 3,
  kGroupVideos = 4,
  kGroupMusic = 5,
  kGroupFiles = 6,
  kGroupInternet = 7,
};
inline constexpr int kGroupCount = 8;

// Kinds (`Tag`) of results.
inline constexpr wchar_t kTagShortcut[] = L".lnk";
inline constexpr wchar_t kTagProgram[] = L".exe";
inline constexpr wchar_t kTagControl[] = L".control";
inline constexpr wchar_t kTagIndexFile[] = L".File";
inline constexpr wchar_t kTagFolderEntry[] = L".Dir";

// The data a result row carries: what to open and its kind.
struct TPingMsg {
  std::wstring Path;
  std::wstring Tag;
};

// One result as the worker makes it; the list row is made from it on the UI thread.
struct ResultItem {
  int group = kNoGroup;
  std::wstring caption;
  TPingMsg data;
  int image = -1;  // system small image list index; -1 none
};

inline constexpr int kRowPixels = 25;

// "www." or "http:" at the start of the trimmed text, in any case.
bool IsWebAddress(std::wstring_view text);

// Where path completion lists and which names it takes. folderExists answers for a path
// as typed.
struct CompletionTarget {
  std::wstring folder;  // ends with a backslash
  std::wstring prefix;  // empty: every entry
};
std::optional<CompletionTarget> FindCompletionTarget(
    const std::wstring& key, const std::function<bool(const std::wstring&)>& folderExists);
// The entry's name begins with the prefix (upper-case comparison; an empty prefix takes all).
bool TakesCompletionName(std::wstring_view name, std::wstring_view prefix);

// Rows a search has added so far, by group.
using GroupCounts = std::array<int, kGroupCount>;
// 25 pixels x (items + 1) summed over the groups named, each counted when it has items or
// is the group being filled (-1: none).
int HeightNeeded(const GroupCounts& counts, std::initializer_list<int> groups, int filling);
// Height needed A (folder walks, Windows Search) and B (files of the index).
int HeightNeededA(const GroupCounts& counts, int filling);
int HeightNeededB(const GroupCounts& counts, int filling);

// The 25 known system tools, filled once the index reader has run.
const std::vector<std::wstring>& KnownToolNames();
// The known tool that the typed text names without its extension (".exe" first, then
// ".msc"), as the list spells it; empty when none.
std::wstring FindKnownTool(std::wstring_view trimmed, const std::vector<std::wstring>& tools);

// Orders names without regard to case (the seen names of a search).
struct NoCaseLess {
  bool operator()(const std::wstring& a, const std::wstring& b) const;
};

// The [LocalizedFileNames] section of a folder's desktop.ini, as the profile functions give
// it (lines ended by zeros): upper-case file name -> the name the shell shows, with
// resolve applied to each value (indirect strings such as "@shell32.dll,-22067").
std::map<std::wstring, std::wstring> ParseLocalizedFileNames(
    const std::wstring& section, const std::function<std::wstring(const std::wstring&)>& resolve);

// Folder path with a trailing backslash contains the fragment (any case).
bool FolderContains(std::wstring_view folder, std::wstring_view fragment);

}  // namespace menuvo::search
