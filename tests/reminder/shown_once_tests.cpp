/*
 * Tests the store that lets the reminder show a single time across several products sharing one
 * INI-style file. WithFlagSet and AnyFlagSet work on the text, StoreBytesWithFlag wraps them for
 * the file's bytes and encoding, and ClaimShowing reads the file on disk, decides and writes it.
 * In these cases ClaimShowing gives true only when neither its own Qelv7 section nor a listed
 * section has Flag=1 and its write succeeds. A damaged, oversized or unwritable store keeps the
 * reminder quiet. ReadReminderSettings is checked last, for its defaults and for the values a file
 * may override.
 */
#include <windows.h>

#include "reminder/shown_once.h"

#include <gtest/gtest.h>

#include "common/win/files.h"
#include "tests/ui/test_support.h"
#include "reminder/reminder_settings.h"

namespace menuvo::reminder {
namespace {

// A fresh folder per call (the shared helper gives one per name and process).
std::wstring TempFolder(const std::wstring& stem) {
  // The counter makes each call a new folder even with the same stem: two calls with L"a_" ask the
  // helper for L"a_1" and then L"a_2".
  static int made = 0;
  return menuvo::testing::TempFolder((stem + std::to_wstring(++made)).c_str());
}

// A read failure gives the text "<missing>", so a comparison fails and shows why instead of
// comparing against an empty file.
std::string Read(const std::wstring& path) { return win::ReadFileBytes(path).value_or("<missing>"); }

// Each case shows one rule. A store without the section gets it appended, after a line ending is
// added to an unterminated last line. An existing Flag in the section is replaced in place.
// Section and key names match without regard to case or surrounding spaces, and the file's own
// "\n" endings are kept. A new Flag goes after the section's last key, before the blank line. A
// Flag before any header belongs to no section.
TEST(ShownOnceText, FlagIsSetInTheOwnSectionAndNothingElseChanges) {
  struct Case {
    const wchar_t* before;
    const wchar_t* after;
  } cases[] = {
      {L"", L"[Qelv7]\r\nFlag=1\r\n"},
      {L"[Qelv5]\r\nFlag=0\r\n", L"[Qelv5]\r\nFlag=0\r\n[Qelv7]\r\nFlag=1\r\n"},
      {L"[Qelv5]\r\nFlag=0", L"[Qelv5]\r\nFlag=0\r\n[Qelv7]\r\nFlag=1\r\n"},
      {L"[Qelv7]\r\nFlag=0\r\n[Other]\r\nFlag=1\r\n", L"[Qelv7]\r\nFlag=1\r\n[Other]\r\nFlag=1\r\n"},
      {L"[ qelv7 ]\nName=x\n flag = 0 \n\n[B]\n", L"[ qelv7 ]\nName=x\nFlag=1\n\n[B]\n"},
      {L"[Qelv7]\r\nName=x\r\n\r\n[B]\r\nK=v\r\n", L"[Qelv7]\r\nName=x\r\nFlag=1\r\n\r\n[B]\r\nK=v\r\n"},
      {L"[Qelv7]\r\nName=x", L"[Qelv7]\r\nName=x\r\nFlag=1\r\n"},
      {L"[Qelv7]\r\n", L"[Qelv7]\r\nFlag=1\r\n"},
      {L";comment\r\nFlag=1\r\n", L";comment\r\nFlag=1\r\n[Qelv7]\r\nFlag=1\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "store '" << c.before << "'");
    EXPECT_EQ(WithFlagSet(c.before, L"Qelv7"), c.after);
    // Reading back any rewritten store must find the flag set, whatever the input looked like.
    EXPECT_TRUE(AnyFlagSet(WithFlagSet(c.before, L"Qelv7"), {L"Qelv7"}));
  }
}

// Only the listed sections count. A Flag that is not a number reads as the default, which counts
// as not set.
TEST(ShownOnceText, AnyProductsFlagCounts) {
  const std::vector<std::wstring> sections{L"Qelv7", L"Qelv5", L"Qelv6"};
  EXPECT_FALSE(AnyFlagSet(L"", sections));
  EXPECT_FALSE(AnyFlagSet(L"[Qelv7]\nFlag=0\n[Qelv5]\nFlag=0\n", sections));
  EXPECT_TRUE(AnyFlagSet(L"[qelv6]\nflag = 1\n", sections));
  EXPECT_FALSE(AnyFlagSet(L"[Qelv9]\nFlag=1\n", sections));  // a section nobody asked about
  EXPECT_FALSE(AnyFlagSet(L"[Qelv7]\nFlag=yes\n", sections));  // not a number: the default
}

TEST(ShownOnceBytes, KeepsTheFilesEncodingAndRefusesWhatItCannotRewrite) {
  // A UTF-16 store with a byte-order mark holding "[A]\r\n": 2 mark bytes plus 5 characters of 2
  // bytes each, 12 bytes in all.
  const std::string utf16("\xFF\xFE[\0A\0]\0\r\0\n\0", 12);
  const auto rewritten = StoreBytesWithFlag(utf16, L"Qelv7");
  ASSERT_TRUE(rewritten);
  // The original bytes stay as the prefix, so the section is appended in the same encoding.
  EXPECT_EQ(rewritten->substr(0, 12), utf16);
  // 12 original bytes plus 17 appended characters at 2 bytes each gives 46 bytes.
  EXPECT_EQ(rewritten->size(), 12 + 2 * std::wstring(L"[Qelv7]\r\nFlag=1\r\n").size());
  const auto utf8 = StoreBytesWithFlag("\xEF\xBB\xBF[A]\r\n", L"Qelv7");
  ASSERT_TRUE(utf8);
  EXPECT_EQ(*utf8, "\xEF\xBB\xBF[A]\r\n[Qelv7]\r\nFlag=1\r\n");
  // One byte over kMaxStoreBytes is refused without being rewritten.
  EXPECT_FALSE(StoreBytesWithFlag(std::string(kMaxStoreBytes + 1, 'x'), L"Qelv7"));
  // Invalid UTF-8 would come back as replacement characters: the other products' bytes
  // are not ours to change.
  EXPECT_FALSE(StoreBytesWithFlag("\xEF\xBB\xBF[A]\r\nName=\xC3\x28\r\n", L"Qelv7"));
  // A UTF-16 store with an odd byte count cannot be decoded whole, so it is refused.
  EXPECT_FALSE(StoreBytesWithFlag(std::string("\xFF\xFE[\0A", 5), L"Qelv7"));  // odd UTF-16
}

// The "Zorvik\\" subfolder does not exist yet. The first claim must create it along with the file.
TEST(ShownOnceStore, ShowsOnceAndLeavesOtherProductsAlone) {
  const std::wstring folder = TempFolder(L"festivo_store_") + L"Zorvik\\";
  const std::wstring path = folder + L"Public.ini";
  const std::vector<std::wstring> others{L"Qelv5", L"Qelv6", L"Qelv8"};
  // The own section name is not passed in; the expected file shows it is Qelv7.
  EXPECT_TRUE(ClaimShowing(folder, others));  // creates the folder and the file
  EXPECT_EQ(Read(path), "[Qelv7]\r\nFlag=1\r\n");
  // The own flag, now set, stops a second claim and leaves the file unchanged.
  EXPECT_FALSE(ClaimShowing(folder, others));
  EXPECT_EQ(Read(path), "[Qelv7]\r\nFlag=1\r\n");

  ASSERT_TRUE(win::WriteFileAtomic(path, "[Qelv6]\r\nFlag=1\r\n"));
  // Another product's set flag also stops the claim, and the file is not touched.
  EXPECT_FALSE(ClaimShowing(folder, others));
  EXPECT_EQ(Read(path), "[Qelv6]\r\nFlag=1\r\n");

  ASSERT_TRUE(win::WriteFileAtomic(path, "[Qelv6]\r\nFlag=0\r\n"));
  // Flag=0 in another product's section does not block the claim. The own section is appended
  // after it.
  EXPECT_TRUE(ClaimShowing(folder, others));
  EXPECT_EQ(Read(path), "[Qelv6]\r\nFlag=0\r\n[Qelv7]\r\nFlag=1\r\n");
}

// Every failure here must give false, so a broken store never leads to a repeated or half-written
// reminder.
TEST(ShownOnceStore, DamagedOrUnwritableStoresKeepTheReminderQuiet) {
  const std::wstring folder = TempFolder(L"festivo_bad_");
  const std::wstring path = folder + L"Public.ini";
  const std::string damaged("\xEF\xBB\xBF\xFF\xFE\x00\x01[Qelv7\r\nFl\xC0g=", 18);
  ASSERT_TRUE(win::WriteFileAtomic(path, damaged));
  EXPECT_FALSE(ClaimShowing(folder, {}));
  // The damaged bytes are left exactly as they were.
  EXPECT_EQ(Read(path), damaged);

  ASSERT_TRUE(win::WriteFileAtomic(path, std::string(kMaxStoreBytes + 10, ';')));
  EXPECT_FALSE(ClaimShowing(folder, {}));

  // A folder where the file should be: the write fails, so nothing shows.
  DeleteFileW(path.c_str());
  // A directory at the file's path makes the write fail.
  ASSERT_TRUE(CreateDirectoryW(path.c_str(), nullptr));
  EXPECT_FALSE(ClaimShowing(folder, {}));
  RemoveDirectoryW(path.c_str());

  // An empty folder name is refused.
  EXPECT_FALSE(ClaimShowing(L"", {}));
  // A folder that cannot be made (a file holds its name).
  ASSERT_TRUE(win::WriteFileAtomic(folder + L"blocked", "x"));
  // A file named "blocked" stands where a parent folder must be created, so the folder chain
  // cannot be made.
  EXPECT_FALSE(ClaimShowing(folder + L"blocked\\Zorvik\\", {}));
}

TEST(ReminderSettingsFile, DefaultsAndValuesFromTheFileBesideTheProgram) {
  const std::wstring folder = TempFolder(L"festivo_settings_");
  const std::wstring file = folder + L"Festivo.ini";
  // No file exists yet, so every value is a default. The links depend on the product code passed
  // in.
  ReminderSettings defaults = ReadReminderSettings(file, L"mw");
  EXPECT_EQ(defaults.statisticsHost, L"https://stats.zorvik.com");
  EXPECT_EQ(defaults.otherSections, (std::vector<std::wstring>{L"Qelv5", L"Qelv6", L"Qelv8"}));
  EXPECT_EQ(defaults.links.christmas, DefaultLinks(L"mw").christmas);
  EXPECT_NE(DefaultLinks(L"mw").christmas, DefaultLinks(L"kv").christmas);

  ASSERT_TRUE(win::WriteFileAtomic(file,
                                   "[Festivo]\r\nStatisticsHost=http://127.0.0.1:9\r\n"
                                   "OtherSections= A , ,B\r\nChristmasLink_mw=http://x.example/c\r\n"
                                   "NewYearLink_mw=C:\\Windows\\notepad.exe\r\n"));
  ReminderSettings read = ReadReminderSettings(file, L"mw");
  EXPECT_EQ(read.statisticsHost, L"http://127.0.0.1:9");
  // OtherSections splits on commas, trims each part and drops empty ones: " A , ,B" gives A and B.
  EXPECT_EQ(read.otherSections, (std::vector<std::wstring>{L"A", L"B"}));
  EXPECT_EQ(read.links.christmas, L"http://x.example/c");
  // A local file path is not accepted as a link, so the product's default stays.
  EXPECT_EQ(read.links.newYear, DefaultLinks(L"mw").newYear);  // not a web address
}

}  // namespace
}  // namespace menuvo::reminder
