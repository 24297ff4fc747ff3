#pragma once
// The byte and line formats read by usage tracking: UserAssist value names and data, the lines
// of "UserData.ini" and that file's text. Pure: no Windows headers, so it is also built
// natively and fuzzed.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/text/text_core.h"

namespace menuvo::catalogue {

// Run count and last start (UTC file time) of a UserAssist value; nullopt for data shorter
// than the 68 bytes that hold them.
struct UserAssistData {
  uint32_t runCount = 0;
  int64_t lastRunUtc = 0;
};
std::optional<UserAssistData> ParseUserAssistData(const std::vector<uint8_t>& data);

// The path a UserAssist value name stands for: ROT13, then either an absolute path (from the
// drive letter on) or a known-folder identifier resolved by resolveFolder plus the rest.
// Empty when it names nothing usable, or the Windows Explorer shortcut. The platform supplies
// its GUID syntax check and its case mapping, so the result matches the system's reading.
using FolderResolver = std::function<std::wstring(const std::wstring& knownFolderId)>;
struct UserAssistNameRules {
  bool (*isGuidText)(const std::wstring& text);
  std::wstring (*toLower)(std::wstring_view text);
};
std::wstring DecodeUserAssistNameWith(std::wstring_view valueName,
                                      const FolderResolver& resolveFolder,
                                      const UserAssistNameRules& rules);

// One line of "UserData.ini": path;mm/dd/yyyy hh:mm:ss;count;display name (the name may hold
// semicolons). A time or count that does not parse gives count 0 and no time. Times are
// local times in 100-nanosecond ticks since 1601 (shell::LocalTime).
struct UserDataLine {
  std::wstring path;
  int64_t lastRun = 0;
  int runCount = 0;
  std::wstring displayName;
};
UserDataLine ParseUserDataLine(std::wstring_view line);
// nullopt unless the text is a whole date and time of a day that exists (1601 to 30827).
std::optional<int64_t> ParseUserDataTime(std::wstring_view text);

// The file's text: UTF-16 with a byte-order mark as written; a UTF-8 mark is honoured; a file
// without one is UTF-16 when it holds zero bytes, else narrow decodes it (system code page).
std::wstring DecodeUserDataTextWith(std::string_view bytes, text::NarrowDecoder narrow);

}  // namespace menuvo::catalogue
