#include <windows.h>

#include <algorithm>

#include "catalogue_fixture.h"
#include "common/shell/app_frame.h"
#include "common/text/text.h"
#include "common/win/files.h"
#include "startmenu/catalogue/start_menu_catalogue.h"
#include "test_support.h"

namespace menuvo::catalogue {
namespace {

using Names = std::vector<std::wstring>;

class StartMenu : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    user_ = root_ + L"User\\Start Menu\\Programs";
    common_ = root_ + L"Common\\Start Menu\\Programs";
    win::ForceDirectories(user_);
    win::ForceDirectories(common_);
    catalogue_ = std::make_unique<TStartMenuManage>(StartMenuFolders{
        user_, win::ExtractFileDir(user_), common_, win::ExtractFileDir(common_)});
  }
  // Builds the top level; returns what the add callback received, in order.
  Names Build() {
    Names added;
    int begins = 0, ends = 0;
    catalogue_->BuildTopLevel([&] { ++begins; }, [&] { ++ends; },
                              [&](TShellItem& item) { added.push_back(item.DisplayName); });
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(ends, 1);
    return added;
  }
  static Names NamesOf(const ShellItemList& items) {
    Names names;
    for (const auto& item : items) names.push_back(item->DisplayName);
    return names;
  }
  void Hide(const std::wstring& path, DWORD attributes) {
    ASSERT_TRUE(SetFileAttributesW(path.c_str(), attributes));
  }

  std::wstring user_, common_;
  std::unique_ptr<TStartMenuManage> catalogue_;
};

TEST_F(StartMenu, TopLevelMergesBothFoldersUserFirst) {
  Shortcut(L"User\\Start Menu\\Programs\\Editor.lnk", Program(L"editor.exe"));
  Shortcut(L"Common\\Start Menu\\Programs\\editor.lnk", Program(L"other-editor.exe"));
  Shortcut(L"Common\\Start Menu\\Programs\\Browser.lnk", Program(L"browser.exe"));
  Shortcut(L"User\\Start Menu\\Programs\\Games\\Chess.lnk", Program(L"chess.exe"));
  Shortcut(L"Common\\Start Menu\\Programs\\Games\\Solitaire.lnk", Program(L"sol.exe"));
  Shortcut(L"Common\\Start Menu\\Programs\\Accessories\\Calc.lnk", Program(L"calc.exe"));
  Shortcut(L"User\\Start Menu\\Programs\\Camera.lnk", Program(L"camera.exe"));
  win::ForceDirectories(user_ + L"\\.hidden folder");
  EXPECT_FALSE(catalogue_->Loaded);
  // Shortcuts first, then folders; each sorted; the modern-app tiles are not handed out.
  EXPECT_EQ(Build(), (Names{L"Browser", L"Editor", L"Accessories", L"Games"}));
  EXPECT_TRUE(catalogue_->Loaded);
  EXPECT_FALSE(catalogue_->IncludeFolders);
  EXPECT_EQ(NamesOf(catalogue_->Shortcuts()), (Names{L"Browser", L"Camera", L"Editor"}));
  const TShellItem& editor = *catalogue_->Shortcuts()[2];
  EXPECT_EQ(editor.Path, text::ToLower(user_) + L"\\Editor.lnk");  // the user's wins
  EXPECT_EQ(editor.FileName, L"Editor.lnk");
  EXPECT_EQ(editor.Kind, kShellItemFile);
  EXPECT_EQ(editor.ImageIndex, -1);
  EXPECT_NE(editor.Created.dwLowDateTime | editor.Created.dwHighDateTime, 0u);
  const TShellItem& games = *catalogue_->Folders()[1];
  EXPECT_EQ(games.Kind, kShellItemFolder);
  EXPECT_EQ(games.Path, text::ToLower(user_) + L"\\Games");
  // Opening the folder lists both Games folders merged.
  const ShellItemList opened = catalogue_->OpenFolder(games.Path);
  EXPECT_EQ(NamesOf(opened), (Names{L"Chess", L"Solitaire"}));
  for (const auto& item : opened) EXPECT_EQ(item->Created.dwLowDateTime | item->Created.dwHighDateTime, 0u);
  EXPECT_EQ(NamesOf(catalogue_->OpenFolder(catalogue_->Folders()[0]->Path)), (Names{L"Calc"}));
}

TEST_F(StartMenu, HiddenSystemFilesAndInternetShortcuts) {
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
  for (const auto& item : catalogue_->OpenFolder(text::ToLower(tools))) files.push_back(item->FileName);
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (Names{L"Help.url", L"More", L"Readme.txt"}));
}

TEST_F(StartMenu, SortIgnoresCaseAndMissingFoldersGiveNothing) {
  for (const wchar_t* name : {L"beta", L"Alpha", L"alpha2", L"Beta2", L"_under"})
    Shortcut(std::wstring(L"User\\Start Menu\\Programs\\") + name + L".lnk", Program(L"x.exe"));
  EXPECT_EQ(Build(), (Names{L"_under", L"Alpha", L"alpha2", L"beta", L"Beta2"}));
  TStartMenuManage nowhere(StartMenuFolders{root_ + L"none1", root_ + L"none2", root_ + L"none3",
                                            root_ + L"none4"});
  Names added;
  nowhere.BuildTopLevel(nullptr, nullptr, [&](TShellItem& item) { added.push_back(item.DisplayName); });
  EXPECT_TRUE(added.empty());
  EXPECT_TRUE(nowhere.OpenFolder(root_ + L"none1\\x").empty());
}

TEST_F(StartMenu, TheSystemsOwnStartMenusAreRead) {
  const shell::TAppFrame frame;
  const std::wstring folder = frame.UserFolder(8) + L"\\Menuvo Catalogue Test";
  Shortcut(folder + L"\\Probe.lnk", Program(L"probe.exe"));
  Shortcut(frame.CommonFolder(2) + L"\\Menuvo Catalogue Test\\Shared Probe.lnk", Program(L"shared.exe"));
  TStartMenuManage system;
  EXPECT_EQ(system.Paths().userPrograms, text::ToLower(frame.UserFolder(8)));
  Names added;
  system.BuildTopLevel(nullptr, nullptr, [&](TShellItem& item) { added.push_back(item.DisplayName); });
  EXPECT_EQ(std::count(added.begin(), added.end(), L"Menuvo Catalogue Test"), 1);
  EXPECT_EQ(NamesOf(system.OpenFolder(text::ToLower(folder))), (Names{L"Probe", L"Shared Probe"}));
}

}  // namespace
}  // namespace menuvo::catalogue
