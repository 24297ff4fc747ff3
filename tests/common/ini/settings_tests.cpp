#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "common/ini/data_folder.h"
#include "common/ini/ini_file.h"
#include "common/ini/settings.h"
#include "common/ini/settings_sections.h"
#include "common/ini/taskbar_info.h"
#include "common/text/text.h"
#include "common/win/registry.h"
#include "damaged_files.h"
#include "test_support.h"

namespace menuvo::ini {
namespace {

using testing::ProfileScope;

TEST(DataFolder, FollowsUserProfile) {
  struct Case {
    const wchar_t* profile;  // nullptr: variable unset
    const wchar_t* expected;
  };
  const Case cases[] = {
      {L"C:\\Users\\ann", L"C:\\Users\\ann\\AppData\\LocalLow\\Zorvik\\Menuvo\\"},
      {L"C:\\Users\\ann\\", L"C:\\Users\\ann\\AppData\\LocalLow\\Zorvik\\Menuvo\\"},
      {L"  C:\\Users\\ann  ", L"C:\\Users\\ann\\AppData\\LocalLow\\Zorvik\\Menuvo\\"},
      {L"", L"AppData\\LocalLow\\Zorvik\\Menuvo\\"},
      {L"   ", L"AppData\\LocalLow\\Zorvik\\Menuvo\\"},
      {nullptr, L"AppData\\LocalLow\\Zorvik\\Menuvo\\"},
  };
  for (const Case& c : cases) {
    SetEnvironmentVariableW(L"USERPROFILE", c.profile);
    EXPECT_EQ(DataFolder(), c.expected) << (c.profile ? "set" : "unset");
  }
  SetEnvironmentVariableW(L"USERPROFILE", L"C:\\p");
  EXPECT_EQ(MainIniPath(), L"C:\\p\\AppData\\LocalLow\\Zorvik\\Menuvo\\Main.ini");
  SetEnvironmentVariableW(L"USERPROFILE", nullptr);
}

// A taskbar whose edge and work area the test chooses.
struct FakeTaskbar : TaskbarInfo {
  int edge = kEdgeBottom;
  RECT area{0, 0, 1920, 1040};
  int Edge() override { return edge; }
  RECT WorkArea() override { return area; }
};

class Settings : public ::testing::Test {
 protected:
  void SetUp() override { SetTaskbarInfo(&taskbar_); }
  void TearDown() override { SetTaskbarInfo(nullptr); }
  void Write(const std::string& mainIni) { ASSERT_TRUE(profile_.WriteMainIni(mainIni)); }

  ProfileScope profile_;
  FakeTaskbar taskbar_;
  SettingsState state_;
};

TEST_F(Settings, DefaultsWithoutAFile) {
  EXPECT_EQ(GetFrequentlyStyle(), 2);
  EXPECT_FALSE(IsFrequentlyStyleZero());
  EXPECT_EQ(GetRecentProgramNumber(state_), 10);
  EXPECT_EQ(GetRecentItemsNumber(), 10);
  EXPECT_EQ(GetShutdownIndex(), 6);
  EXPECT_TRUE(GetHighlightNewly());
  EXPECT_FALSE(GetHideAccountPicture());
  EXPECT_FALSE(IsStartScreenPanelMode());
  EXPECT_EQ(GetWin8Style(), 0);
  EXPECT_FALSE(IsLargeFont());
  EXPECT_FALSE(GetLeftClickOpensMetro());
  EXPECT_FALSE(GetWinKeyOpensMetro());
  EXPECT_TRUE(GetBackgroundFollowsSystem());
  EXPECT_TRUE(GetDisableTransparency());
  EXPECT_EQ(GetIconSize(state_), 1);
  EXPECT_EQ(GetFontColorLeft(), 0u);
  EXPECT_EQ(GetFontColorRight(), 0xFFFFFFu);
  LoadUserAvatar(state_);
  EXPECT_EQ(state_.userPicturePath, L"");
  EXPECT_EQ(GetLanguageName(), L"English");
  EXPECT_EQ(GetSkinName(), L"Rid8avovi");
  EXPECT_EQ(GetOpenMetroStyle(), 1);
  EXPECT_TRUE(GetDeactivateFullScreen());
  EXPECT_TRUE(GetSkipStartScreen());
  EXPECT_FALSE(GetHotSidebar());
  EXPECT_EQ(ReadHotKey(HotKeyName::Setting), 0x8053);
  EXPECT_EQ(ReadHotKey(HotKeyName::Metro), 0x8058);
  EXPECT_EQ(ReadHotKey(HotKeyName::Run), 0x8052);
  EXPECT_EQ(ReadHotKey(HotKeyName::Siderbar), 0x8051);
  const auto items = ReadRightItems();
  EXPECT_EQ(items[size_t(RightItem::Documents)], 1);
  EXPECT_EQ(items[size_t(RightItem::MetroApps)], 2);
  EXPECT_EQ(items[size_t(RightItem::ConnectTo)], 0);
  EXPECT_EQ(items[size_t(RightItem::Run)], 0);
  EXPECT_EQ(items[size_t(RightItem::PersonalFolder)], 1);
  EXPECT_TRUE(ReadFolderList(FolderList::Music).empty());
  // Reading never creates the file (only the folder).
  EXPECT_FALSE(win::FileExists(profile_.MainIni()));
}

TEST_F(Settings, ValuesFromTheFile) {
  Write("[Main]\r\nFrequently_Sytle=0\r\nShudownIndex=$3\r\nHide_account_picture=1\r\n"
        "FontSize=1\r\nFontColor_Left=0x00FF00\r\nUserAvatar=C:\\me.png\r\nLanguage=Deutsch\r\n"
        "OpenMetroStyle=4\r\nDeactivateFullScreen=0\r\nprogram_background_color_changes_with_"
        "system=0\r\nrecent_items_Number=abc\r\n"
        "[Menu]\r\nDocumenuts=2\r\nRun...=1\r\nMetroApps=0\r\n"
        "[Pic]\r\nD:\\Photos=1\r\nE:\\Old=0\r\nF:\\Odd=yes\r\n");
  EXPECT_TRUE(IsFrequentlyStyleZero());
  EXPECT_EQ(GetShutdownIndex(), 3);
  EXPECT_TRUE(GetHideAccountPicture());
  EXPECT_TRUE(IsLargeFont());
  EXPECT_EQ(GetFontColorLeft(), 0x00FF00u);
  EXPECT_FALSE(GetBackgroundFollowsSystem());
  EXPECT_EQ(GetRecentItemsNumber(), 10);  // not a number: the default
  LoadUserAvatar(state_);
  EXPECT_EQ(state_.userPicturePath, L"C:\\me.png");
  EXPECT_EQ(GetLanguageName(), L"Deutsch");
  EXPECT_EQ(GetOpenMetroStyle(), 4);
  EXPECT_FALSE(GetDeactivateFullScreen());
  EXPECT_EQ(ReadRightItem(RightItem::Documents), 2);
  EXPECT_EQ(ReadRightItem(RightItem::Run), 1);
  EXPECT_EQ(ReadRightItem(RightItem::MetroApps), 0);
  const auto pictures = ReadFolderList(FolderList::Pictures);
  ASSERT_EQ(pictures.size(), 3u);
  EXPECT_EQ(pictures[0].path, L"D:\\Photos");
  EXPECT_TRUE(pictures[0].shown);
  EXPECT_FALSE(pictures[1].shown);
  EXPECT_TRUE(pictures[2].shown);  // not a number: the default (true)
  EXPECT_TRUE(ReadFolderList(FolderList::Documents).empty());
}

TEST_F(Settings, WindowsStyleCaseMatters) {
  const std::pair<const char*, bool> cases[] = {
      {"[Main]\r\nWindows_Style=win8\r\n", false},
      {"[Main]\r\nWindows_Style=Win8\r\n", true},
      {"[Main]\r\nWindows_Style=WIN8\r\n", true},
      {"[Main]\r\nWindows_Style=win7\r\n", true},
      {"[Main]\r\nwindows_style=win8\r\n", false},
      {"[Main]\r\nIconSize=1\r\n", false},
  };
  for (const auto& [file, panel] : cases) {
    Write(file);
    EXPECT_EQ(IsStartScreenPanelMode(), panel) << file;
  }
}

TEST_F(Settings, OpenMetroStyleOutsideItsRangeKeepsTheCurrentOne) {
  for (const char* value : {"5", "7", "-1"}) {
    Write(std::string("[Main]\r\nOpenMetroStyle=") + value + "\r\n");
    EXPECT_EQ(GetOpenMetroStyle(), std::nullopt) << value;
  }
  Write("[Main]\r\nOpenMetroStyle=0\r\n");
  EXPECT_EQ(GetOpenMetroStyle(), 0);
}

TEST_F(Settings, IconSizeSetsTheItemHeight) {
  const std::pair<const char*, int> cases[] = {{"1", 40}, {"2", 20}, {"0", 20}, {"x", 40}};
  for (const auto& [size, height] : cases) {
    Write(std::string("[Main]\r\nIconSize=") + size + "\r\n");
    state_.itemHeight = -1;
    GetIconSize(state_);
    EXPECT_EQ(state_.itemHeight, height) << size;
  }
}

TEST_F(Settings, MenuMinHeightFollowsTaskbarAndWorkArea) {
  struct Case {
    const char* iconSize;
    int edge;
    int workAreaHeight;
    int expected;
  };
  const Case cases[] = {
      {"1", kEdgeBottom, 1040, 528},  // 40 x 10 + 128
      {"1", kEdgeBottom, 578, 528},   // exactly enough room
      {"1", kEdgeBottom, 577, 527},   // lower work area: its height - 50
      {"1", kEdgeLeft, 1080, 558},    // other edges: + 158
      {"1", kEdgeTop, 1040, 558},
      {"1", kEdgeRight, 600, 550},
      {"2", kEdgeBottom, 1040, 328},  // small icons: 20 x 10 + 128
  };
  Write("[Main]\r\nrecentprogramNumber=10\r\n");
  for (const Case& c : cases) {
    TIniFile(profile_.MainIni()).WriteString(L"Main", L"IconSize", text::Utf8ToWide(c.iconSize));
    taskbar_.edge = c.edge;
    taskbar_.area = RECT{0, 40, 1920, 40 + c.workAreaHeight};
    GetIconSize(state_);
    EXPECT_EQ(GetRecentProgramNumber(state_), 10);
    EXPECT_EQ(state_.menuMinHeight, c.expected) << c.iconSize << " edge " << c.edge;
  }
}

TEST_F(Settings, HugeAndNegativeCountsAreClampedBeforeUse) {
  struct Case {
    const char* value;
    int count;
  } cases[] = {
      {"2147483647", 100}, {"0x7FFFFFFF", 100}, {"53687092", 100}, {"101", 100},
      {"-1", 0},           {"-2147483648", 0},  {"0xFFFFFFFF", 0}, {"100", 100},
      {"0", 0},            {"12", 12},
  };
  taskbar_.edge = kEdgeLeft;
  taskbar_.area = RECT{0, 0, 1920, 1040};
  GetIconSize(state_);
  for (const Case& c : cases) {
    Write(std::string("[Main]\r\nrecentprogramNumber=") + c.value + "\r\nrecent_items_Number=" +
          c.value + "\r\n");
    EXPECT_EQ(GetRecentProgramNumber(state_), c.count) << c.value;
    EXPECT_EQ(GetRecentItemsNumber(), c.count) << c.value;
    // 40 per row + 158, never more than the work area allows, never below the fixed part.
    EXPECT_EQ(state_.menuMinHeight, std::min(40 * c.count + 158, 1040 - 50)) << c.value;
  }
  // The height rule itself cannot overflow, whatever it is given.
  EXPECT_EQ(MenuMinHeightFor(40, INT_MAX, kEdgeBottom, RECT{0, 0, 1920, 1080}), 1030);
}

TEST_F(Settings, ReadOnlyMainIniIsClearedOnFirstRead) {
  Write("[Main]\r\nIconSize=2\r\n");
  SetFileAttributesW(profile_.MainIni().c_str(), FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(GetIconSize(state_), 2);
  EXPECT_FALSE(GetFileAttributesW(profile_.MainIni().c_str()) & FILE_ATTRIBUTE_READONLY);
}

TEST_F(Settings, HotSidebarToggleWritesBackItsNegation) {
  EXPECT_TRUE(ToggleHotSidebar());  // creates the file
  EXPECT_TRUE(GetHotSidebar());
  EXPECT_FALSE(ToggleHotSidebar());
  EXPECT_FALSE(GetHotSidebar());
  Write("[Main]\r\nHotSidebar=5\r\n");
  EXPECT_FALSE(ToggleHotSidebar());
  EXPECT_NE(testing::ReadBytes(profile_.MainIni()).find("HotSidebar=0"), std::string::npos);
}

TEST_F(Settings, HotKeysDecode) {
  Write("[HotKey]\r\nSetting=0\r\nMetro=0x4058\r\nRun=16384\r\nSiderbar=junk\r\n");
  EXPECT_EQ(ReadHotKey(HotKeyName::Setting), 0);
  EXPECT_EQ(DecodeShortcut(ReadHotKey(HotKeyName::Setting)), std::nullopt);  // disabled
  const auto metro = DecodeShortcut(ReadHotKey(HotKeyName::Metro));
  ASSERT_TRUE(metro);
  EXPECT_EQ(metro->virtualKey, UINT('X'));
  EXPECT_EQ(metro->modifiers, UINT(MOD_CONTROL));
  EXPECT_EQ(DecodeShortcut(ReadHotKey(HotKeyName::Run)), std::nullopt);  // Ctrl without a key
  const auto sidebar = DecodeShortcut(ReadHotKey(HotKeyName::Siderbar));  // the default
  ASSERT_TRUE(sidebar);
  EXPECT_EQ(sidebar->virtualKey, UINT('Q'));
  EXPECT_EQ(sidebar->modifiers, UINT(MOD_ALT));
  const auto all = DecodeShortcut(0xE000 | VK_F5);
  ASSERT_TRUE(all);
  EXPECT_EQ(all->modifiers, UINT(MOD_SHIFT | MOD_CONTROL | MOD_ALT));
}

TEST_F(Settings, DamagedMainIniReadsAsFarAsItParses) {
  for (const auto& damaged : testing::DamagedFiles("Main", "IconSize=2", "recentprogramNumber=7")) {
    SCOPED_TRACE(damaged.name);
    Write(damaged.bytes);
    EXPECT_EQ(GetIconSize(state_), damaged.keepsFirst ? 2 : 1);
    EXPECT_EQ(GetRecentProgramNumber(state_), damaged.keepsLast ? 7 : 10);
    EXPECT_EQ(GetSkinName(), L"Rid8avovi");
    EXPECT_TRUE(ToggleHotSidebar());  // writing into a damaged file works and reads back
    EXPECT_TRUE(GetHotSidebar());
    EXPECT_EQ(GetIconSize(state_), damaged.keepsFirst ? 2 : 1);
  }
}

class SkipStartScreen : public Settings {
 protected:
  static constexpr const wchar_t* kStartPage =
      L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartPage";
  void SetUp() override {
    Settings::SetUp();
    win::DeleteRegTree(HKEY_CURRENT_USER, kStartPage);
  }
  void TearDown() override {
    win::DeleteRegTree(HKEY_CURRENT_USER, kStartPage);
    Settings::TearDown();
  }
};

TEST_F(SkipStartScreen, WritesOnlyIntoAnExistingKey) {
  EXPECT_FALSE(ApplySkipStartScreen());
  EXPECT_FALSE(win::RegKey::Open(HKEY_CURRENT_USER, kStartPage).Valid()) << "never created";

  ASSERT_TRUE(win::RegKey::Create(HKEY_CURRENT_USER, kStartPage).WriteDword(L"OpenAtLogon", 1));
  EXPECT_TRUE(ApplySkipStartScreen());
  EXPECT_EQ(win::RegKey::Open(HKEY_CURRENT_USER, kStartPage).ReadDword(L"OpenAtLogon"), 0u);
}

TEST_F(SkipStartScreen, TurnedOffLeavesTheRegistryAlone) {
  ASSERT_TRUE(win::RegKey::Create(HKEY_CURRENT_USER, kStartPage).WriteDword(L"OpenAtLogon", 1));
  Write("[Main]\r\nSkipStartScreen=0\r\n");
  EXPECT_FALSE(ApplySkipStartScreen());
  EXPECT_EQ(win::RegKey::Open(HKEY_CURRENT_USER, kStartPage).ReadDword(L"OpenAtLogon"), 1u);
}

}  // namespace
}  // namespace menuvo::ini
