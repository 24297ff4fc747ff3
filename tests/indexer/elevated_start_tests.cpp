// An elevated start of the index program (every process under Wine starts elevated) takes
// no path from its environment, whatever the user's programs put there.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>

#include "common/win/files.h"
#include "common/win/token.h"
#include "elevated_environment.h"
#include "index_location.h"

namespace menuvo::indexer {
namespace {

const std::wstring kPlanted = L"C:\\planted";

class ElevatedStart : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!win::MayBeElevated()) GTEST_SKIP() << "this test needs an elevated start";
    for (const wchar_t* name : {L"MENUVO_INDEX_FILE", L"MENUVO_INDEX_ROOTS",
                                L"MENUVO_INDEX_PROFILES", L"MENUVO_TRACE_FILE", L"USERPROFILE"})
      saved_.emplace_back(name, win::GetEnv(name));
    SetEnvironmentVariableW(L"MENUVO_INDEX_FILE", (kPlanted + L"\\VolumeIndex.dat").c_str());
    SetEnvironmentVariableW(L"MENUVO_INDEX_ROOTS", kPlanted.c_str());
    SetEnvironmentVariableW(L"MENUVO_INDEX_PROFILES", (kPlanted + L"\\Users").c_str());
    SetEnvironmentVariableW(L"MENUVO_TRACE_FILE", (kPlanted + L"\\trace.log").c_str());
    SetEnvironmentVariableW(L"USERPROFILE", (kPlanted + L"\\Profile").c_str());
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_)
      SetEnvironmentVariableW(name.c_str(), value.empty() ? nullptr : value.c_str());
  }
  std::vector<std::pair<std::wstring, std::wstring>> saved_;
};

TEST_F(ElevatedStart, TheIndexGoesBesideTheLibraryOverTheFixedVolumes) {
  EXPECT_EQ(trovix::win::IndexFilePath(), win::ExeFolder() + L"VolumeIndex.dat");
  const auto roots = trovix::win::IndexRoots();
  for (const std::wstring& root : roots) {
    EXPECT_EQ(root.size(), 3u) << "a drive root, not a planted folder";
    EXPECT_EQ(GetDriveTypeW(root.c_str()), UINT(DRIVE_FIXED));
  }
  EXPECT_EQ(std::count(roots.begin(), roots.end(), kPlanted), 0);
  const std::wstring profiles = trovix::win::ProfilesFolder();
  EXPECT_EQ(profiles.find(kPlanted), std::wstring::npos) << "got " << profiles.size();
}

TEST_F(ElevatedStart, TheIndexProgramDropsTheTraceFileAndTakesItsProfileFromItsToken) {
  DropEnvironmentPathsWhenElevated();
  EXPECT_EQ(win::GetEnv(L"MENUVO_TRACE_FILE"), L"");
  const std::wstring profile = win::GetEnv(L"USERPROFILE");
  EXPECT_EQ(profile.find(kPlanted), std::wstring::npos);
  EXPECT_TRUE(win::DirectoryExists(profile));
}

}  // namespace
}  // namespace menuvo::indexer
