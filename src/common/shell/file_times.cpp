/*
 * Converts file and clock times to a 64-bit local time counted in FILETIME ticks and tests whether
 * they fall within a day of now. Times read from files pass through ToLocalTime, which yields 0 on
 * any failed conversion, and the day tests treat 0 as missing.
 */
#include "common/shell/file_times.h"

namespace menuvo::shell {
namespace {

LocalTime FromFileTime(const FILETIME& time) {
  // Joins the two 32-bit halves of a FILETIME into one tick count.
  return LocalTime((uint64_t(time.dwHighDateTime) << 32) | time.dwLowDateTime);
}

}  // namespace

LocalTime ToLocalTime(const FILETIME& utc) {
  // Through SYSTEMTIME so the time zone's rule for that date applies.
  SYSTEMTIME universal{}, local{};
  FILETIME result{};
  if (!FileTimeToSystemTime(&utc, &universal) ||
      !SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local) ||
      !SystemTimeToFileTime(&local, &result))
    return 0;
  return FromFileTime(result);
}

LocalTime NowLocal() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  FILETIME result{};
  SystemTimeToFileTime(&now, &result);
  return FromFileTime(result);
}

LocalTime GetFileTimeOf(const std::wstring& path, int kind) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return 0;
  // Any kind other than 0 or 1 selects the last access time.
  const FILETIME& time = kind == 0 ? data.ftCreationTime
                         : kind == 1 ? data.ftLastWriteTime
                                     : data.ftLastAccessTime;
  return ToLocalTime(time);
}

bool IsCreatedWithinDay(const std::wstring& path) { return IsCreationTimeWithinDay(GetFileTimeOf(path, 0)); }

bool IsCreationTimeWithinDay(LocalTime created) {
  // The creation time is truncated to two-second steps before the comparison; a time of 0 counts
  // as missing and gives false.
  return created != 0 && WithinDay(TruncateToTwoSeconds(created), NowLocal());
}

bool IsFileTimeWithinDay(const FILETIME& utc) {
  const LocalTime time = ToLocalTime(utc);
  return time != 0 && WithinDay(time, NowLocal());
}

}  // namespace menuvo::shell
