/*
 * Exercises TStartMenuManage against real folders on disk under the fixture's root_, using
 * shortcuts made by the fixture's Shortcut and Program helpers. Each test builds a user Programs
 * tree and a common one, then calls BuildTopLevel (or the split ReadTopLevel, AdoptTopLevel and
 * ShowTopLevel). It then checks the merged, sorted names given to the add callback, the
 * Shortcuts() and Folders() lists, and OpenFolder on a lowercased folder path. Other tests check
 * when a built top level stops being current, which file names stand as captions, and that
 * captions equal shell::GetDisplayName. The last test reads the system's own Start Menu folders.
 */
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <thread>

#include "catalogue_fixture.h"
#include "common/shell/app_frame.h"
#include "common/shell/shell_info.h"
#include "common/text/text.h"
#include "common/win/files.h"
#include "startmenu/catalogue/entry_captions.h"
#include "startmenu/catalogue/start_menu_catalogue.h"
#include "test_support.h"

namespace menuvo::catalogue {
namespace {

using Names = std::vector<std::wstring>;

// Gives every test an empty user Programs folder and an empty common one under root_, and a
// catalogue over them; tests add their shortcuts before the first Build.
class StartMenu : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    user_ = root_ + L"User\\Start Menu\\Programs";
    common_ = root_ + L"Common\\Start Menu\\Programs";
    win::ForceDirectories(user_);
    win::ForceDirectories(common_);
    // Each Programs folder is passed together with its parent Start Menu folder, since
    // ExtractFileDir drops the last path element.
    catalogue_ = std::make_unique<TStartMenuManage>(StartMenuFolders{
        user_, win::ExtractFileDir(user_), common_, win::ExtractFileDir(common_)});
  }
  // Builds the top level; returns what the add callback received, in order.
  Names Build() {
    Names added;
    // Counting the begin and end callbacks lets every build check that each fires exactly once.
    int begins = 0, ends = 0;
    catalogue_->BuildTopLevel([&] { ++begins; }, [&] { ++ends; },
                              [&](TShellItem& item) { added.push_back(item.DisplayName); });
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(ends, 1);
    return added;
  }
  // Keeps list order, so comparing these names also checks sorting.
  static Names NamesOf(const ShellItemList& items) {
    Names names;
    for (const auto& item : items) names.push_back(item->DisplayName);
    return names;
  }
  void Hide(const std::wstring& path, DWORD attributes) {
    // Stops the test at once if the flags cannot be set, because later expectations depend on the
    // hidden, system or read-only flag being in place.
    ASSERT_TRUE(SetFileAttributesW(path.c_str(), attributes));
  }

  std::wstring user_, common_;
  std::unique_ptr<TStartMenuManage> catalogue_;
};

TEST_F(StartMenu, TopLevelMergesBothFoldersUserFirst) {
  // Editor exists in both folders, with different case and different targets; only one Editor is
  // expected, and its Path is the user's.
  Shortcut(L"User\\Start Menu\\Programs\\Editor.lnk", Program(L"editor.exe"));
  Shortcut(L"Common\\Start Menu\\Programs\\editor.lnk", Program(L"other-editor.exe"));
  Shortcut(L"Common\\Start Menu\\Programs\\Browser.lnk", Program(L"browser.exe"));
  Shortcut(L"User\\Start Menu\\Programs\\Games\\Chess.lnk", Program(L"chess.exe"));
  Shortcut(L"Common\\Start Menu\\Programs\\Games\\Solitaire.lnk", Program(L"sol.exe"));
  Shortcut(L"Common\\Start Menu\\Programs\\Accessories\\Calc.lnk", Program(L"calc.exe"));
  Shortcut(L"User\\Start Menu\\Programs\\Camera.lnk", Program(L"camera.exe"));
  // A folder whose name starts with a dot; it is not among the expected folders, Accessories and
  // Games.
  win::ForceDirectories(user_ + L"\\.hidden folder");
  // Loaded stays false until the first build.
  EXPECT_FALSE(catalogue_->Loaded);
  // Shortcuts first, then folders; each sorted; the modern-app tiles are not handed out.
  EXPECT_EQ(Build(), (Names{L"Browser", L"Editor", L"Accessories", L"Games"}));
  EXPECT_TRUE(catalogue_->Loaded);
  EXPECT_FALSE(catalogue_->IncludeFolders);
  // Camera is kept in Shortcuts() even though the add callback above never received it.
  EXPECT_EQ(NamesOf(catalogue_->Shortcuts()), (Names{L"Browser", L"Camera", L"Editor"}));
  const TShellItem& editor = *catalogue_->Shortcuts()[2];
  EXPECT_EQ(editor.Path, text::ToLower(user_) + L"\\Editor.lnk");  // the user's wins
  EXPECT_EQ(editor.FileName, L"Editor.lnk");
  EXPECT_EQ(editor.Kind, kShellItemFile);
  // A shortcut straight after a top-level build is expected to have an ImageIndex of -1 and a
  // nonzero creation time.
  EXPECT_EQ(editor.ImageIndex, -1);
  EXPECT_NE(editor.Created.dwLowDateTime | editor.Created.dwHighDateTime, 0u);
  // Folders() is sorted too, so index 1 is Games, after Accessories.
  const TShellItem& games = *catalogue_->Folders()[1];
  EXPECT_EQ(games.Kind, kShellItemFolder);
  EXPECT_EQ(games.Path, text::ToLower(user_) + L"\\Games");
  // Opening the folder lists both Games folders merged.
  const ShellItemList opened = catalogue_->OpenFolder(games.Path);
  EXPECT_EQ(NamesOf(opened), (Names{L"Chess", L"Solitaire"}));
  // Entries from OpenFolder carry a zero creation time, unlike top-level shortcuts.
  for (const auto& item : opened) EXPECT_EQ(item->Created.dwLowDateTime | item->Created.dwHighDateTime, 0u);
  // Accessories exists only in the common folder and still opens by its lowercased path.
  EXPECT_EQ(NamesOf(catalogue_->OpenFolder(catalogue_->Folders()[0]->Path)), (Names{L"Calc"}));
}

TEST_F(StartMenu, HiddenSystemFilesAndInternetShortcuts) {
  // The top level gets a hidden system desktop.ini, an Internet shortcut and a hidden .lnk. Tools
  // gets the same kinds plus a text file and an empty subfolder, so both filtering rules are
  // tried.
  const std::wstring desktopIni = user_ + L"\\desktop.ini";
  testing::WriteBytes(desktopIni, "[.ShellClassInfo]\r\n");
  Hide(desktopIni, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
  testing::WriteBytes(user_ + L"\\Site.url", "[InternetShortcut]\r\nURL=http://x/\r\n");
  const std::wstring hiddenLink = Shortcut(L"User\\Start Menu\\Programs\\Quiet.lnk", Program(L"quiet.exe"));
  Hide(hiddenLink, FILE_ATTRIBUTE_HIDDEN);
  const std::wstring tools = user_ + L"\\Tools\\";
  testing::WriteBytes(tools + L"desktop.ini", "[.ShellClassInfo]\r\n");
  Hide(tools + L"desktop.ini", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
  testing::WriteBytes(tools + L"Help.url", "[InternetShortcut]\r\nURL=http://x/\r\n");
  testing::WriteBytes(tools + L"Readme.txt", "x");
  Shortcut(L"User\\Start Menu\\Programs\\Tools\\Secret.lnk", Program(L"secret.exe"));
  Hide(tools + L"Secret.lnk", FILE_ATTRIBUTE_HIDDEN);
  win::ForceDirectories(tools + L"More");
  Build();
  // At the top only shortcuts count (hidden ones too); desktop.ini and .url do not.
  ASSERT_EQ(catalogue_->Shortcuts().size(), 1u);
  EXPECT_EQ(catalogue_->Shortcuts()[0]->FileName, L"Quiet.lnk");
  // In a subfolder any visible file counts, folders too; hidden and system ones do not.
  Names files;
  // tools ends with a backslash. The names are sorted here, so only membership is compared, not
  // the catalogue's order.
  for (const auto& item : catalogue_->OpenFolder(text::ToLower(tools))) files.push_back(item->FileName);
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (Names{L"Help.url", L"More", L"Readme.txt"}));
}

TEST_F(StartMenu, SortIgnoresCaseAndMissingFoldersGiveNothing) {
  for (const wchar_t* name : {L"beta", L"Alpha", L"alpha2", L"Beta2", L"_under"})
    Shortcut(std::wstring(L"User\\Start Menu\\Programs\\") + name + L".lnk", Program(L"x.exe"));
  // The expected order puts _under first and interleaves Alpha, alpha2, beta and Beta2 as if
  // letter case were equal.
  EXPECT_EQ(Build(), (Names{L"_under", L"Alpha", L"alpha2", L"beta", L"Beta2"}));
  // None of these four folders exist; building and opening must give nothing without failing, and
  // null begin and end callbacks are accepted.
  TStartMenuManage nowhere(StartMenuFolders{root_ + L"none1", root_ + L"none2", root_ + L"none3",
                                            root_ + L"none4"});
  Names added;
  nowhere.BuildTopLevel(nullptr, nullptr, [&](TShellItem& item) { added.push_back(item.DisplayName); });
  EXPECT_TRUE(added.empty());
  EXPECT_TRUE(nowhere.OpenFolder(root_ + L"none1\\x").empty());
}

// Captions come from file names where the shell would say the same, so every caption must
// equal the shell's own, localised names included.
TEST_F(StartMenu, CaptionsAreTheShellsOwn) {
  Shortcut(L"User\\Start Menu\\Programs\\Editor.lnk", Program(L"editor.exe"));
  Shortcut(L"User\\Start Menu\\Programs\\Viewer.lnk", Program(L"viewer.exe"));
  // Renaming to an upper-case .LNK extension checks that the extension is recognised in any case.
  ASSERT_TRUE(MoveFileW((user_ + L"\\Viewer.lnk").c_str(), (user_ + L"\\Viewer.LNK").c_str()));
  // A name starting with a Greek capital letter checks non-ASCII names.
  Shortcut(L"User\\Start Menu\\Programs\\\u03a9mega Suite.lnk", Program(L"omega.exe"));
  // The folder names one of its shortcuts in its desktop.ini.
  const std::wstring folderIni = user_ + L"\\desktop.ini";
  testing::WriteBytes(folderIni, "[LocalizedFileNames]\r\nEditor.lnk=Localised Editor\r\n");
  Hide(folderIni, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
  win::ForceDirectories(user_ + L"\\Plain Folder");
  // A folder with a localised name: read-only, with a desktop.ini that names it.
  const std::wstring local = user_ + L"\\Local";
  testing::WriteBytes(local + L"\\desktop.ini",
                      "[.ShellClassInfo]\r\nLocalizedResourceName=Localised Folder\r\n");
  Hide(local + L"\\desktop.ini", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
  // The shell honours a folder's desktop.ini only when the folder is read-only or system, so this
  // flag is what makes Local localised.
  Hide(local, FILE_ATTRIBUTE_READONLY);
  testing::WriteBytes(local + L"\\Readme.txt", "x");
  testing::WriteBytes(local + L"\\Site.url", "[InternetShortcut]\r\nURL=http://x/\r\n");
  Shortcut(L"User\\Start Menu\\Programs\\Local\\Inner.lnk", Program(L"inner.exe"));
  win::ForceDirectories(local + L"\\Sub");

  Build();
  std::vector<const TShellItem*> all;
  for (const auto& item : catalogue_->Shortcuts()) all.push_back(item.get());
  for (const auto& item : catalogue_->Folders()) all.push_back(item.get());
  const ShellItemList inner = catalogue_->OpenFolder(text::ToLower(local));
  for (const auto& item : inner) all.push_back(item.get());
  // Nine entries: Editor, Viewer and the Omega shortcut; the Plain Folder and Local folders; and
  // inside Local the text file, the .url, Inner and Sub. Each desktop.ini is hidden and system and
  // so is not counted.
  ASSERT_EQ(all.size(), 9u);
  for (const TShellItem* item : all)
    EXPECT_EQ(item->DisplayName, shell::GetDisplayName(item->Path)) << text::WideToUtf8(item->Path);
  // Prints the two localised captions to the test log for a reader; nothing is asserted on them.
  std::printf("the shell's captions of the localised entries here: \"%s\", \"%s\"\n",
              text::WideToUtf8(shell::GetDisplayName(user_ + L"\\Editor.lnk")).c_str(),
              text::WideToUtf8(shell::GetDisplayName(local)).c_str());
  // Clears the read-only flag set on Local above.
  Hide(local, FILE_ATTRIBUTE_NORMAL);
}

TEST_F(StartMenu, AReadOnAnotherThreadShowsWhatABuildShowsUntilAFolderChanges) {
  Shortcut(L"User\\Start Menu\\Programs\\Editor.lnk", Program(L"editor.exe"));
  Shortcut(L"Common\\Start Menu\\Programs\\editor.lnk", Program(L"other-editor.exe"));
  Shortcut(L"Common\\Start Menu\\Programs\\Browser.lnk", Program(L"browser.exe"));
  Shortcut(L"Common\\Start Menu\\Programs\\Games\\Chess.lnk", Program(L"chess.exe"));
  const Names built = Build();
  // Build gave Browser, Editor and Games.
  ASSERT_EQ(built.size(), 3u);

  // This second catalogue has built nothing itself, so everything it shows comes from the adopted
  // read.
  TStartMenuManage other(catalogue_->Paths());
  TopLevelRead read;
  // join() completes the read before the stamps it carries are checked.
  std::thread([&] { read = TStartMenuManage::ReadTopLevel(other.Paths()); }).join();
  EXPECT_TRUE(other.StampsCurrent(read.stamps));
  other.AdoptTopLevel(std::move(read));
  EXPECT_TRUE(other.TopLevelCurrent());
  Names shown;
  other.ShowTopLevel(nullptr, nullptr, [&](TShellItem& item) { shown.push_back(item.DisplayName); });
  EXPECT_EQ(shown, built);

  // A read made before a change no longer stands after it.
  TopLevelRead before = TStartMenuManage::ReadTopLevel(other.Paths());
  // Adding Mail.lnk to the user Programs folder makes the stamps taken just before it stale, and
  // the adopted top level with them.
  Shortcut(L"User\\Start Menu\\Programs\\Mail.lnk", Program(L"mail.exe"));
  EXPECT_FALSE(other.StampsCurrent(before.stamps));
  EXPECT_FALSE(other.TopLevelCurrent());
}

TEST_F(StartMenu, TheTopLevelStandsUntilAProgramsFolderChanges) {
  Shortcut(L"User\\Start Menu\\Programs\\Editor.lnk", Program(L"editor.exe"));
  // Before any build the top level is not current.
  EXPECT_FALSE(catalogue_->TopLevelCurrent());
  Build();
  EXPECT_TRUE(catalogue_->TopLevelCurrent());
  // A change inside a folder of the top level leaves the top level as it is.
  Shortcut(L"User\\Start Menu\\Programs\\Games\\Chess.lnk", Program(L"chess.exe"));
  // Rebuilding once Games exists, so that Go.lnk is a change inside an existing top-level folder.
  Build();
  Shortcut(L"User\\Start Menu\\Programs\\Games\\Go.lnk", Program(L"go.exe"));
  EXPECT_TRUE(catalogue_->TopLevelCurrent());
  // An entry made, renamed or removed in either programs folder, or a notification, does not.
  auto changedBy = [&](const std::function<void()>& change) {
    Build();
    EXPECT_TRUE(catalogue_->TopLevelCurrent());
    change();
    return !catalogue_->TopLevelCurrent();
  };
  EXPECT_TRUE(changedBy([&] { Shortcut(L"Common\\Start Menu\\Programs\\Shared.lnk", Program(L"s.exe")); }));
  EXPECT_TRUE(changedBy([&] {
    // The rename leaves Writer.lnk, which the delete below relies on.
    MoveFileW((user_ + L"\\Editor.lnk").c_str(), (user_ + L"\\Writer.lnk").c_str());
  }));
  EXPECT_TRUE(changedBy([&] { win::ForceDirectories(user_ + L"\\Office"); }));
  EXPECT_TRUE(changedBy([&] { DeleteFileW((user_ + L"\\Writer.lnk").c_str()); }));
  // Clearing Loaded alone is enough to make the top level stale.
  EXPECT_TRUE(changedBy([&] { catalogue_->Loaded = false; }));
}

TEST(EntryCaptions, FileNamesGiveCaptionsWhereTheShellSaysTheSame) {
  constexpr DWORD kFile = FILE_ATTRIBUTE_ARCHIVE, kFolder = FILE_ATTRIBUTE_DIRECTORY;
  // A file name gives the caption only when it ends in .lnk in any case, has text before that
  // extension, and is not localised; only the last extension is cut, so Two.dots.lnk gives
  // Two.dots. A folder keeps its whole name unless it is read-only, system or localised, while a
  // read-only file is unaffected. Every other row, including the empty name, must return false.
  struct Case {
    const wchar_t* name;
    DWORD attributes;
    bool localized;
    const wchar_t* caption;  // null: the shell is asked
  } cases[] = {
      {L"Editor.lnk", kFile, false, L"Editor"},
      {L"Editor.LNK", kFile, false, L"Editor"},
      {L"Two.dots.lnk", kFile, false, L"Two.dots"},
      {L"Editor.lnk", kFile | FILE_ATTRIBUTE_READONLY, false, L"Editor"},
      {L"Editor.lnk", kFile, true, nullptr},      // named in the folder's desktop.ini
      {L".lnk", kFile, false, nullptr},
      {L"Site.url", kFile, false, nullptr},       // the type decides whether it shows
      {L"Readme.txt", kFile, false, nullptr},
      {L"Games", kFolder, false, L"Games"},
      {L"Games.lnk", kFolder, false, L"Games.lnk"},  // a folder keeps its whole name
      {L" Spaced ", kFolder, false, L" Spaced "},
      {L"Accessories", kFolder | FILE_ATTRIBUTE_READONLY, false, nullptr},
      {L"Startup", kFolder | FILE_ATTRIBUTE_SYSTEM, false, nullptr},
      {L"Games", kFolder, true, nullptr},
      {L"", kFile, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(text::WideToUtf8(c.name));
    const bool fromName = FileNameGivesCaption(c.name, c.attributes, c.localized);
    // A null caption means FileNameGivesCaption must return false, and CaptionFromFileName is then
    // not called.
    EXPECT_EQ(fromName, c.caption != nullptr);
    if (fromName) {
      EXPECT_EQ(CaptionFromFileName(c.name, c.attributes), c.caption);
    }
  }
}

TEST_F(StartMenu, TheSystemsOwnStartMenusAreRead) {
  const shell::TAppFrame frame;
  // Uses the system's real Start Menu folders from TAppFrame, adding a test folder of the same
  // name under both the user folder and the common folder.
  const std::wstring folder = frame.UserFolder(8) + L"\\Menuvo Catalogue Test";
  Shortcut(folder + L"\\Probe.lnk", Program(L"probe.exe"));
  Shortcut(frame.CommonFolder(2) + L"\\Menuvo Catalogue Test\\Shared Probe.lnk", Program(L"shared.exe"));
  TStartMenuManage system;
  // A catalogue built with no arguments uses the system folders, lowercased.
  EXPECT_EQ(system.Paths().userPrograms, text::ToLower(frame.UserFolder(8)));
  Names added;
  system.BuildTopLevel(nullptr, nullptr, [&](TShellItem& item) { added.push_back(item.DisplayName); });
  // The two same-named folders must merge into one top-level entry, which then opens to both
  // shortcuts.
  EXPECT_EQ(std::count(added.begin(), added.end(), L"Menuvo Catalogue Test"), 1);
  EXPECT_EQ(NamesOf(system.OpenFolder(text::ToLower(folder))), (Names{L"Probe", L"Shared Probe"}));
}

}  // namespace
}  // namespace menuvo::catalogue
