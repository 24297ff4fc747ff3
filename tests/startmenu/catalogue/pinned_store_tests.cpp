/*
 * Tests TUserPinedManage, which keeps the pinned list in step with a folder of shortcuts and the
 * UserPinData.dat list in the data folder. Reload reads the file, or builds a first list from the
 * folder when the file is missing. Every change (pin, unpin, exchange) is saved at once. Loaded
 * and Changed guard against writing over a file that could not be read. FillPinnedList sends rows
 * to a PinnedListTarget, stopping at a row limit and a height, and only when something changed.
 * The special uninstaller line has its own pictures and starts an installed uninstaller or its
 * downloader.
 */
#include <windows.h>

#include <algorithm>
#include <set>

#include "catalogue_fixture.h"
#include "common/text/text.h"
#include "common/win/files.h"
#include "common/win/handles.h"
#include "common/win/registry.h"
#include "startmenu/catalogue/pinned_file.h"
#include "startmenu/catalogue/pinned_store.h"
#include "test_support.h"

namespace menuvo::catalogue {
namespace {

// Records what the store sends to a list so tests can compare rows, image indices and the final
// height.
struct RecordingList : PinnedListTarget {
  std::vector<std::wstring> rows;
  std::vector<int> images;
  // -1 until SetHeight is called, so a fill that never sets the height can be told apart.
  int height = -1;
  // The comma operator clears both vectors in one statement.
  void Clear() override { rows.clear(), images.clear(); }
  void AddNode(const std::wstring& text, TUserPinedInfo*, int image) override {
    rows.push_back(text);
    images.push_back(image);
  }
  void SetHeight(int h) override { height = h; }
};

class PinnedStore : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    pinned_ = root_ + L"Programs\\";
    win::ForceDirectories(pinned_);
    // The pinned folder, the data file and the dist folder, whose Data subfolder holds the special
    // entry's pictures and which also holds the downloader.
    store_ = std::make_unique<TUserPinedManage>(
        settings_, PinnedPaths{pinned_, dataFolder_ + L"UserPinData.dat", root_ + L"dist\\"});
  }
  std::wstring Pinned(const std::wstring& name, const std::wstring& program,
                      const std::wstring& arguments = L"") {
    return Shortcut(L"Programs\\" + name, Program(program), arguments);
  }
  void WriteDataFile(std::string_view bytes) {
    testing::WriteBytes(dataFolder_ + L"UserPinData.dat", bytes);
  }
  std::vector<std::wstring> SavedLines() {
    // Parses the bytes instead of comparing them, so the checks hold for either encoding.
    return ParsePinnedLines(DataFileText(L"UserPinData.dat"));
  }
  std::vector<std::wstring> Names() {
    std::vector<std::wstring> names;
    for (int i = 0; i < store_->Count(); ++i) names.push_back(store_->Items(i)->DisplayName);
    return names;
  }
  using Names_ = std::vector<std::wstring>;

  std::wstring pinned_;
  std::unique_ptr<TUserPinedManage> store_;
};

TEST_F(PinnedStore, MissingFileGivesEveryTopShortcutAndWritesThem) {
  Pinned(L"Alpha.lnk", L"alpha.exe");
  Pinned(L"Beta.lnk", L"beta.exe", L"--x");
  // Shortcuts in subfolders and .url files are not taken into the first list.
  Pinned(L"Sub\\Deep.lnk", L"deep.exe");                  // not at the top
  testing::WriteBytes(pinned_ + L"Site.url", "[InternetShortcut]\r\nURL=x\r\n");
  store_->Reload();
  const std::vector<std::wstring> listed = Names();
  EXPECT_EQ(std::set<std::wstring>(listed.begin(), listed.end()), (std::set<std::wstring>{L"Alpha", L"Beta"}));
  const std::vector<std::wstring> saved = SavedLines();
  EXPECT_EQ(std::set<std::wstring>(saved.begin(), saved.end()),
            (std::set<std::wstring>{L"Alpha.lnk", L"Beta.lnk"}));
  // Targets match without regard to case, and so do arguments here: "--X" finds the entry pinned
  // with "--x".
  const TUserPinedInfo* beta = store_->FindPinned(Program(L"BETA.EXE"), L"--X");
  ASSERT_NE(beta, nullptr);
  EXPECT_EQ(beta->Kind, kPinnedShortcut);
  EXPECT_TRUE(text::EqualsNoCase(beta->LinkPath, pinned_ + L"Beta.lnk"));
  EXPECT_NE(beta->Created, 0);
  // An entry pinned with arguments is not found when the arguments are empty.
  EXPECT_EQ(store_->FindPinned(Program(L"beta.exe"), L""), nullptr);
}

TEST_F(PinnedStore, SpecialLineAloneFollowsTheFolderShortcuts) {
  Pinned(L"Alpha.lnk", L"alpha.exe");
  // A file holding only the special line still gets the folder's shortcuts, placed before it, and
  // the merged list is saved.
  WriteDataFile("Uninstall Programs.uninstallerdat\r\n");
  store_->Reload();
  ASSERT_EQ(store_->Count(), 2);
  EXPECT_EQ(store_->Items(0)->DisplayName, L"Alpha");
  const TUserPinedInfo* special = store_->Items(1);
  EXPECT_EQ(special->Kind, kPinnedUninstaller);
  EXPECT_EQ(special->DisplayName, L"Uninstall Programs");
  // The special entry reuses TargetPath and LinkPath for its large and small pictures under
  // dist\Data.
  EXPECT_EQ(special->TargetPath, root_ + L"dist\\Data\\UninstallerLarge.png");
  EXPECT_EQ(special->LinkPath, root_ + L"dist\\Data\\UninstallerSmall.png");
  EXPECT_EQ(SavedLines(), (Names_{L"Alpha.lnk", L"Uninstall Programs.uninstallerdat"}));
  // While it is shown, the maker's uninstaller counts as pinned.
  EXPECT_EQ(store_->FindPinned(L"C:\\x\\Purgel_SkipUac.exe", L""), special);
}

// A shortcut to ZorvikPurgel.exe and the special line both count as the uninstaller. Whichever
// comes first is kept and the other is dropped from the list and from the file.
TEST_F(PinnedStore, OnlyTheFirstUninstallerIsShown) {
  Pinned(L"Purgel.lnk", L"ZorvikPurgel.exe");
  Pinned(L"Alpha.lnk", L"alpha.exe");
  WriteDataFile("Purgel.lnk\r\nAlpha.lnk\r\nUninstall Programs.uninstallerdat\r\n");
  store_->Reload();
  EXPECT_EQ(Names(), (Names_{L"Purgel", L"Alpha"}));
  EXPECT_EQ(SavedLines(), (Names_{L"Purgel.lnk", L"Alpha.lnk"}));
  // The other way round the special entry wins and the shortcut is dropped.
  WriteDataFile("Uninstall Programs.uninstallerdat\r\nAlpha.lnk\r\nPurgel.lnk\r\n");
  store_->Reload();
  EXPECT_EQ(Names(), (Names_{L"Uninstall Programs", L"Alpha"}));
}

TEST_F(PinnedStore, PinningTheSameProgramTwiceAddsOneEntry) {
  store_->Reload();
  ASSERT_EQ(store_->Count(), 0);
  EXPECT_TRUE(store_->Pin(Pinned(L"Tool.lnk", L"tool.exe")));
  const std::wstring upper = Shortcut(L"Programs\\Tool 2.lnk", text::ToUpper(Program(L"tool.exe")));
  // A second shortcut whose target differs only in case is the same program and is refused.
  EXPECT_FALSE(store_->Pin(upper));
  // The same program with different arguments is a separate entry.
  EXPECT_TRUE(store_->Pin(Pinned(L"Tool admin.lnk", L"tool.exe", L"/admin")));
  // A shortcut whose target does not exist is refused and not saved.
  EXPECT_FALSE(store_->Pin(Shortcut(L"Programs\\Gone.lnk", root_ + L"apps\\missing.exe")));
  EXPECT_EQ(Names(), (Names_{L"Tool", L"Tool admin"}));
  EXPECT_EQ(SavedLines(), (Names_{L"Tool.lnk", L"Tool admin.lnk"}));
}

TEST_F(PinnedStore, LinesThatNameAnythingOutsideThePinnedFolderAreDropped) {
  Pinned(L"Alpha.lnk", L"alpha.exe");
  Shortcut(L"Outside.lnk", Program(L"outside.exe"));  // beside the pinned folder
  Pinned(L"Sub\\Inner.lnk", L"inner.exe");
  const std::string absolute = text::WideToUtf8(root_ + L"Outside.lnk");
  // Relative climbs with either slash, a subfolder, an absolute path, an empty line and ".." are
  // all dropped, and the file is rewritten with only the valid lines.
  WriteDataFile(std::string("..\\Outside.lnk\r\n../Outside.lnk\r\nSub\\Inner.lnk\r\n") + absolute +
                "\r\n\r\n..\r\nAlpha.lnk\r\n");
  store_->Reload();
  EXPECT_EQ(Names(), (Names_{L"Alpha"}));
  EXPECT_EQ(SavedLines(), (Names_{L"Alpha.lnk"}));
}

TEST_F(PinnedStore, DotsInsideANameAreKept) {
  Pinned(L"Tools..Extra.lnk", L"tools.exe");
  Pinned(L"Alpha.lnk", L"alpha.exe");
  // A lone "." is dropped while a name with ".." inside is kept.
  WriteDataFile("Tools..Extra.lnk\r\n.\r\nAlpha.lnk\r\n");
  store_->Reload();
  EXPECT_EQ(Names(), (Names_{L"Tools..Extra", L"Alpha"}));
  EXPECT_EQ(SavedLines(), (Names_{L"Tools..Extra.lnk", L"Alpha.lnk"}));
}

// The user's list as the installer and the user left it: several shortcuts and the
// uninstaller line.
class PinnedStoreWithList : public PinnedStore {
 protected:
  // The list as it is on disk before each test; tests compare the file to it byte for byte.
  static constexpr std::string_view kList =
      "Alpha.lnk\r\nBeta.lnk\r\nGamma.lnk\r\nUninstall Programs.uninstallerdat\r\n";
  void SetUp() override {
    PinnedStore::SetUp();
    Pinned(L"Alpha.lnk", L"alpha.exe");
    Pinned(L"Beta.lnk", L"beta.exe");
    Pinned(L"Gamma.lnk", L"gamma.exe");
    WriteDataFile(kList);
  }
  const Names_ listed_ = {L"Alpha.lnk", L"Beta.lnk", L"Gamma.lnk",
                          L"Uninstall Programs.uninstallerdat"};
};

TEST_F(PinnedStoreWithList, APinBeforeTheFirstLoadJoinsTheListInsteadOfReplacingIt) {
  // A shortcut dropped on the Start button (or added to the Programs folder) before the
  // menu first read the list.
  EXPECT_FALSE(store_->Loaded());
  // A pin before the first load is kept in memory and not written, so it cannot replace the user's
  // list with a one-line file.
  ASSERT_TRUE(store_->Pin(Pinned(L"Dropped.lnk", L"dropped.exe")));
  EXPECT_EQ(DataFileText(L"UserPinData.dat"), kList);
  // Save refuses while nothing has been loaded.
  EXPECT_FALSE(store_->Save());
  EXPECT_EQ(DataFileText(L"UserPinData.dat"), kList);

  ASSERT_TRUE(store_->Reload());
  EXPECT_TRUE(store_->Loaded());
  // The first successful Reload adds the pending pin after the list it read.
  EXPECT_EQ(Names(), (Names_{L"Alpha", L"Beta", L"Gamma", L"Uninstall Programs", L"Dropped"}));
  Names_ expected = listed_;
  expected.push_back(L"Dropped.lnk");
  EXPECT_EQ(SavedLines(), expected);
}

TEST_F(PinnedStoreWithList, AFileThatCannotBeReadIsNeverOverwritten) {
  const std::wstring dataFile = dataFolder_ + L"UserPinData.dat";
  RecordingList list;
  {
    // Another program holds the file open without sharing it (a backup or sync tool).
    win::UniqueFile locked(CreateFileW(dataFile.c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                       nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(locked);
    EXPECT_FALSE(store_->Reload());
    EXPECT_FALSE(store_->Loaded());
    // The fill fails to load, so Changed stays set and the next fill tries again.
    store_->FillPinnedList(list, 1000, true);
    EXPECT_TRUE(store_->Changed()) << "the next fill tries again";
    // Pinning still works in memory while the file is locked.
    ASSERT_TRUE(store_->Pin(Pinned(L"Dropped.lnk", L"dropped.exe")));
  }
  // The locked-out store wrote nothing.
  EXPECT_EQ(DataFileText(L"UserPinData.dat"), kList);
  // Readable again: the next fill reads the user's list and keeps the pin.
  store_->FillPinnedList(list, 1000, true);
  EXPECT_TRUE(store_->Loaded());
  EXPECT_FALSE(store_->Changed());
  EXPECT_EQ(list.rows, (Names_{L"Alpha", L"Beta", L"Gamma", L"Uninstall Programs", L"Dropped"}));
  Names_ expected = listed_;
  expected.push_back(L"Dropped.lnk");
  EXPECT_EQ(SavedLines(), expected);
}

TEST_F(PinnedStore, AnUnreadablePathIsNotTakenForAMissingFile) {
  // Access denied: here a folder stands where the file is (Wine does not enforce file access
  // lists, the error is the same).
  Pinned(L"Alpha.lnk", L"alpha.exe");
  const std::wstring dataFile = dataFolder_ + L"UserPinData.dat";
  // A directory where the file should be makes the read fail with an error other than "not found".
  ASSERT_TRUE(CreateDirectoryW(dataFile.c_str(), nullptr));
  EXPECT_FALSE(store_->Reload());
  // Only a missing file brings the first-run list. A failed read leaves the store empty.
  EXPECT_EQ(store_->Count(), 0) << "no first-run list in place of the user's";
  // Save refuses, and the directory is left as it was.
  EXPECT_FALSE(store_->Save());
  EXPECT_TRUE(win::DirectoryExists(dataFile));
}

TEST_F(PinnedStoreWithList, ALoadedListSurvivesALaterUnreadableReload) {
  ASSERT_TRUE(store_->Reload());
  ASSERT_EQ(store_->Count(), 4);
  const std::wstring dataFile = dataFolder_ + L"UserPinData.dat";
  win::UniqueFile locked(CreateFileW(dataFile.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                     0, nullptr));
  ASSERT_TRUE(locked);
  // A reload that fails after a good load keeps the entries in memory and Loaded.
  EXPECT_FALSE(store_->Reload());
  EXPECT_EQ(store_->Count(), 4) << "what is in memory is kept";
  EXPECT_TRUE(store_->Loaded());
  // The lock is released before the file is read back, to show nothing was written while it was
  // held.
  locked.Reset();
  EXPECT_EQ(SavedLines(), listed_);
}

TEST_F(PinnedStore, BinaryGarbageKeepsTheValidLines) {
  Pinned(L"Alpha.lnk", L"alpha.exe");
  Pinned(L"Beta.lnk", L"beta.exe");
  std::string garbage;
  // 5000 generated bytes that cannot form a valid name.
  for (int i = 0; i < 5000; ++i) garbage += char((i * 7919) % 256);
  // The line with an embedded NUL is dropped, the other valid lines survive, and bare "\n" endings
  // are accepted.
  WriteDataFile(garbage + "\r\nAlpha.lnk\r\n" + std::string("Be\0ta.lnk\r\n", 11) + garbage +
                "\nBeta.lnk\n");
  store_->Reload();
  EXPECT_EQ(Names(), (Names_{L"Alpha", L"Beta"}));
  EXPECT_EQ(SavedLines(), (Names_{L"Alpha.lnk", L"Beta.lnk"}));
  // An oversized file still gives the entries at its head.
  WriteDataFile("Beta.lnk\r\n" + std::string(20u << 20, 'x') + "\r\nAlpha.lnk\r\n");
  store_->Reload();
  EXPECT_EQ(Names(), (Names_{L"Beta"}));
}

TEST_F(PinnedStore, NamesOutsideTheCodePageSurviveASaveAndReload) {
  Pinned(L"\u0416\u4e2d.lnk", L"wide.exe");
  Pinned(L"Plain.lnk", L"plain.exe");
  WriteDataFile("Plain.lnk\r\n");
  store_->Reload();
  // Pinning a name outside the code page saves the file in a form that can hold it.
  ASSERT_TRUE(store_->Pin(pinned_ + L"\u0416\u4e2d.lnk"));
  // A second store on the same paths reads the saved file back with the name intact.
  TUserPinedManage again(settings_, store_->Paths());
  again.Reload();
  ASSERT_EQ(again.Count(), 2);
  EXPECT_EQ(again.Items(1)->DisplayName, L"\u0416\u4e2d");
}

TEST_F(PinnedStore, FillPinnedListStopsAtTheLimitAndTheHeight) {
  std::string lines;
  for (int i = 0; i < 12; ++i) {
    const std::wstring name = L"P" + std::to_wstring(10 + i);
    Pinned(name + L".lnk", name + L".exe");
    lines += text::WideToUtf8(name) + ".lnk\r\n";
  }
  WriteDataFile(lines);
  RecordingList list;
  struct Case {
    int recent, iconSize, maxHeight;
    size_t rows;
    int height;
  } cases[] = {
      {10, 1, 300, 8, 324},    // 8 x 40 + 8 >= 300
      {10, 1, 1000, 10, 404},  // recentprogramNumber limits
      {10, 2, 1000, 10, 204},  // small rows: 20 high
      {20, 1, 1000, 12, 484},  // every entry
      {10, 1, 10, 1, 44},      // the first row always comes
  };
  for (const Case& c : cases) {
    SetMain(L"recentprogramNumber", std::to_wstring(c.recent));
    SetMain(L"IconSize", std::to_wstring(c.iconSize));
    // IconSize is read into settings_ again so the new row height applies.
    ini::GetIconSize(settings_);
    // Forces the next fill; without it FillPinnedList would do nothing, as the end of the test
    // shows.
    store_->SetChanged();
    EXPECT_EQ(store_->FillPinnedList(list, c.maxHeight, true), c.height) << c.maxHeight;
    EXPECT_EQ(list.rows.size(), c.rows) << c.maxHeight;
    EXPECT_EQ(list.height, c.height);
    EXPECT_EQ(list.rows.front(), L"P10");
  }
  // Nothing changed since: nothing is done.
  list.rows.clear();
  // With nothing changed the fill adds no rows and returns 0.
  EXPECT_EQ(store_->FillPinnedList(list, 1000, true), 0);
  EXPECT_TRUE(list.rows.empty());
}

TEST_F(PinnedStore, UnpinExchangeAndDeleteKeepTheFileInStep) {
  Pinned(L"A.lnk", L"a.exe");
  Pinned(L"B.lnk", L"b.exe", L"--flag");
  Pinned(L"C.lnk", L"c.exe");
  WriteDataFile("A.lnk\r\nB.lnk\r\nC.lnk\r\nUninstall Programs.uninstallerdat\r\n");
  RecordingList list;
  store_->FillPinnedList(list, 1000, true);
  // The special entry is sent with image -1.
  EXPECT_EQ(list.images.back(), -1);  // the special entry draws its own pictures
  ASSERT_FALSE(store_->Changed());
  // Exchange saves at once, so Changed stays clear while the file already shows the new order.
  store_->Exchange(store_->Items(0), store_->Items(2));
  EXPECT_FALSE(store_->Changed());
  EXPECT_EQ(SavedLines(), (Names_{L"C.lnk", L"B.lnk", L"A.lnk",
                                  L"Uninstall Programs.uninstallerdat"}));
  // The watcher unpins a deleted shortcut by its path, whatever its arguments were.
  ASSERT_TRUE(TUserPinedManage::DeleteLinkFile(L"", pinned_ + L"B.lnk"));
  EXPECT_FALSE(win::FileExists(pinned_ + L"B.lnk"));
  // The link path is matched without regard to case, and the entry goes whatever its arguments
  // were.
  store_->UnpinByLink(pinned_ + L"b.LNK");
  EXPECT_TRUE(store_->Changed());
  EXPECT_EQ(SavedLines(), (Names_{L"C.lnk", L"A.lnk", L"Uninstall Programs.uninstallerdat"}));
  // UnpinEntry hands the removed entry to the caller and saves the list without it.
  std::unique_ptr<TUserPinedInfo> removed = store_->UnpinEntry(store_->Items(2));
  ASSERT_NE(removed, nullptr);
  EXPECT_EQ(removed->Kind, kPinnedUninstaller);
  // An entry no longer in the store gives nullptr.
  EXPECT_EQ(store_->UnpinEntry(removed.get()), nullptr);  // no longer in the store
  EXPECT_EQ(SavedLines(), (Names_{L"C.lnk", L"A.lnk"}));
  // Out-of-range indexes, past the end or negative, give nullptr.
  EXPECT_EQ(store_->Items(2), nullptr);
  EXPECT_EQ(store_->Items(-1), nullptr);
}

TEST_F(PinnedStore, SpecialEntryStartsTheInstalledUninstaller) {
  const std::wstring install = root_ + L"Purgel\\";
  win::ForceDirectories(install);
  ASSERT_TRUE(CopyFileW(testing::ChildExePath().c_str(), (install + L"Purgel_SkipUac.exe").c_str(),
                        FALSE));
  const std::wstring key =
      L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ZorvikUninstall";
  // OpenSpecialEntry looks for the uninstaller under this key's InstallLocation.
  ASSERT_TRUE(win::RegKey::Create(HKEY_LOCAL_MACHINE, key).WriteString(L"InstallLocation", install));
  const std::wstring marker = root_ + L"marker.txt";
  // The copied child test program writes to the file named in this variable, which lets the test
  // see that it ran and what it was given.
  SetEnvironmentVariableW(L"MENUVO_CHILD_MARKER", marker.c_str());
  store_->OpenSpecialEntry();
  EXPECT_TRUE(testing::WaitForFile(marker));
  EXPECT_NE(testing::ReadBytes(marker).find("Purgel_SkipUac.exe"), std::string::npos);
  // Without an installed uninstaller its downloader is started, told what to fetch.
  win::DeleteRegTree(HKEY_LOCAL_MACHINE, key);
  DeleteFileW(marker.c_str());
  win::ForceDirectories(root_ + L"dist");
  ASSERT_TRUE(CopyFileW(testing::ChildExePath().c_str(),
                        (root_ + L"dist\\ZorvikDownloader.exe").c_str(), FALSE));
  store_->OpenSpecialEntry();
  ASSERT_TRUE(testing::WaitForFile(marker));
  const std::string commandLine = testing::ReadBytes(marker);
  EXPECT_NE(commandLine.find("\"/Config="), std::string::npos) << commandLine;
  EXPECT_NE(commandLine.find("/show /lang=English.lng /product=Dazidava \""), std::string::npos)
      << commandLine;
  // Clears the variable so later child runs write no marker.
  SetEnvironmentVariableW(L"MENUVO_CHILD_MARKER", nullptr);
}

}  // namespace
}  // namespace menuvo::catalogue
