#pragma once
// The searches that read the volume index: the full search once the index is opened
// (programs first, then Control Panel entries, then files within the height budget), and
// the Control-Panel-only search that runs before. The index and the file system come in
// through IndexSearchEnv, so the rules are tested with tables of results.
#include <functional>
#include <optional>
#include <string>

#include "common/volume_index/volume_index.h"
#include "startmenu/search/search_rules.h"

namespace menuvo::search {

struct IndexSearchEnv {
  // The held results of the last index search.
  std::function<int(int category)> count;
  std::function<std::optional<volume_index::IndexResult>(int category, int index)> result;
  std::function<bool(const std::wstring& path)> exists;
  // The shell's display name of a shortcut (empty when it has none).
  std::function<std::wstring(const std::wstring& path)> displayName;
  // Small system icons: of a shortcut's resolved target, and of a name's extension.
  std::function<int(const std::wstring& path)> shortcutIcon;
  std::function<int(const std::wstring& name)> extensionIcon;
  // The Control Panel image for the number the index returns.
  std::function<int(int number)> controlPanelImage;
  // A newer request came or the program is ending.
  std::function<bool()> stop;
  // Takes each result as it is found.
  std::function<void(ResultItem)> add;
  int heightBudget = 0;
};

inline constexpr int kMaxShortcuts = 5;
inline constexpr int kMaxControlPanel = 3;
inline constexpr int kMaxUserFiles = 4;

// Categories 5, 4 (shortcuts), 7, 6 (programs), 9, 8 (Control Panel), 10, 3, 2 (files).
// The search-index program's own executables are never listed.
void RunIndexSearch(const IndexSearchEnv& env);
// Categories 9 then 8, at most three entries.
void AddControlPanelResults(const IndexSearchEnv& env);

}  // namespace menuvo::search
