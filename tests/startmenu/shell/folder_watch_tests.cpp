// The hidden main window's folder watches on the real shell: shortcuts made with the shell in
// the user's Programs folder, announced with SHChangeNotify as Explorer does, reach the pinned
// store and the Start Menu catalogue through the registered notifications.
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <memory>

#include "common/shell/app_frame.h"
#include "common/shell/shortcuts.h"
#include "common/win/files.h"
#include "startmenu/shell/app_context.h"
#include "tests/startmenu/shell/scratch_folder.h"
#include "startmenu/shell/main_window.h"

namespace menuvo::startmenu {
namespace {

void Pump() {
  MSG msg;
  for (int round = 0; round < 5; ++round) {
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    Sleep(20);
  }
}

void Announce(LONG event, const std::wstring& path, const std::wstring& newPath = L"") {
  SHChangeNotify(event, SHCNF_PATHW | SHCNF_FLUSH, path.c_str(),
                 newPath.empty() ? nullptr : newPath.c_str());
  Pump();
}

class FolderWatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch_ = test::ScratchFolder(L"folder_watch");
    savedProfile_ = win::GetEnv(L"USERPROFILE");
    SetEnvironmentVariableW(L"USERPROFILE", (scratch_ + L"profile").c_str());
    target_ = scratch_ + L"tool.exe";
    HANDLE f = CreateFileW(target_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(f, INVALID_HANDLE_VALUE);
    CloseHandle(f);
    folders_ = catalogue::StartMenuFolders::Default();
    programs_ = win::IncludeTrailingBackslash(folders_.userPrograms);
    ASSERT_TRUE(win::DirectoryExists(programs_));
    app_.pinned = std::make_unique<catalogue::TUserPinedManage>(
        app_.settings, catalogue::PinnedPaths{programs_, scratch_ + L"UserPinData.dat",
                                              win::ExeFolder()});
    app_.startMenu = std::make_unique<catalogue::TStartMenuManage>(folders_);
    window_ = std::make_unique<MainWindow>(app_, 0);
    ASSERT_TRUE(window_->Handle());
  }
  void TearDown() override {
    window_.reset();
    for (const std::wstring& made : made_) {
      DeleteFileW(made.c_str());
      RemoveDirectoryW(made.c_str());
    }
    SetEnvironmentVariableW(L"USERPROFILE", savedProfile_.c_str());
  }
  std::wstring Shortcut(const std::wstring& relative) {
    const std::wstring path = programs_ + relative;
    win::ForceDirectories(win::ExtractFileDir(path));
    EXPECT_TRUE(shell::CreateShortcut(target_, L"", path, L"tool"));
    made_.push_back(path);
    return path;
  }
  bool Pinned(const std::wstring& link) {
    for (int i = 0; i < app_.pinned->Count(); ++i)
      if (_wcsicmp(app_.pinned->Items(i)->LinkPath.c_str(), link.c_str()) == 0) return true;
    return false;
  }

  AppContext app_;
  catalogue::StartMenuFolders folders_;
  std::wstring scratch_, savedProfile_, target_, programs_;
  std::vector<std::wstring> made_;
  std::unique_ptr<MainWindow> window_;
};

TEST_F(FolderWatchTest, ShortcutDirectlyInProgramsIsPinnedOneInASubfolderIsNot) {
  const std::wstring sub = Shortcut(L"Watch Sub\\Nested Tool.lnk");
  made_.push_back(programs_ + L"Watch Sub");
  Announce(SHCNE_CREATE, sub);
  EXPECT_FALSE(Pinned(sub));
  EXPECT_FALSE(app_.menuNeedsLayout);

  const std::wstring direct = Shortcut(L"Watch Tool.lnk");
  Announce(SHCNE_CREATE, direct);
  EXPECT_TRUE(Pinned(direct));
  EXPECT_TRUE(app_.menuNeedsLayout);
  EXPECT_TRUE(app_.pinned->Changed());
}

TEST_F(FolderWatchTest, RenamedShortcutStaysPinnedUnderItsNewPathAndADeletedOneGoes) {
  const std::wstring before = Shortcut(L"Watch Before.lnk");
  Announce(SHCNE_CREATE, before);
  ASSERT_TRUE(Pinned(before));
  const std::wstring after = programs_ + L"Watch After.lnk";
  ASSERT_TRUE(MoveFileW(before.c_str(), after.c_str()));
  made_.push_back(after);
  Announce(SHCNE_RENAMEITEM, before, after);
  EXPECT_FALSE(Pinned(before));
  EXPECT_TRUE(Pinned(after));

  app_.menuNeedsLayout = false;
  ASSERT_TRUE(DeleteFileW(after.c_str()));
  Announce(SHCNE_DELETE, after);
  EXPECT_FALSE(Pinned(after));
  EXPECT_TRUE(app_.menuNeedsLayout);
}

TEST_F(FolderWatchTest, FolderMadeInProgramsLeavesTheCatalogueAShortcutMarksItStale) {
  app_.startMenu->Loaded = true;
  const std::wstring folder = programs_ + L"Watch Folder";
  ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
  made_.push_back(folder);
  Announce(SHCNE_MKDIR, folder);
  EXPECT_TRUE(app_.startMenu->Loaded);

  Announce(SHCNE_CREATE, Shortcut(L"Watch Catalogue.lnk"));
  EXPECT_FALSE(app_.startMenu->Loaded);

  // The all-users Start Menu folder has its own watch.
  app_.startMenu->Loaded = true;
  const std::wstring common = win::IncludeTrailingBackslash(folders_.commonStartMenu) +
                              L"Watch Common.lnk";
  ASSERT_TRUE(shell::CreateShortcut(target_, L"", common, L"tool"));
  made_.push_back(common);
  Announce(SHCNE_CREATE, common);
  EXPECT_FALSE(app_.startMenu->Loaded);
}

}  // namespace
}  // namespace menuvo::startmenu
