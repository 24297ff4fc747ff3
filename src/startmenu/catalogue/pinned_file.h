#pragma once
// The text of "UserPinData.dat": one entry per line, in display order. A shortcut entry is
// the file name of its shortcut inside the pinned folder; the uninstaller entry is its
// display name followed by ".uninstallerdat".
#include <string>
#include <string_view>
#include <vector>

namespace menuvo::catalogue {

inline constexpr std::wstring_view kSpecialLine = L"Uninstall Programs.uninstallerdat";
inline constexpr std::wstring_view kSpecialExtension = L".uninstallerdat";

// The file's lines (a byte-order mark is honoured, else the system code page).
std::vector<std::wstring> ParsePinnedLines(std::string_view bytes);
// Lines in the system code page; UTF-8 with a byte-order mark when a name cannot be written
// in the code page, so no pinned name is ever mangled.
std::string EncodePinnedLines(const std::vector<std::wstring>& lines);
// True when the line's extension, in lower case, is ".uninstallerdat".
bool IsSpecialLine(std::wstring_view line);
// A shortcut line must be a plain file name: no folder part, not "." or ".." (nor any other
// name of dots and blanks alone), no control characters, not empty. Anything else could point outside
// the pinned folder; dots inside a name ("Tools..Extra.lnk") are ordinary characters.
bool IsPlainFileName(std::wstring_view line);

}  // namespace menuvo::catalogue
