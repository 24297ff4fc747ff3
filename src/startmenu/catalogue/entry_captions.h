#pragma once
// Captions of Start Menu entries without a round trip to the shell where the file name says
// what the shell would: a shortcut shows its file name without ".lnk" (the shell never shows
// that extension) and a plain folder shows its name. The shell is still asked where it may say
// something else: a folder marked read-only or system (the shell reads its "desktop.ini" for a
// localised name), any other kind of file (whether its extension shows depends on its type and
// the user's settings), and an entry its folder's "desktop.ini" names under
// [LocalizedFileNames].
#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace menuvo::catalogue {

// Whether the file name alone gives the shell's caption of the entry.
bool FileNameGivesCaption(std::wstring_view fileName, DWORD attributes, bool localizedByFolder);
// The caption the file name gives (only meaningful where FileNameGivesCaption is true).
std::wstring CaptionFromFileName(std::wstring_view fileName, DWORD attributes);

// The captions of one folder's entries.
class FolderCaptions {
 public:
  explicit FolderCaptions(const std::wstring& folder);
  std::wstring Caption(const WIN32_FIND_DATAW& entry, const std::wstring& path) const;

 private:
  bool Localized(std::wstring_view fileName) const;

  std::vector<std::wstring> localized_;  // lower case
};

}  // namespace menuvo::catalogue
