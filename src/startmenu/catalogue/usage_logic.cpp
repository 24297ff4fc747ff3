#include "startmenu/catalogue/usage_logic.h"

#include <windows.h>
#include <objbase.h>

#include <cstdio>
#include <cstring>

#include "common/text/text.h"
#include "common/win/files.h"

namespace menuvo::catalogue {

std::optional<UserAssistData> ParseUserAssistData(const std::vector<uint8_t>& data) {
  if (data.size() < 68) return std::nullopt;
  UserAssistData result;
  std::memcpy(&result.runCount, data.data() + 4, sizeof(result.runCount));
  std::memcpy(&result.lastRunUtc, data.data() + 60, sizeof(result.lastRunUtc));
  return result;
}

bool IsGuidText(const std::wstring& text) {
  if (text.size() != 38 || text.front() != L'{' || text.back() != L'}') return false;
  GUID guid{};
  return SUCCEEDED(IIDFromString(text.c_str(), &guid));
}

std::wstring DecodeUserAssistName(std::wstring_view valueName, const FolderResolver& resolveFolder) {
  const std::wstring decoded = shell::Rot13(valueName);
  const size_t drive = decoded.find(L":\\");
  if (drive != std::wstring::npos) return drive == 0 ? std::wstring() : decoded.substr(drive - 1);
  const size_t slash = decoded.find(L'\\');
  const std::wstring head = decoded.substr(0, slash);
  if (head.empty() || !IsGuidText(head)) return {};
  const std::wstring folder = resolveFolder ? resolveFolder(head) : std::wstring();
  if (folder.empty()) return {};
  const std::wstring rest = slash == std::wstring::npos ? std::wstring() : decoded.substr(slash + 1);
  if (text::ToLower(rest).find(L"windows explorer.lnk") != std::wstring::npos) return {};
  return folder + rest;
}

std::wstring StartMenuFolderFromRelative(std::wstring_view relativePath,
                                         const std::wstring& roamingAppData,
                                         const std::wstring& commonAppData) {
  const size_t slash = relativePath.find(L'\\');
  const std::wstring head = text::ToLower(relativePath.substr(0, slash));
  const std::wstring rest =
      slash == std::wstring_view::npos ? std::wstring() : std::wstring(relativePath.substr(slash));
  std::wstring base;
  if (head == L"appdata" || head == L"local appdata") base = roamingAppData;
  else if (head == L"common appdata") base = commonAppData;
  if (base.empty()) return {};
  const std::wstring result = win::IncludeTrailingBackslash(win::ExcludeTrailingBackslash(base) + rest);
  if (text::ToLower(result).find(L"\\start menu\\") == std::wstring::npos) return {};
  return result;
}

std::optional<shell::LocalTime> ParseUserDataTime(std::wstring_view text) {
  const std::wstring value(text::TrimView(text));
  unsigned month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
  int consumed = 0;
  if (swscanf(value.c_str(), L"%2u/%2u/%4u %2u:%2u:%2u%n", &month, &day, &year, &hour, &minute,
              &second, &consumed) != 6 ||
      size_t(consumed) != value.size())
    return std::nullopt;
  if (month < 1 || month > 12 || day < 1 || day > 31 || year < 1601 || year > 30827 ||
      hour > 23 || minute > 59 || second > 59)
    return std::nullopt;
  SYSTEMTIME system{};
  system.wYear = WORD(year);
  system.wMonth = WORD(month);
  system.wDay = WORD(day);
  system.wHour = WORD(hour);
  system.wMinute = WORD(minute);
  system.wSecond = WORD(second);
  FILETIME file{};
  // Refuses days the month does not have (02/30, 04/31).
  if (!SystemTimeToFileTime(&system, &file)) return std::nullopt;
  SYSTEMTIME back{};
  if (!FileTimeToSystemTime(&file, &back) || back.wDay != system.wDay) return std::nullopt;
  return shell::LocalTime((uint64_t(file.dwHighDateTime) << 32) | file.dwLowDateTime);
}

std::wstring FormatUserDataTime(shell::LocalTime time) {
  const FILETIME file{DWORD(uint64_t(time)), DWORD(uint64_t(time) >> 32)};
  SYSTEMTIME system{};
  if (!FileTimeToSystemTime(&file, &system)) return L"01/01/1601 00:00:00";
  wchar_t buffer[32];
  swprintf(buffer, std::size(buffer), L"%02u/%02u/%04u %02u:%02u:%02u", system.wMonth,
           system.wDay, system.wYear, system.wHour, system.wMinute, system.wSecond);
  return buffer;
}

std::wstring FormatUserDataLine(const std::wstring& path, shell::LocalTime time,
                                const std::wstring& displayName) {
  return path + L";" + FormatUserDataTime(time) + L";1;" + displayName;
}

UserDataLine ParseUserDataLine(std::wstring_view line) {
  UserDataLine result;
  const size_t first = line.find(L';');
  result.path = std::wstring(line.substr(0, first));
  if (first == std::wstring_view::npos) return result;
  const size_t second = line.find(L';', first + 1);
  const std::wstring_view time = line.substr(first + 1, second == std::wstring_view::npos
                                                            ? std::wstring_view::npos
                                                            : second - first - 1);
  std::wstring_view count;
  if (second != std::wstring_view::npos) {
    const size_t third = line.find(L';', second + 1);
    count = line.substr(second + 1,
                        third == std::wstring_view::npos ? std::wstring_view::npos : third - second - 1);
    if (third != std::wstring_view::npos) result.displayName = std::wstring(line.substr(third + 1));
  }
  const auto parsedTime = ParseUserDataTime(time);
  const auto parsedCount = text::ParseInt(count);
  if (parsedTime && parsedCount && *parsedCount >= 0) {
    result.lastRun = *parsedTime;
    result.runCount = *parsedCount;
  }
  return result;
}

std::wstring DecodeUserDataText(std::string_view bytes) {
  if (text::DetectBom(bytes).second > 0) return text::DecodeText(bytes);
  if (bytes.find('\0') != std::string_view::npos) {
    std::wstring wide(bytes.size() / 2, L'\0');
    std::memcpy(wide.data(), bytes.data(), wide.size() * sizeof(wchar_t));
    return wide;
  }
  return text::DecodeText(bytes);
}

std::string EncodeUserDataText(const std::vector<std::wstring>& lines) {
  std::wstring joined = L"\uFEFF";
  for (const std::wstring& line : lines) joined.append(line).append(L"\r\n");
  return std::string(reinterpret_cast<const char*>(joined.data()), joined.size() * sizeof(wchar_t));
}

bool IsTrackedProgram(const std::wstring& target) {
  const std::wstring extension = text::ToLower(win::ExtractFileExt(target));
  return (extension == L".exe" || extension == L".msc") &&
         target.find(L"Menuvo.exe") == std::wstring::npos;
}

FrequentLimits FrequentListLimits(int n, int pinned, int known) {
  FrequentLimits limits{n - pinned, n - pinned - 1};
  if (known < n) limits.limit = known;
  return limits;
}

}  // namespace menuvo::catalogue
