// The stores are made before any window: a shortcut dropped on the Start button before the
// menu's first data load joins the user's pinned list instead of replacing it, and the usage
// store records nothing when the frequent list is switched off.
#include <windows.h>
#include <ole2.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "common/shell/shortcuts.h"
#include "common/text/text.h"
#include "common/win/files.h"
#include "startmenu/catalogue/pinned_file.h"
#include "startmenu/shell/app_stores.h"
#include "startmenu/shell/drop_pinning.h"
#include "tests/startmenu/shell/scratch_folder.h"

namespace menuvo::startmenu {
namespace {

void MakeFile(const std::wstring& path) {
  std::ofstream(text::WideToUtf8(path)) << "x";
}

std::vector<std::wstring> PinnedLines(const std::wstring& file) {
  std::ifstream in(text::WideToUtf8(file), std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return catalogue::ParsePinnedLines(bytes.str());
}

class StoresAtStartup : public ::testing::Test {
 protected:
  void SetUp() override {
    OleInitialize(nullptr);
    scratch_ = test::ScratchFolder(L"app_stores");
    savedProfile_ = win::GetEnv(L"USERPROFILE");
    SetEnvironmentVariableW(L"USERPROFILE", (scratch_ + L"profile").c_str());
    programs_ = scratch_ + L"Programs\\";
    win::ForceDirectories(programs_);
    dataFile_ = scratch_ + L"UserPinData.dat";
  }
  void TearDown() override {
    SetEnvironmentVariableW(L"USERPROFILE", savedProfile_.c_str());
    OleUninitialize();
  }
  // A program file and its shortcut in the pinned folder; the shortcut's file name.
  std::wstring PinnedShortcut(const std::wstring& name) {
    const std::wstring target = scratch_ + name + L".exe";
    MakeFile(target);
    EXPECT_TRUE(shell::CreateShortcut(target, L"", programs_ + name + L".lnk", name));
    return name + L".lnk";
  }
  std::wstring scratch_, savedProfile_, programs_, dataFile_;
};

TEST_F(StoresAtStartup, ADropBeforeTheFirstLoadKeepsEveryPinnedEntry) {
  const std::vector<std::wstring> existing = {PinnedShortcut(L"Editor"), PinnedShortcut(L"Mail"),
                                              PinnedShortcut(L"Paint")};
  win::WriteFileAtomic(dataFile_, catalogue::EncodePinnedLines(existing));

  AppContext app;
  MakeStores(app, catalogue::PinnedPaths{programs_, dataFile_, win::ExeFolder()},
             scratch_ + L"UserData.ini");
  // The very first thing after start-up: a file dropped on the Start button.
  const std::wstring dropped = scratch_ + L"Dropped Tool.exe";
  MakeFile(dropped);
  ASSERT_EQ(PinDroppedItems(*app.pinned, programs_, {dropped}), 1);

  const std::vector<std::wstring> lines = PinnedLines(dataFile_);
  for (const std::wstring& name : existing)
    EXPECT_NE(std::find(lines.begin(), lines.end(), name), lines.end()) << text::WideToUtf8(name);
  EXPECT_NE(std::find(lines.begin(), lines.end(), L"Dropped Tool.lnk"), lines.end());
  EXPECT_EQ(lines.size(), existing.size() + 1);
}

TEST_F(StoresAtStartup, UsageRecordingFollowsTheFrequentListSetting) {
  const std::wstring folder = scratch_ + L"profile\\AppData\\LocalLow\\Zorvik\\Menuvo\\";
  win::ForceDirectories(folder);
  struct Case {
    const wchar_t* style;
    bool trackingOff;
  } cases[] = {{L"0", true}, {L"1", false}, {L"2", false}};
  for (const Case& c : cases) {
    WritePrivateProfileStringW(L"Main", L"Frequently_Sytle", c.style, (folder + L"Main.ini").c_str());
    AppContext app;
    MakeStores(app, catalogue::PinnedPaths{programs_, dataFile_, win::ExeFolder()},
               scratch_ + L"UserData.ini");
    ASSERT_TRUE(app.usage);
    EXPECT_EQ(app.usage->TrackingOff, c.trackingOff) << text::WideToUtf8(c.style);
  }
}

}  // namespace
}  // namespace menuvo::startmenu
