/*
 * Chooses the caption of each start-menu entry. A shortcut shows its file name without ".lnk", and
 * a plain folder shows its name. The shell's display name is used instead for any entry that the
 * folder's desktop.ini lists under [LocalizedFileNames], for a folder marked read-only or system,
 * and for any file that is not a shortcut. FolderCaptions reads the folder's list once and Caption
 * is then asked for each entry.
 */
#include "startmenu/catalogue/entry_captions.h"

#include <algorithm>

#include "common/shell/shell_info.h"
#include "common/text/text.h"
#include "common/win/files.h"

namespace menuvo::catalogue {

namespace {

constexpr std::wstring_view kShortcutExtension = L".lnk";
// On a folder, either attribute makes the shell read its desktop.ini, so its caption may differ
// from its name.
constexpr DWORD kShellReadsDesktopIni = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_SYSTEM;
// [LocalizedFileNames] of a desktop.ini is a handful of lines; a bigger one is cut here.
constexpr DWORD kSectionChars = 32 * 1024;

bool IsShortcutName(std::wstring_view name) {
  // The name must be longer than ".lnk", so a file called just ".lnk" is not a shortcut name.
  return name.size() > kShortcutExtension.size() &&
         text::EqualsNoCase(name.substr(name.size() - kShortcutExtension.size()), kShortcutExtension);
}

}  // namespace

bool FileNameGivesCaption(std::wstring_view fileName, DWORD attributes, bool localizedByFolder) {
  if (fileName.empty() || localizedByFolder) return false;
  // A folder with either attribute set goes to the shell for its caption; any other folder uses
  // its own name.
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return !(attributes & kShellReadsDesktopIni);
  // Files such as ".url" or ".exe" are not shortcuts, so they fall back to the shell name.
  return IsShortcutName(fileName);
}

std::wstring CaptionFromFileName(std::wstring_view fileName, DWORD attributes) {
  if (!(attributes & FILE_ATTRIBUTE_DIRECTORY) && IsShortcutName(fileName))
    fileName.remove_suffix(kShortcutExtension.size());
  return std::wstring(fileName);
}

FolderCaptions::FolderCaptions(const std::wstring& folder) {
  const std::wstring ini = win::IncludeTrailingBackslash(folder) + L"desktop.ini";
  if (GetFileAttributesW(ini.c_str()) == INVALID_FILE_ATTRIBUTES) return;
  // The API returns the characters copied without the final null and truncates a larger section to
  // fit the buffer.
  std::wstring section(kSectionChars, L'\0');
  const DWORD length =
      GetPrivateProfileSectionW(L"LocalizedFileNames", section.data(), kSectionChars, ini.c_str());
  // "name=value\0name=value\0\0"
  for (size_t at = 0; at < length;) {
    // Each entry ends at a null. Keys are trimmed and lower-cased so that Localized matches names
    // without regard to case; an entry with no '=' or an empty key is skipped.
    const size_t end = section.find(L'\0', at);
    const std::wstring line = section.substr(at, end - at);
    if (const size_t equals = line.find(L'='); equals != std::wstring::npos && equals > 0)
      localized_.push_back(text::ToLower(text::Trim(line.substr(0, equals))));
    if (end == std::wstring::npos) break;
    at = end + 1;
  }
}

bool FolderCaptions::Localized(std::wstring_view fileName) const {
  if (localized_.empty()) return false;
  // Lower-cased the same way as the stored keys, so "Word.lnk" matches the key "word.lnk".
  const std::wstring lower = text::ToLower(std::wstring(fileName));
  return std::find(localized_.begin(), localized_.end(), lower) != localized_.end();
}

std::wstring FolderCaptions::Caption(const WIN32_FIND_DATAW& entry, const std::wstring& path) const {
  const std::wstring_view name = entry.cFileName;
  if (FileNameGivesCaption(name, entry.dwFileAttributes, Localized(name)))
    return CaptionFromFileName(name, entry.dwFileAttributes);
  // Used for localized names, customized folders and non-shortcut files; the caption then depends
  // on the full path, not the entry's file name.
  return shell::GetDisplayName(path);
}

}  // namespace menuvo::catalogue
