// The usage record parsers built natively (no Windows): the calendar arithmetic that turns a
// "UserData.ini" time into file-time ticks, against values worked out independently.
#include <gtest/gtest.h>

#include "startmenu/catalogue/usage_records.h"

namespace menuvo::catalogue {
namespace {

TEST(UsageRecords, TimesBecomeTicksSince1601OnDaysThatExist) {
  struct Case {
    const wchar_t* text;
    std::optional<int64_t> ticks;
  } cases[] = {
      {L"01/01/1601 00:00:00", 0},
      {L"01/01/1970 00:00:00", 116444736000000000},
      {L"03/01/1900 00:00:00", 94405824000000000},
      {L"02/29/2000 12:00:00", 125962992000000000},  // divisible by 400: a leap year
      {L"02/29/2024 23:59:59", 133537247990000000},
      {L"12/31/9999 23:59:59", 2650467743990000000},
      {L"02/29/1900 00:00:00", std::nullopt},  // divisible by 100: not a leap year
      {L"02/29/2023 00:00:00", std::nullopt},
      {L"04/31/2024 00:00:00", std::nullopt},
      {L"12/31/1600 23:59:59", std::nullopt},
      {L"01/01/2024 10:00:00 trailing", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseUserDataTime(c.text), c.ticks) << testing::PrintToString(std::wstring(c.text));
  }
}

TEST(UsageRecords, UserDataTextWithoutMarkIsUtf16WhenItHoldsZeroBytes) {
  const std::string utf16("C\0:\0;\0x\0", 8);
  EXPECT_EQ(DecodeUserDataTextWith(utf16, nullptr), L"C:;x");
  EXPECT_EQ(DecodeUserDataTextWith(utf16 + "!", nullptr), L"C:;x");  // odd byte dropped
}

}  // namespace
}  // namespace menuvo::catalogue
