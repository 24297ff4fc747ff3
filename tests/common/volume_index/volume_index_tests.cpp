// Trovix.dll through the programs' wrapper, on a real folder tree under Wine.
#include <gtest/gtest.h>
#include <windows.h>

#include <map>
#include <set>
#include <vector>

#include "common/volume_index/volume_index.h"
#include "common/win/files.h"
#include "tests/common/temp/temp_folder.h"

namespace menuvo::volume_index {
namespace {

std::wstring TempFolder(const wchar_t* name) { return menuvo::testing::FreshTempFolder(name); }

void MakeFile(const std::wstring& path) {
  ASSERT_TRUE(win::ForceDirectories(win::ExtractFileDir(path))) << path.size();
  ASSERT_TRUE(win::WriteFileAtomic(path, "x")) << GetLastError();
}

class VolumeIndexTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = TempFolder(L"trovix-tree");
    indexFile_ = TempFolder(L"trovix-index") + L"VolumeIndex.dat";
    std::wstring forward = root_;  // roots may be written with forward slashes
    for (wchar_t& c : forward)
      if (c == L'\\') c = L'/';
    SetEnvironmentVariableW(L"MENUVO_INDEX_ROOTS", (forward + L";" + root_ + L"missing").c_str());
    SetEnvironmentVariableW(L"MENUVO_INDEX_FILE", indexFile_.c_str());
    SetEnvironmentVariableW(L"MENUVO_INDEX_PROFILES", (root_ + L"Users").c_str());
    ASSERT_TRUE(index_.Loaded());
  }
  void TearDown() override { index_.UnInitialize(); }

  void BuildSample() {
    for (const wchar_t* file :
         {L"Windows\\notepad.exe", L"Windows\\System32\\notepad.exe", L"Windows\\System32\\mmc.MSC",
          L"Users\\bob\\Documents\\Notes.txt", L"Users\\bob\\Desktop\\Notepad.lnk",
          L"Users\\bob\\AppData\\notes.db", L"data\\libnote.dll", L"data\\keynote.MUI",
          L"data\\Keynotes.txt"})
      MakeFile(root_ + file);
    ASSERT_TRUE(index_.Initialize(Mode::Build));
    index_.AddControlPanel(22, L"Network and Sharing Center", L"control.exe /name Microsoft.NetworkAndSharingCenter");
    index_.AddControlPanel(0, L"Power Options", L"control.exe /name Microsoft.PowerOptions");
    index_.SetDebarExtension(L"dll|mui");
    index_.LoadUsn();
  }

  std::vector<std::wstring> All(int category) {
    std::vector<std::wstring> out;
    for (int i = 0; i < index_.Count(category); ++i) {
      auto r = index_.Result(category, i);
      if (!r) break;
      out.push_back(r->folder + r->name);
    }
    return out;
  }

  VolumeIndex index_{win::GetEnv(L"MENUVO_DIST") + L"\\Trovix.dll"};
  std::wstring root_;
  std::wstring indexFile_;
};

TEST(VolumeIndexLibrary, IsLoadedByFullPathOnlyNeverFromTheSearchPath) {
  // This test program's folder holds no Trovix.dll, while the search path (PATH, and so
  // WINEPATH here) leads to one: the library of the search path must not be taken.
  ASSERT_FALSE(win::FileExists(win::ExeFolder() + L"Trovix.dll"));
  EXPECT_FALSE(VolumeIndex().Loaded());
  EXPECT_FALSE(VolumeIndex(L"Trovix.dll").Loaded());
  wchar_t current[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, current);
  SetCurrentDirectoryW(win::GetEnv(L"MENUVO_DIST").c_str());  // nor from the current folder
  EXPECT_FALSE(VolumeIndex(L"Trovix.dll").Loaded());
  EXPECT_FALSE(VolumeIndex(L".\\Trovix.dll").Loaded());
  SetCurrentDirectoryW(current);
  EXPECT_TRUE(VolumeIndex(win::GetEnv(L"MENUVO_DIST") + L"\\Trovix.dll").Loaded());
}

TEST_F(VolumeIndexTest, BuildsTheIndexOfARealTreeAndAnswersByCategory) {
  BuildSample();
  ASSERT_TRUE(win::FileExists(indexFile_));
  ASSERT_TRUE(index_.Initialize(Mode::Read));
  index_.Search(L"NOTE");
  const std::map<int, std::vector<std::wstring>> expected = {
      {kFilesBeginning, {root_ + L"Users\\bob\\AppData\\notes.db"}},
      {kFilesContaining, {root_ + L"data\\Keynotes.txt"}},
      {kShortcutsBeginning, {root_ + L"Users\\bob\\Desktop\\Notepad.lnk"}},
      {kProgramsBeginning, {root_ + L"Windows\\notepad.exe", root_ + L"Windows\\System32\\notepad.exe"}},
      {kProgramsContaining, {}},
      {kUserFiles, {root_ + L"Users\\bob\\Documents\\Notes.txt"}},
  };
  for (const auto& [category, paths] : expected) {
    EXPECT_EQ(All(category), paths) << category;
    EXPECT_EQ(index_.CountByOC(category), index_.Count(category));
  }
  index_.Search(L"msc");
  EXPECT_EQ(All(kProgramsContaining), std::vector<std::wstring>{root_ + L"Windows\\System32\\mmc.MSC"});

  index_.Search(L"options");
  ASSERT_EQ(index_.Count(kControlPanelContaining), 1);
  auto power = index_.Result(kControlPanelContaining, 0);
  ASSERT_TRUE(power);
  EXPECT_EQ(power->number, 0);
  EXPECT_EQ(power->name, L"Power Options");
  EXPECT_EQ(power->folder, L"control.exe /name Microsoft.PowerOptions");
  index_.Search(L"network");
  ASSERT_EQ(index_.Count(kControlPanelBeginning), 1);
  EXPECT_EQ(index_.Result(kControlPanelBeginning, 0)->number, 22);

  index_.ClearResult();
  EXPECT_EQ(index_.Count(kControlPanelBeginning), 0);
  EXPECT_FALSE(index_.Result(kControlPanelBeginning, 0));
}

TEST_F(VolumeIndexTest, ARebuildReplacesTheIndexWhileAReaderStillHoldsTheOldOne) {
  BuildSample();
  ASSERT_TRUE(index_.Initialize(Mode::Read));  // maps the index and keeps it mapped
  MakeFile(root_ + L"data\\fresh-file.txt");
  ASSERT_TRUE(index_.Initialize(Mode::Build));
  index_.LoadUsn();
  ASSERT_TRUE(index_.Initialize(Mode::Read));
  index_.Search(L"fresh-file");
  EXPECT_EQ(index_.Count(kFilesBeginning), 1);
}

TEST_F(VolumeIndexTest, LongPathsAreIndexedAndCutToTheCallersBuffers) {
  std::wstring deep = root_;
  for (int i = 0; i < 6; ++i) deep += std::wstring(50, wchar_t(L'a' + i)) + L"\\";
  MakeFile(deep + L"needle-in-deep-folder.txt");
  ASSERT_TRUE(index_.Initialize(Mode::Build));
  index_.LoadUsn();
  ASSERT_TRUE(index_.Initialize(Mode::Read));
  index_.Search(L"needle-in-deep");
  ASSERT_EQ(index_.Count(kFilesBeginning), 1);
  const auto result = index_.Result(kFilesBeginning, 0);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->name, L"needle-in-deep-folder.txt");
  EXPECT_EQ(result->folder.size(), 259u);
  EXPECT_EQ(result->folder, deep.substr(0, 259));
}

TEST_F(VolumeIndexTest, ADamagedMissingOrForeignIndexIsRefusedAndSearchesFindNothing) {
  index_.Search(L"note");  // never initialised: the menu's early Control Panel search
  EXPECT_EQ(index_.Count(kControlPanelBeginning), 0);
  EXPECT_FALSE(index_.Initialize(Mode::Read));  // no file yet
  BuildSample();
  const auto good = win::ReadFileBytes(indexFile_);
  ASSERT_TRUE(good && good->size() > 4096);
  const std::vector<std::pair<const char*, std::string>> damaged = {
      {"truncated", good->substr(0, good->size() / 2)},
      {"flipped byte", [&] { std::string b = *good; b[b.size() / 3] ^= 0x40; return b; }()},
      {"foreign", std::string("MZ\x90\x00 this is not an index", 26)},
      {"empty", std::string()},
  };
  for (const auto& [what, bytes] : damaged) {
    ASSERT_TRUE(win::WriteFileAtomic(indexFile_, bytes));
    EXPECT_FALSE(index_.Initialize(Mode::Read)) << what;
    index_.Search(L"note");
    EXPECT_EQ(index_.Count(kProgramsBeginning), 0) << what;
    index_.UnInitialize();
  }
  ASSERT_TRUE(win::WriteFileAtomic(indexFile_, *good));
  EXPECT_TRUE(index_.Initialize(Mode::Read));
}

TEST(VolumeIndexLibrary, AMissingLibraryLeavesEveryCallHarmless) {
  VolumeIndex missing(L"NoSuchTrovix.dll");
  EXPECT_FALSE(missing.Loaded());
  EXPECT_FALSE(missing.Initialize(Mode::Read));
  missing.Search(L"x");
  EXPECT_EQ(missing.Count(3), 0);
  EXPECT_FALSE(missing.Result(3, 0));
}

// The start menu searches Control Panel entries before any index is opened: entries
// registered outside a build are found, and an opened index takes over from them.
TEST_F(VolumeIndexTest, ControlPanelEntriesRegisteredWithoutABuildAreFoundUntilAnIndexOpens) {
  index_.Search(L"mouse");
  EXPECT_EQ(index_.Count(kControlPanelBeginning), 0);
  index_.AddControlPanel(14, L"Mouse", L"control.exe /name Microsoft.Mouse");
  index_.AddControlPanel(16, L"Keyboard", L"control.exe /name Microsoft.Keyboard");
  index_.Search(L"mou");
  ASSERT_EQ(index_.Count(kControlPanelBeginning), 1);
  const auto mouse = index_.Result(kControlPanelBeginning, 0);
  ASSERT_TRUE(mouse);
  EXPECT_EQ(mouse->name, L"Mouse");
  EXPECT_EQ(mouse->folder, L"control.exe /name Microsoft.Mouse");
  EXPECT_EQ(mouse->number, 14);
  index_.Search(L"board");
  EXPECT_EQ(index_.Count(kControlPanelContaining), 1);
  index_.AddControlPanel(2, L"Taskbar", L"control.exe /name Microsoft.TaskbarAndStartMenu");
  index_.Search(L"bar");
  ASSERT_EQ(index_.Count(kControlPanelContaining), 1);
  EXPECT_EQ(index_.Result(kControlPanelContaining, 0)->name, L"Taskbar");

  BuildSample();
  ASSERT_TRUE(index_.Initialize(Mode::Read));
  index_.Search(L"mouse");
  EXPECT_EQ(index_.Count(kControlPanelBeginning), 0);  // the built index has no Mouse entry
  index_.Search(L"power");
  EXPECT_EQ(index_.Count(kControlPanelBeginning), 1);
}

}  // namespace
}  // namespace menuvo::volume_index
