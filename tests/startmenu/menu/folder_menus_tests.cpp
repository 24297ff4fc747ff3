// The folder menus over real folders and real shortcuts: contents read only when a submenu
// opens, hidden entries left out, a vanished folder, a large folder, and the recent items'
// filters.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/shell/shortcuts.h"
#include "common/win/com.h"
#include "startmenu/menu/folder_menus.h"
#include "ui/component.h"

namespace menuvo::menu {
namespace {

namespace fs = std::filesystem;

class FolderMenus : public ::testing::Test {
 protected:
  void SetUp() override {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    root_ = fs::path(temp) / (L"folder_menus_" + std::to_wstring(GetCurrentProcessId()));
    fs::remove_all(root_);
    fs::create_directories(root_);
    handlers_ = std::make_shared<FolderMenuOptions>();
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  std::wstring Make(const std::wstring& relative, bool folder = false) {
    const fs::path p = root_ / relative;
    if (folder) {
      fs::create_directories(p);
    } else {
      fs::create_directories(p.parent_path());
      std::ofstream(p) << "x";
    }
    return p.wstring();
  }
  static std::vector<std::wstring> Captions(const ui::MenuItem& item) {
    std::vector<std::wstring> out;
    for (const ui::MenuItem* child : item.Items())
      if (child->Visible()) out.push_back(child->Caption());
    return out;
  }

  fs::path root_;
  std::shared_ptr<FolderMenuOptions> handlers_;
  ui::MenuItem menu_{nullptr};
};

TEST_F(FolderMenus, SubfoldersComeFirstAndAreReadOnlyWhenTheyOpen) {
  Make(L"b.txt");
  Make(L"Alpha", true);
  Make(L"a.txt");
  const std::wstring hidden = Make(L"secret.txt");
  SetFileAttributesW(hidden.c_str(), FILE_ATTRIBUTE_HIDDEN);
  Make(L"Alpha\\inner.txt");
  std::vector<std::wstring> opened;
  handlers_->open = [&](const std::wstring& path) { opened.push_back(path); };

  BuildFolderMenu(root_.wstring(), menu_, handlers_);
  ASSERT_EQ(menu_.Count(), 3);
  EXPECT_EQ(menu_.Items()[0]->Caption(), L"Alpha");
  EXPECT_EQ(menu_.Items()[0]->Hint(), (root_ / L"Alpha").wstring() + L"\\");
  std::vector<std::wstring> files = {menu_.Items()[1]->Caption(), menu_.Items()[2]->Caption()};
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::wstring>{L"a.txt", L"b.txt"}));

  // Before it opens, the subfolder holds only its placeholder: a file made now still shows.
  ui::MenuItem& alpha = *menu_.Items()[0];
  ASSERT_EQ(alpha.Count(), 1);
  EXPECT_EQ(alpha.Items()[0]->Tag(), kPlaceholderTag);
  EXPECT_FALSE(alpha.Items()[0]->Enabled());
  Make(L"Alpha\\later.txt");
  ASSERT_TRUE(alpha.OnBeforeOpen);
  alpha.OnBeforeOpen(alpha);
  std::vector<std::wstring> inside = Captions(alpha);
  std::sort(inside.begin(), inside.end());
  EXPECT_EQ(inside, (std::vector<std::wstring>{L"inner.txt", L"later.txt"}));
  // Opening it again does not read it twice.
  Make(L"Alpha\\third.txt");
  alpha.OnBeforeOpen(alpha);
  EXPECT_EQ(Captions(alpha).size(), 2u);

  menu_.Items()[1]->OnClick(*menu_.Items()[1]);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], (root_ / menu_.Items()[1]->Caption()).wstring());
}

TEST_F(FolderMenus, AFolderThatVanishedKeepsItsEmptyMarkerAndAMissingFolderGivesOne) {
  const std::wstring gone = Make(L"Gone", true);
  BuildFolderMenu(root_.wstring(), menu_, handlers_);
  ASSERT_EQ(menu_.Count(), 1);
  fs::remove_all(gone);
  ui::MenuItem& item = *menu_.Items()[0];
  item.OnBeforeOpen(item);
  EXPECT_EQ(Captions(item), (std::vector<std::wstring>{L"(Empty)"}));

  ui::MenuItem other(nullptr);
  BuildFolderMenu((root_ / L"missing").wstring(), other, handlers_);
  AddEmptyMarker(other, handlers_);
  EXPECT_EQ(Captions(other), (std::vector<std::wstring>{L"(Empty)"}));
  EXPECT_FALSE(other.Items()[0]->Enabled());
}

TEST_F(FolderMenus, FiveHundredEntriesAreAllListed) {
  for (int i = 0; i < 500; ++i) Make(L"many\\file" + std::to_wstring(i) + L".txt");
  int pumps = 0;
  handlers_->pumpMessages = [&] {
    ++pumps;
    return true;
  };
  BuildFolderMenu((root_ / L"many").wstring(), menu_, handlers_);
  EXPECT_EQ(menu_.Count(), 500);
  EXPECT_GT(pumps, 0);  // the window gets to repaint while a large folder is read
}

TEST_F(FolderMenus, ListedFoldersShowOnlyThoseThatExist) {
  const std::wstring a = Make(L"Docs", true);
  BuildFolderListMenu({a, (root_ / L"nope").wstring(), L""}, menu_, handlers_);
  EXPECT_EQ(Captions(menu_), (std::vector<std::wstring>{L"Docs"}));
}

TEST(RecentItems, FoldersArchivesAndEntriesPastTheLimitAreLeftOut) {
  const std::vector<RecentEntry> entries = {
      {L"report.docx.lnk", L"C:\\d\\report.docx", false},
      {L"Projects.lnk", L"C:\\d\\Projects", true},
      {L"backup.zip.lnk", L"C:\\d\\backup.ZIP", false},
      {L"old.rar.lnk", L"C:\\d\\old.Rar", false},
      {L"notes.txt.lnk", L"C:\\d\\notes.txt", false},
      {L"x.lnk", L"", false},
      {L"photo.png.lnk", L"C:\\d\\photo.png", false},
  };
  const auto chosen = ChooseRecentItems(entries, 3);
  ASSERT_EQ(chosen.size(), 3u);
  EXPECT_EQ(chosen[0].caption, L"report.docx");
  EXPECT_EQ(chosen[1].caption, L"notes.txt");
  EXPECT_EQ(chosen[2].caption, L"x");
  EXPECT_TRUE(ChooseRecentItems(entries, 0).empty());
}

TEST_F(FolderMenus, RecentItemsFromRealShortcuts) {
  win::ComScope com;
  const std::wstring recent = Make(L"Recent", true);
  const std::wstring doc = Make(L"data\\letter.txt");
  const std::wstring zip = Make(L"data\\pack.zip");
  const std::wstring folder = Make(L"data\\Folder", true);
  ASSERT_TRUE(shell::CreateShortcut(doc, L"", recent + L"\\letter.txt.lnk", L""));
  ASSERT_TRUE(shell::CreateShortcut(zip, L"", recent + L"\\pack.zip.lnk", L""));
  ASSERT_TRUE(shell::CreateShortcut(folder, L"", recent + L"\\Folder.lnk", L""));
  BuildRecentItemsMenu(recent, 10, menu_, handlers_);
  EXPECT_EQ(Captions(menu_), (std::vector<std::wstring>{L"letter.txt"}));
  ASSERT_EQ(menu_.Count(), 1);
  EXPECT_EQ(ItemPath(*menu_.Items()[0]), recent + L"\\letter.txt.lnk");
}

}  // namespace
}  // namespace menuvo::menu
