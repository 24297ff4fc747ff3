/*
 * Tests TUseProgramManage, which lists started programs from the UserAssist registry values and
 * from its own UserData.ini record. It runs against a scratch UserAssist key, a record written
 * with EncodeUserDataText, and shortcuts under the fixture's root_, with a TUserPinedManage whose
 * pinned folder is also under root_. Tests write the sources, call Refresh or FillFrequentList,
 * and compare display names in order. They cover which values become entries, known-folder ids,
 * merging the two sources, recording launches, damaged records, limits with pinned entries, when
 * sources are read again, and removing or adding entries.
 */
#include <windows.h>

#include <cstring>

#include "catalogue_fixture.h"
#include "common/shell/app_frame.h"
#include "common/shell/file_times.h"
#include "common/shell/shell_info.h"
#include "common/text/text.h"
#include "common/win/files.h"
#include "common/win/registry.h"
#include "startmenu/catalogue/pinned_store.h"
#include "startmenu/catalogue/usage_logic.h"
#include "startmenu/catalogue/usage_store.h"
#include "test_support.h"

namespace menuvo::catalogue {
namespace {

using Names = std::vector<std::wstring>;

// Keeps only each row's text, in the order FillFrequentList adds the rows.
struct RecordingList : FrequentListTarget {
  Names rows;
  void AddNode(const std::wstring& text, TUseProgramInfo*, int) override { rows.push_back(text); }
};

// Turns a UTC date at noon into 100-nanosecond ticks since 1601 by joining the FILETIME's high and
// low halves into one 64-bit number.
int64_t UtcTicks(int year, int month, int day) {
  SYSTEMTIME system{};
  system.wYear = WORD(year), system.wMonth = WORD(month), system.wDay = WORD(day);
  system.wHour = 12;
  FILETIME file{};
  SystemTimeToFileTime(&system, &file);
  return int64_t((uint64_t(file.dwHighDateTime) << 32) | file.dwLowDateTime);
}

class UsageStore : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    // The key is deleted and recreated so each test starts with no values; TearDown deletes it
    // again.
    win::DeleteRegTree(HKEY_CURRENT_USER, kUserAssistCountKey);
    userAssist_ = win::RegKey::Create(HKEY_CURRENT_USER, kUserAssistCountKey);
    store_ = std::make_unique<TUseProgramManage>(settings_);
    // Pinned shortcuts are read from root_\Pinned\, and the pinned list file sits in the data
    // folder.
    pinned_ = std::make_unique<TUserPinedManage>(
        settings_, PinnedPaths{root_ + L"Pinned\\", dataFolder_ + L"UserPinData.dat", root_});
  }
  void TearDown() override {
    win::DeleteRegTree(HKEY_CURRENT_USER, kUserAssistCountKey);
    CatalogueTest::TearDown();
  }
  // A UserAssist value for a plain path, with data of the given size.
  std::wstring Assist(const std::wstring& path, uint32_t count, int64_t utc, size_t size = 72) {
    // Same layout as in the usage_logic tests but zero-filled: count at offset 4, UTC time at
    // offset 60. The value name is the path in ROT13 and is returned so tests can compare against
    // it.
    std::vector<uint8_t> data(size, 0);
    if (size >= 8) std::memcpy(data.data() + 4, &count, 4);
    if (size >= 68) std::memcpy(data.data() + 60, &utc, 8);
    const std::wstring name = shell::Rot13(path);
    EXPECT_TRUE(userAssist_.WriteBinary(name.c_str(), data.data(), data.size()));
    return name;
  }
  void WriteUserData(const std::vector<std::wstring>& lines) {
    // Writes to the store's own DataFile() in the store's encoding.
    testing::WriteBytes(store_->DataFile(), EncodeUserDataText(lines));
  }
  std::vector<std::wstring> UserDataLines() {
    return text::SplitLines(DecodeUserDataText(DataFileText(L"UserData.ini")));
  }
  Names Listed() {
    // Names in the store's current order, as of the last Refresh or fill.
    Names names;
    for (int i = 0; i < store_->Count(); ++i) names.push_back(store_->Items(i)->DisplayName);
    return names;
  }

  win::RegKey userAssist_;
  std::unique_ptr<TUseProgramManage> store_;
  std::unique_ptr<TUserPinedManage> pinned_;
};

TEST_F(UsageStore, UserAssistValuesBecomeEntriesWhenUsable) {
  const std::wstring calc = Shortcut(L"links\\Calc.lnk", Program(L"calc.exe"));
  const std::wstring mmc = Shortcut(L"links\\Console.lnk", Program(L"console.msc"));
  const std::wstring own = Shortcut(L"links\\Menuvo.lnk", Program(L"Menuvo.exe"));
  const std::wstring doc = Shortcut(L"links\\Doc.lnk", Program(L"doc.txt"));
  const std::wstring name = Assist(calc, 5, UtcTicks(2024, 3, 1));
  Assist(mmc, 2, UtcTicks(2024, 3, 2), 1000);
  const std::wstring brief = Shortcut(L"links\\Brief.lnk", Program(L"brief.exe"));
  const std::wstring tiny = Shortcut(L"links\\Tiny.lnk", Program(L"tiny.exe"));
  Assist(own, 9, UtcTicks(2024, 3, 3));
  Assist(doc, 9, UtcTicks(2024, 3, 3));
  Assist(root_ + L"links\\Missing.lnk", 9, UtcTicks(2024, 3, 3));
  Assist(brief, 1, UtcTicks(2024, 3, 4), 0);  // too short: skipped
  Assist(tiny, 1, UtcTicks(2024, 3, 4), 67);
  // Of all the values, only Calc and Console qualify. Menuvo.exe is excluded, a .txt target is not
  // tracked, and Missing.lnk does not exist. Brief and Tiny hold fewer than 68 bytes, and this
  // last value names no path.
  userAssist_.WriteBinary(L"HRZR_PGYFRFFVBA", "\x01", 1);  // a counter value, no path
  store_->Refresh();
  ASSERT_EQ(Listed(), (Names{L"Console", L"Calc"}));  // latest start first
  // Items(1) is Calc, started on 1 March, a day before Console.
  const TUseProgramInfo* entry = store_->Items(1);
  EXPECT_EQ(entry->ValueName, name);
  EXPECT_EQ(entry->RunCount, 5);
  EXPECT_EQ(entry->LinkPath, calc);
  EXPECT_TRUE(text::EqualsNoCase(entry->TargetPath, Program(L"calc.exe")));
  // LastRun holds local time, so the UTC ticks are split into a FILETIME and converted before
  // comparing.
  const FILETIME utc{DWORD(uint64_t(UtcTicks(2024, 3, 1))), DWORD(uint64_t(UtcTicks(2024, 3, 1)) >> 32)};
  EXPECT_EQ(entry->LastRun, shell::ToLocalTime(utc));
  // FindUsage matches the target path regardless of letter case.
  EXPECT_EQ(store_->FindUsage(text::ToUpper(Program(L"calc.exe")), L""), entry);
}

TEST_F(UsageStore, KnownFolderEntriesCountOnlyInsideAStartMenu) {
  // Known folders as Windows describes them: a base ("AppData") and folders below it.
  const std::wstring descriptions =
      L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FolderDescriptions\\";
  // Fake known-folder descriptions go under HKEY_LOCAL_MACHINE: base is named AppData, programs
  // and recent sit below it, and loop names itself as parent. All four keys are removed at the
  // end.
  const std::wstring base = L"{6E0A36C0-1111-4A5B-9C8D-000000000001}";
  const std::wstring programs = L"{6E0A36C0-1111-4A5B-9C8D-000000000002}";
  const std::wstring recent = L"{6E0A36C0-1111-4A5B-9C8D-000000000003}";
  const std::wstring loop = L"{6E0A36C0-1111-4A5B-9C8D-000000000004}";
  win::RegKey::Create(HKEY_LOCAL_MACHINE, descriptions + base).WriteString(L"Name", L"AppData");
  const auto define = [&](const std::wstring& id, const std::wstring& parent,
                          const std::wstring& relative) {
    const auto key = win::RegKey::Create(HKEY_LOCAL_MACHINE, descriptions + id);
    key.WriteString(L"ParentFolder", parent);
    key.WriteString(L"RelativePath", relative);
  };
  define(programs, base, L"Microsoft\\Windows\\Start Menu\\Programs");
  define(recent, base, L"Microsoft\\Windows\\Recent");
  define(loop, loop, L"Start Menu");  // its own parent
  const shell::TAppFrame frame;
  const std::wstring startMenu = frame.UserFolder(8) + L"\\menuvo_usage_tests\\";
  // programs resolves, compared without case, to the frame's user folder plus a backslash; recent
  // lies outside a Start Menu and loop never reaches a base, so both give empty.
  EXPECT_TRUE(text::EqualsNoCase(ResolveStartMenuFolder(programs), frame.UserFolder(8) + L"\\"));
  EXPECT_EQ(ResolveStartMenuFolder(recent), L"");
  EXPECT_EQ(ResolveStartMenuFolder(loop), L"");
  Shortcut(startMenu + L"Paint.lnk", Program(L"paint.exe"));
  Shortcut(startMenu + L"Windows Explorer.lnk", Program(L"explorer.exe"));
  const std::wstring recentFolder = frame.UserFolder(12) + L"\\Microsoft\\Windows\\Recent\\";
  Shortcut(recentFolder + L"Note.lnk", Program(L"note.exe"));
  // Of the three values, only Paint should be listed: the Explorer shortcut is dropped though it
  // exists, and Note lies under Recent.
  Assist(programs + L"\\menuvo_usage_tests\\Paint.lnk", 1, UtcTicks(2024, 1, 1));
  Assist(programs + L"\\menuvo_usage_tests\\windows EXPLORER.lnk", 1, UtcTicks(2024, 1, 1));
  Assist(recent + L"\\Note.lnk", 1, UtcTicks(2024, 1, 1));
  store_->Refresh();
  EXPECT_EQ(Listed(), (Names{L"Paint"}));
  // The Recent shortcut and the fake descriptions lie outside root_, so they are removed here.
  DeleteFileW((recentFolder + L"Note.lnk").c_str());
  for (const auto& id : {base, programs, recent, loop})
    win::DeleteRegTree(HKEY_LOCAL_MACHINE, descriptions + id);
}

TEST_F(UsageStore, OwnRecordMergesAndNamesWin) {
  const std::wstring calc = Shortcut(L"links\\Calc.lnk", Program(L"calc.exe"));
  Assist(calc, 3, UtcTicks(2024, 3, 1));
  // Calc is in both sources: UserAssist says 3 runs on 1 March, and the record says 1 run on 5
  // March named My Calculator. The merged entry has 3 + 1 = 4 runs, the record's later time and
  // name, and the UserAssist value name.
  WriteUserData({calc + L";03/05/2024 10:00:00;1;My Calculator",
                 Program(L"zeta.exe") + L";01/01/2020 10:00:00;1;Zeta",
                 Program(L"alpha.exe") + L";01/01/2021 10:00:00;1;alpha",
                 Program(L"beta.exe") + L";01/01/2019 10:00:00;1;",
                 Program(L"Menuvo.exe") + L";01/01/2024 10:00:00;1;Menuvo"});
  store_->Refresh();
  // Beta's line has an empty name, so its caption comes from the shell.
  const std::wstring betaName = shell::GetDisplayName(Program(L"beta.exe"));
  ASSERT_FALSE(betaName.empty());
  // Default order is by last start, newest first: Calc 2024, alpha 2021, Zeta 2020, beta 2019. The
  // Menuvo line is left out.
  ASSERT_EQ(Listed(), (Names{L"My Calculator", L"alpha", L"Zeta", betaName}));
  EXPECT_EQ(store_->Items(0)->RunCount, 4);
  EXPECT_EQ(store_->Items(0)->ValueName, shell::Rot13(calc));
  EXPECT_EQ(store_->Items(0)->LastRun, *ParseUserDataTime(L"03/05/2024 10:00:00"));
  // Sorted by name: code units, so capitals come before small letters.
  SetMain(L"Frequently_Sytle", L"1");
  store_->Refresh();
  EXPECT_EQ(Listed(), (Names{L"My Calculator", L"Zeta", L"alpha", betaName}) );
}

TEST_F(UsageStore, RecordLaunchKeepsOneLineOnTop) {
  const std::wstring calc = Program(L"calc.exe");
  const std::wstring paint = Program(L"paint.exe");
  // Starting Calc again moves its line back to the top instead of adding a third line, and its
  // count stays 1.
  store_->RecordLaunch(L"Calc", calc);
  store_->RecordLaunch(L"Paint", paint);
  store_->RecordLaunch(L"Calc", calc);
  const auto lines = UserDataLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(ParseUserDataLine(lines[0]).path, calc);
  EXPECT_EQ(ParseUserDataLine(lines[0]).displayName, L"Calc");
  EXPECT_EQ(ParseUserDataLine(lines[0]).runCount, 1);
  // The time written is the current local time.
  EXPECT_TRUE(shell::WithinDay(ParseUserDataLine(lines[0]).lastRun, shell::NowLocal()));
  EXPECT_EQ(ParseUserDataLine(lines[1]).path, paint);
  EXPECT_EQ(DataFileText(L"UserData.ini").substr(0, 2), "\xFF\xFE");
  // Tracking off: nothing is written.
  store_->TrackingOff = true;
  store_->RecordLaunch(L"Other", Program(L"other.exe"));
  EXPECT_EQ(UserDataLines().size(), 2u);
}

TEST_F(UsageStore, DamagedRecordsKeepTheirValidEntries) {
  const std::wstring good = Program(L"good.exe") + L";03/05/2024 10:00:00;1;Good";
  const auto utf16 = [](const std::wstring& text) {
    return std::string(reinterpret_cast<const char*>(text.data()), text.size() * 2);
  };
  // Each case overwrites the record and refreshes, and the Good line must still be found. The
  // cases are: UTF-16 without its mark; lines of 0, 1, 2 and 5 fields; impossible dates; binary
  // bytes after a valid line; and 50u << 20 = 52,428,800 bytes of padding.
  struct Case {
    const char* label;
    std::string bytes;
  } cases[] = {
      {"no byte-order mark", utf16(good + L"\r\n" + Program(L"x.exe") + L";bad\r\n")},
      {"fields 0 1 2 5", EncodeUserDataText({L"", Program(L"one.exe"),
                                             Program(L"two.exe") + L";03/05/2024 10:00:00",
                                             good, Program(L"five.exe") + L";1;2;3;4"})},
      {"invalid dates", EncodeUserDataText({Program(L"feb.exe") + L";02/30/2024 10:00:00;1;Feb",
                                            good, Program(L"m.exe") + L";99/99/9999 99:99:99;1;M"})},
      {"binary garbage", EncodeUserDataText({good}) + std::string("\0\x01\xFF\xFE\r\0\n\0", 8) +
                              std::string(3000, '\x9c')},
      {"50 MB", EncodeUserDataText({good}) + std::string(50u << 20, 'x')},
  };
  for (const Case& c : cases) {
    testing::WriteBytes(store_->DataFile(), c.bytes);
    store_->Refresh();
    bool found = false;
    for (int i = 0; i < store_->Count(); ++i) found = found || store_->Items(i)->DisplayName == L"Good";
    EXPECT_TRUE(found) << c.label;
  }
  // The oversized record is not rewritten short by a new start.
  store_->RecordLaunch(L"New", Program(L"new.exe"));
  // The record was last written with the padded case, so its size must be unchanged.
  EXPECT_EQ(win::ReadFileBytes(store_->DataFile())->size(), cases[4].bytes.size());
}

TEST_F(UsageStore, FrequentListLimitsAndPinnedEntries) {
  std::vector<std::wstring> lines;
  // Twenty lines, P10 to P29, started 10 to 29 March, so P29 is newest.
  for (int i = 0; i < 20; ++i) {
    const std::wstring name = L"P" + std::to_wstring(10 + i);
    lines.push_back(Program(name + L".exe") + L";03/" + std::to_wstring(10 + i) +
                    L"/2024 10:00:00;1;" + name);
  }
  WriteUserData(lines);
  // P29 (the latest) is pinned, so it is skipped without counting.
  Shortcut(L"Pinned\\P29.lnk", Program(L"P29.exe"));
  pinned_->Reload();
  ASSERT_EQ(pinned_->Count(), 1);
  struct Case {
    int recent, pinnedCount;
    Names rows;
  } cases[] = {
      {10, 3, {L"P28", L"P27", L"P26", L"P25", L"P24", L"P23", L"P22"}},
      {4, 0, {L"P28", L"P27", L"P26", L"P25"}},
      {10, 10, {}},
  };
  for (const Case& c : cases) {
    // A setting of 10 with 3 pinned gives 7 rows, P28 down to P22, since the pinned P29 is
    // skipped; with 10 pinned, none are listed. The return value must equal the rows added.
    SetMain(L"recentprogramNumber", std::to_wstring(c.recent));
    RecordingList list;
    EXPECT_EQ(store_->FillFrequentList(list, *pinned_, c.pinnedCount, true), int(c.rows.size()));
    EXPECT_EQ(list.rows, c.rows) << c.recent << "/" << c.pinnedCount;
  }
  // Fewer known than N: all of them, even with more pinned than N.
  WriteUserData({lines[0], lines[1], lines[2], lines[3], lines[4]});
  SetMain(L"recentprogramNumber", L"10");
  RecordingList list;
  store_->FillFrequentList(list, *pinned_, 12, true);
  EXPECT_EQ(list.rows.size(), 5u);
}

TEST_F(UsageStore, FrequentListReadsItsSourcesAgainOnlyWhenTheyChanged) {
  const std::wstring paint = Shortcut(L"links\\Paint.lnk", Program(L"paint.exe"));
  WriteUserData({paint + L";03/05/2024 10:00:00;1;Paint",
                 Program(L"tool.exe") + L";03/04/2024 10:00:00;1;Tool"});
  auto fill = [&] {
    RecordingList list;
    store_->FillFrequentList(list, *pinned_, 0, true);
    return list.rows;
  };
  // A mark on a kept entry tells a fill from the kept entries from one after a new read.
  auto markKept = [&] { store_->Items(0)->DisplayName = L"kept"; };
  // The first fill reads both sources.
  ASSERT_EQ(fill(), (Names{L"Paint", L"Tool"}));
  markKept();
  EXPECT_EQ(fill(), (Names{L"kept", L"Tool"})) << "nothing changed: no new read";

  const std::wstring calc = Shortcut(L"links\\Calc.lnk", Program(L"calc.exe"));
  Assist(calc, 3, UtcTicks(2025, 1, 1));
  // A newer UserAssist value puts Calc first.
  EXPECT_EQ(fill(), (Names{L"Calc", L"Paint", L"Tool"})) << "a UserAssist value was written";
  markKept();
  EXPECT_EQ(fill(), (Names{L"kept", L"Paint", L"Tool"}));

  WriteUserData({Program(L"tool.exe") + L";03/04/2024 10:00:00;1;Tool"});
  // The rewritten record drops Paint, while Calc stays from UserAssist.
  EXPECT_EQ(fill(), (Names{L"Calc", L"Tool"})) << "the record was rewritten";
  markKept();

  ASSERT_TRUE(DeleteFileW(calc.c_str()));
  // Deleting Calc's shortcut alone causes a new read, after which Calc is gone.
  EXPECT_EQ(fill(), (Names{L"Tool"})) << "a listed shortcut is gone";
  markKept();
  store_->SourcesChanged();
  // SourcesChanged forces a new read although nothing on disk changed since the last one.
  EXPECT_EQ(fill(), (Names{L"Tool"})) << "told of another change";
}

TEST_F(UsageStore, RemoveUsageForgetsTheRecordItCameFrom) {
  const std::wstring calc = Shortcut(L"links\\Calc.lnk", Program(L"calc.exe"));
  const std::wstring name = Assist(calc, 3, UtcTicks(2024, 3, 1));
  WriteUserData({Program(L"paint.exe") + L";03/05/2024 10:00:00;1;Paint",
                 Program(L"tool.exe") + L";03/04/2024 10:00:00;1;Tool"});
  store_->Refresh();
  ASSERT_EQ(Listed(), (Names{L"Paint", L"Tool", L"Calc"}));
  // Calc came from UserAssist, so removing it deletes its registry value.
  auto removed = store_->RemoveUsage(store_->Items(2));
  ASSERT_NE(removed, nullptr);
  EXPECT_FALSE(userAssist_.ReadBinary(name.c_str()).has_value());
  // Paint came from the record, so its line is removed and one line remains.
  removed = store_->RemoveUsage(store_->Items(0));
  ASSERT_NE(removed, nullptr);
  EXPECT_EQ(UserDataLines().size(), 1u);
  store_->Refresh();
  EXPECT_EQ(Listed(), (Names{L"Tool"}));
  // All Programs starts are appended once, with no time.
  const std::wstring paint = Shortcut(L"links\\Paint.lnk", Program(L"paint.exe"), L"/x");
  // AddUsage takes a shortcut path and keeps the shortcut's arguments; the new entry has no start
  // time.
  TUseProgramInfo* added = store_->AddUsage(paint);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->Arguments, L"/x");
  EXPECT_EQ(added->LastRun, 0);
  // The same shortcut path in capitals counts as a duplicate and gives nullptr, so the count stays
  // 2, Tool and Paint.
  EXPECT_EQ(store_->AddUsage(text::ToUpper(paint)), nullptr);
  EXPECT_EQ(store_->Count(), 2);
}

}  // namespace
}  // namespace menuvo::catalogue
