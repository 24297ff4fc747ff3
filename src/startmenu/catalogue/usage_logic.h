#pragma once
// The formats behind usage tracking: UserAssist value names, the lines of "UserData.ini" as
// written, and the limits of the frequent list (what is read from bytes: usage_records.h).
// No registry or file access here.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/shell/shell_logic.h"
#include "startmenu/catalogue/usage_records.h"

namespace menuvo::catalogue {

// DecodeUserAssistNameWith (usage_records.h) with the system's GUID parser and case mapping.
std::wstring DecodeUserAssistName(std::wstring_view valueName, const FolderResolver& resolveFolder);
// True for a brace-enclosed identifier that parses as a GUID.
bool IsGuidText(const std::wstring& text);
// A known folder's relative path ("AppData\Microsoft\...") on its base folder, with a
// trailing backslash; empty unless the head is a known base and the result lies in a Start
// Menu.
std::wstring StartMenuFolderFromRelative(std::wstring_view relativePath,
                                         const std::wstring& roamingAppData,
                                         const std::wstring& commonAppData);

std::wstring FormatUserDataTime(shell::LocalTime time);
std::wstring FormatUserDataLine(const std::wstring& path, shell::LocalTime time,
                                const std::wstring& displayName);
// The file's text: UTF-16 with a byte-order mark as written; a UTF-8 mark is honoured; a file
// without one is UTF-16 when it holds zero bytes, else the system code page.
std::wstring DecodeUserDataText(std::string_view bytes);
std::string EncodeUserDataText(const std::vector<std::wstring>& lines);

// A program the frequent list tracks: ".exe" or ".msc" (any case), never Menuvo.exe itself.
bool IsTrackedProgram(const std::wstring& target);

// How many entries the frequent list may show (limit) and after which index it stops
// (stop), for N = recentprogramNumber, P pinned entries and K known programs.
struct FrequentLimits {
  int limit;
  int stop;
};
FrequentLimits FrequentListLimits(int n, int pinned, int known);

}  // namespace menuvo::catalogue
