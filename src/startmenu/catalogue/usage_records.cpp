#include "startmenu/catalogue/usage_records.h"

#include <cstring>
#include <cwchar>

namespace menuvo::catalogue {

namespace {

bool IsLeapYear(unsigned year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

unsigned DaysInMonth(unsigned year, unsigned month) {
  static constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days from 1 January 1601 (the start of file times) to the given day of the Gregorian
// calendar.
int64_t DaysSince1601(unsigned year, unsigned month, unsigned day) {
  int64_t days = 0;
  const int64_t y = int64_t(year) - 1601;  // whole years before this one
  days += y * 365 + y / 4 - y / 100 + y / 400;
  for (unsigned m = 1; m < month; ++m) days += DaysInMonth(year, m);
  return days + day - 1;
}

}  // namespace

std::optional<UserAssistData> ParseUserAssistData(const std::vector<uint8_t>& data) {
  if (data.size() < 68) return std::nullopt;
  UserAssistData result;
  std::memcpy(&result.runCount, data.data() + 4, sizeof(result.runCount));
  std::memcpy(&result.lastRunUtc, data.data() + 60, sizeof(result.lastRunUtc));
  return result;
}

std::optional<int64_t> ParseUserDataTime(std::wstring_view text) {
  const std::wstring value(text::TrimView(text));
  unsigned month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
  int consumed = 0;
  if (std::swscanf(value.c_str(), L"%2u/%2u/%4u %2u:%2u:%2u%n", &month, &day, &year, &hour,
                   &minute, &second, &consumed) != 6 ||
      size_t(consumed) != value.size())
    return std::nullopt;
  if (month < 1 || month > 12 || day < 1 || day > 31 || year < 1601 || year > 30827 ||
      hour > 23 || minute > 59 || second > 59)
    return std::nullopt;
  if (day > DaysInMonth(year, month)) return std::nullopt;  // 02/30, 04/31
  constexpr int64_t kTicksPerSecond = 10'000'000;
  const int64_t seconds = DaysSince1601(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
  return seconds * kTicksPerSecond;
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

std::wstring DecodeUserDataTextWith(std::string_view bytes, text::NarrowDecoder narrow) {
  if (text::DetectBom(bytes).second == 0 && bytes.find('\0') != std::string_view::npos)
    return text::DecodeUtf16(bytes, false);
  return text::DecodeTextWith(bytes, narrow);
}

std::wstring DecodeUserAssistNameWith(std::wstring_view valueName,
                                      const FolderResolver& resolveFolder,
                                      const UserAssistNameRules& rules) {
  const std::wstring decoded = text::Rot13(valueName);
  const size_t drive = decoded.find(L":\\");
  if (drive != std::wstring::npos) return drive == 0 ? std::wstring() : decoded.substr(drive - 1);
  const size_t slash = decoded.find(L'\\');
  const std::wstring head = decoded.substr(0, slash);
  if (head.empty() || !rules.isGuidText(head)) return {};
  const std::wstring folder = resolveFolder ? resolveFolder(head) : std::wstring();
  if (folder.empty()) return {};
  const std::wstring rest = slash == std::wstring::npos ? std::wstring() : decoded.substr(slash + 1);
  if (rules.toLower(rest).find(L"windows explorer.lnk") != std::wstring::npos) return {};
  return folder + rest;
}

}  // namespace menuvo::catalogue
