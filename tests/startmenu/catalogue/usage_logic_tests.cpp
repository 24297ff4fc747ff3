/*
 * Checks the pure functions of usage_logic with no files or registry involved. These cover parsing
 * UserAssist binary data and value names, mapping known-folder relative paths to Start Menu
 * folders, and GUID text. They also cover the semicolon-separated UserData lines and their UTF-16
 * text, which program paths are tracked, and the frequent-list limits. Most tests are
 * table-driven, comparing each input row with its expected result.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "common/text/text.h"
#include "startmenu/catalogue/usage_logic.h"

namespace menuvo::catalogue {
namespace {

// Fills the buffer with 0xAB, puts the run count at byte offset 4 and the 64-bit time at offset
// 60. Each write is skipped when the buffer is too small, so short buffers hold only filler.
std::vector<uint8_t> UserAssistBytes(size_t size, uint32_t count, int64_t time) {
  std::vector<uint8_t> data(size, 0xAB);
  if (size >= 8) std::memcpy(data.data() + 4, &count, 4);
  if (size >= 68) std::memcpy(data.data() + 60, &time, 8);
  return data;
}

TEST(UsageLogic, UserAssistDataNeedsSixtyEightBytes) {
  // The time field ends at 60 + 8 = 68 bytes, so 67 bytes are refused and 68 are enough; bytes
  // past that are ignored.
  EXPECT_FALSE(ParseUserAssistData({}).has_value());
  EXPECT_FALSE(ParseUserAssistData(UserAssistBytes(67, 5, 0)).has_value());
  const auto exact = ParseUserAssistData(UserAssistBytes(68, 5, 0x01D0'1234'5678'9ABC));
  ASSERT_TRUE(exact.has_value());
  EXPECT_EQ(exact->runCount, 5u);
  EXPECT_EQ(exact->lastRunUtc, 0x01D0'1234'5678'9ABC);
  const auto large = ParseUserAssistData(UserAssistBytes(1000, 7, 42));
  ASSERT_TRUE(large.has_value());
  EXPECT_EQ(large->runCount, 7u);
  EXPECT_EQ(large->lastRunUtc, 42);
}

TEST(UsageLogic, DecodeUserAssistNames) {
  const std::wstring startMenu = L"C:\\users\\me\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\";
  // The resolver knows one folder id and returns empty for any other, so the table covers both
  // resolved and unresolved ids.
  const FolderResolver resolver = [&](const std::wstring& id) {
    return id == L"{A77F5D77-2E2B-44C3-A6A2-ABA601054A51}" ? startMenu : std::wstring();
  };
  const auto encode = [](const std::wstring& plain) { return shell::Rot13(plain); };
  // Names are ROT13 text. A drive-letter path is kept from the letter on, and a braced id is
  // replaced by the resolver's folder with the rest appended. An unresolved or malformed id, an
  // application id, a colon with no letter, an Explorer shortcut and an empty name all give an
  // empty path.
  struct Case {
    std::wstring name;  // already encoded
    std::wstring path;
  } cases[] = {
      {L"P:\\Cebtenz Svyrf\\Ncc\\ncc.rkr", L"C:\\Program Files\\App\\app.exe"},
      {encode(L"prefix D:\\x.exe"), L"D:\\x.exe"},  // from the drive letter on
      {encode(L"{A77F5D77-2E2B-44C3-A6A2-ABA601054A51}\\Tools\\Calc.lnk"), startMenu + L"Tools\\Calc.lnk"},
      {encode(L"{A77F5D77-2E2B-44C3-A6A2-ABA601054A51}\\System Tools\\WINDOWS Explorer.lnk"), L""},
      {encode(L"{00000000-0000-0000-0000-000000000001}\\x.lnk"), L""},  // resolves to nothing
      {encode(L"{not-a-guid}\\x.lnk"), L""},
      {encode(L"Microsoft.Windows.Explorer"), L""},  // an application id, no path
      {encode(L":\\x"), L""},
      {L"", L""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DecodeUserAssistName(c.name, resolver), c.path) << text::WideToUtf8(c.name);
}

TEST(UsageLogic, StartMenuFolderFromRelativePaths) {
  const std::wstring roaming = L"C:\\users\\me\\AppData\\Roaming";
  const std::wstring common = L"C:\\ProgramData";
  // Both AppData and Local AppData map to the roaming folder, and COMMON APPDATA in capitals maps
  // to the common one. A result needs a Start Menu element in the path and ends with a backslash;
  // anything else gives empty.
  const std::pair<const wchar_t*, const wchar_t*> cases[] = {
      {L"AppData\\Microsoft\\Windows\\Start Menu\\Programs",
       L"C:\\users\\me\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\"},
      {L"Local AppData\\Microsoft\\Windows\\Start Menu",
       L"C:\\users\\me\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\"},
      {L"COMMON APPDATA\\Microsoft\\Windows\\Start Menu\\Programs",
       L"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\"},
      {L"AppData\\Microsoft\\Windows\\Recent", L""},      // outside any Start Menu
      {L"Personal\\Start Menu\\x", L""},                   // unknown head
      {L"AppData", L""},
      {L"", L""},
  };
  for (const auto& [relative, folder] : cases)
    EXPECT_EQ(StartMenuFolderFromRelative(relative, roaming, common), folder)
        << text::WideToUtf8(relative);
}

TEST(UsageLogic, GuidText) {
  // Braces are required and every digit must be hex; empty braces fail too.
  EXPECT_TRUE(IsGuidText(L"{A77F5D77-2E2B-44C3-A6A2-ABA601054A51}"));
  EXPECT_FALSE(IsGuidText(L"A77F5D77-2E2B-44C3-A6A2-ABA601054A51"));
  EXPECT_FALSE(IsGuidText(L"{A77F5D77-2E2B-44C3-A6A2-ABA601054A5Z}"));
  EXPECT_FALSE(IsGuidText(L"{}"));
}

TEST(UsageLogic, UserDataLinesWithAnyNumberOfFields) {
  // Times round-trip as month/day/year with a 24-hour clock.
  const auto time = ParseUserDataTime(L"03/14/2024 15:09:26");
  ASSERT_TRUE(time.has_value());
  EXPECT_EQ(FormatUserDataTime(*time), L"03/14/2024 15:09:26");
  // A line is path;time;count;name. The time counts only when a valid count follows it. A bad
  // date, hour or count leaves both at zero, while the path and name survive. The name takes
  // everything after the third semicolon.
  struct Case {
    const wchar_t* line;
    const wchar_t* path;
    bool timed;
    int count;
    const wchar_t* name;
  } cases[] = {
      {L"", L"", false, 0, L""},
      {L"C:\\a.exe", L"C:\\a.exe", false, 0, L""},
      {L"C:\\a.exe;03/14/2024 15:09:26", L"C:\\a.exe", false, 0, L""},
      {L"C:\\a.exe;03/14/2024 15:09:26;1", L"C:\\a.exe", true, 1, L""},
      {L"C:\\a.exe;03/14/2024 15:09:26;1;App", L"C:\\a.exe", true, 1, L"App"},
      {L"C:\\a.exe;03/14/2024 15:09:26;1;App; with;semicolons", L"C:\\a.exe", true, 1,
       L"App; with;semicolons"},
      {L"C:\\a.exe;02/30/2024 10:00:00;1;Feb", L"C:\\a.exe", false, 0, L"Feb"},
      {L"C:\\a.exe;13/01/2024 10:00:00;1;Month", L"C:\\a.exe", false, 0, L"Month"},
      {L"C:\\a.exe;01/01/2024 24:00:00;1;Hour", L"C:\\a.exe", false, 0, L"Hour"},
      {L"C:\\a.exe;yesterday;1;Word", L"C:\\a.exe", false, 0, L"Word"},
      {L"C:\\a.exe;01/01/2024 10:00:00;x;Count", L"C:\\a.exe", false, 0, L"Count"},
      {L"C:\\a.exe;01/01/2024 10:00:00;-4;Negative", L"C:\\a.exe", false, 0, L"Negative"},
  };
  for (const Case& c : cases) {
    const UserDataLine line = ParseUserDataLine(c.line);
    EXPECT_EQ(line.path, c.path) << text::WideToUtf8(c.line);
    EXPECT_EQ(line.lastRun != 0, c.timed) << text::WideToUtf8(c.line);
    EXPECT_EQ(line.runCount, c.count) << text::WideToUtf8(c.line);
    EXPECT_EQ(line.displayName, c.name) << text::WideToUtf8(c.line);
  }
  // The formatted line carries a count of 1 and keeps the semicolons inside the name.
  EXPECT_EQ(FormatUserDataLine(L"C:\\a.lnk", *time, L"A;B"), L"C:\\a.lnk;03/14/2024 15:09:26;1;A;B");
}

TEST(UsageLogic, UserDataTextEncodings) {
  const std::vector<std::wstring> lines = {L"C:\\\u00e9.exe;x", L"second"};
  const std::string encoded = EncodeUserDataText(lines);
  ASSERT_GE(encoded.size(), 2u);
  // The first two bytes are the UTF-16 little-endian byte-order mark.
  EXPECT_EQ(encoded.substr(0, 2), "\xFF\xFE");
  EXPECT_EQ(text::SplitLines(DecodeUserDataText(encoded)), lines);
  // Without its byte-order mark the text is still seen as UTF-16.
  EXPECT_EQ(text::SplitLines(DecodeUserDataText(encoded.substr(2))), lines);
  // Narrow text with no zero bytes is read as it stands.
  EXPECT_EQ(DecodeUserDataText("C:\\a.exe;x"), L"C:\\a.exe;x");
}

TEST(UsageLogic, TrackedPrograms) {
  // Tracking goes by extension: .exe or .msc in any case; a .lnk, or .exe followed by another
  // extension, is not tracked.
  const std::pair<const wchar_t*, bool> cases[] = {
      {L"C:\\a.exe", true},        {L"C:\\a.EXE", true},          {L"C:\\b.msc", true},
      {L"C:\\a.lnk", false},       {L"C:\\a.exe.txt", false},     {L"C:\\x\\Menuvo.exe", false},
      {L"C:\\x\\menuvo.exe", true},  // the exclusion is case-sensitive
  };
  for (const auto& [path, tracked] : cases) EXPECT_EQ(IsTrackedProgram(path), tracked);
}

TEST(UsageLogic, FrequentListLimits) {
  struct Case {
    // In every row stop equals n - p - 1, for example 10 - 3 - 1 = 6. While p is at most n, limit
    // is the smaller of n - p and k (7 against 20 gives 7; 0 against 30 gives 0). When p exceeds
    // n, limit is k alone (12 against 10 with k = 5 gives 5).
    int n, p, k, limit, stop;
  } cases[] = {
      {10, 3, 20, 7, 6}, {10, 12, 5, 5, -3}, {10, 0, 10, 10, 9}, {10, 3, 4, 4, 6}, {10, 10, 30, 0, -1},
  };
  for (const Case& c : cases) {
    const FrequentLimits limits = FrequentListLimits(c.n, c.p, c.k);
    EXPECT_EQ(limits.limit, c.limit);
    EXPECT_EQ(limits.stop, c.stop);
  }
}

}  // namespace
}  // namespace menuvo::catalogue
