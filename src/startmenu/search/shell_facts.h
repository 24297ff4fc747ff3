#pragma once
// What a search asks the shell about its results, remembered between searches. Each of the
// shell's answers costs a millisecond or more (a shortcut is read and resolved, an icon
// extracted), and every keystroke asks again about the same shortcuts and extensions; the
// walks of the Start Menu would ask for the display name of every shortcut. Used by the
// worker thread only.
#include <windows.h>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

namespace menuvo::search {

class ShellFacts {
 public:
  // The name the shell shows for a shortcut (see ShownShortcutName); each folder's
  // desktop.ini is read once per search.
  std::wstring ShortcutDisplayName(const std::wstring& folder, const std::wstring& fileName);
  // Small system icon of the shortcut's resolved target (of the shortcut itself when the
  // target is gone), remembered per shortcut and its last write.
  int ShortcutIcon(const std::wstring& path, const FILETIME& written);
  int ShortcutIcon(const std::wstring& path);
  // Small system icon of a file itself, remembered per file and its last write.
  int FileIcon(const std::wstring& path, const FILETIME& written);
  // Small system icon of a name's extension (the file need not exist).
  int ExtensionIcon(const std::wstring& name);
  // Folder facts are read again by the next search.
  void ForgetFolders() { localized_.clear(); }

 private:
  using Names = std::map<std::wstring, std::wstring>;
  const Names& LocalizedNames(const std::wstring& folder);
  template <typename Make>
  int Remembered(std::unordered_map<std::wstring, int>& cache, const std::wstring& key, Make&& make);

  std::unordered_map<std::wstring, Names> localized_;  // per folder, for one search
  std::unordered_map<std::wstring, int> shortcutIcons_, fileIcons_, extensionIcons_;
};

}  // namespace menuvo::search
