#pragma once
// The folders the Documents, Pictures and Music menus list (sections Doc, Pic and Mic of
// Main.ini: each key a folder, a true value shows it). The window adds, removes and ticks
// them; saving writes only the keys that changed, removes the removed ones, and leaves every
// other line alone. An empty list means the menu's own folders.
#include <array>
#include <string>
#include <vector>

#include "companions/tunevo/ini_document.h"

namespace menuvo::tunevo {

struct FolderEntry {
  std::wstring path;
  bool shown = true;
  bool operator==(const FolderEntry&) const = default;
};

inline constexpr int kFolderListCount = 3;
// "Doc", "Pic", "Mic".
const wchar_t* FolderListSection(int list);

class FolderLists {
 public:
  explicit FolderLists(const IniDocument& document);

  const std::vector<FolderEntry>& Entries(int list) const { return current_[size_t(list)]; }
  // False when the folder is listed already (names compare without regard to case) or could
  // not be stored as a key (empty, or with characters a key cannot hold).
  bool Add(int list, const std::wstring& path);
  void Remove(int list, size_t index);
  void SetShown(int list, size_t index, bool shown);
  bool Changed() const { return current_ != loaded_; }
  void Clear(int list) { current_[size_t(list)].clear(); }

  // Writes what changed into the document; afterwards the current lists count as loaded.
  void ApplyTo(IniDocument& document);

 private:
  std::array<std::vector<FolderEntry>, kFolderListCount> loaded_, current_;
};

}  // namespace menuvo::tunevo
