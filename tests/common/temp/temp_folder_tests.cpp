#include "tests/common/temp/temp_folder.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace menuvo::testing {
namespace {

namespace fs = std::filesystem;

bool IsEmptyFolder(const std::wstring& folder) {
  return fs::is_directory(folder) && fs::is_empty(folder);
}

// The name the next call would choose if it were free: <stem>_<id>_<n+1> after <stem>_<id>_<n>\.
std::wstring FollowingName(const std::wstring& folder) {
  const size_t numberAt = folder.find_last_of(L'_', folder.size() - 2) + 1;
  const int number = std::stoi(folder.substr(numberAt));
  return folder.substr(0, numberAt) + std::to_wstring(number + 1);
}

// Whatever an earlier process with the same id left under the next name, a folder with files,
// an empty one or a plain file, is passed over and kept as it was.
TEST(FreshTempFolder, PassesOverWhateverHoldsTheNextName) {
  struct Case {
    const char* what;
    void (*leave)(const std::wstring& name);
  } cases[] = {
      {"a folder with a file", [](const std::wstring& name) {
         ASSERT_TRUE(CreateDirectoryW(name.c_str(), nullptr));
         std::ofstream(fs::path(name + L"\\Main.ini")) << "[Main]\n";
       }},
      {"an empty folder", [](const std::wstring& name) {
         ASSERT_TRUE(CreateDirectoryW(name.c_str(), nullptr));
       }},
      {"a file", [](const std::wstring& name) { std::ofstream(fs::path(name)) << "x"; }},
  };
  for (const Case& c : cases) {
    const std::wstring leftOver = FollowingName(FreshTempFolder(L"temp_probe"));
    c.leave(leftOver);
    const bool wasFolder = fs::is_directory(leftOver);
    const bool wasEmpty = wasFolder && fs::is_empty(leftOver);

    const std::wstring next = FreshTempFolder(L"temp_probe");
    EXPECT_NE(next, leftOver + L"\\") << c.what;
    EXPECT_TRUE(IsEmptyFolder(next)) << c.what;
    EXPECT_EQ(next.back(), L'\\') << c.what;
    EXPECT_EQ(fs::is_directory(leftOver), wasFolder) << c.what << ": left as it was";
    if (wasFolder) {
      EXPECT_EQ(fs::is_empty(leftOver), wasEmpty) << c.what << ": left as it was";
    }
  }
}

TEST(FreshTempFilePath, NamesAFileNotThereYetInAFolderOfItsOwn) {
  const std::wstring first = FreshTempFilePath(L"temp_file_probe", L"Notes.txt");
  const std::wstring second = FreshTempFilePath(L"temp_file_probe", L"Notes.txt");
  for (const std::wstring& path : {first, second}) {
    const fs::path file(path);
    EXPECT_EQ(file.filename(), L"Notes.txt");
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(IsEmptyFolder(file.parent_path().wstring()));
  }
  EXPECT_NE(fs::path(first).parent_path(), fs::path(second).parent_path());
}

TEST(FreshTempFolder, RefusesWhereNoFolderCanBeMade) {
  // A stem through a folder that does not exist cannot be made in one step.
  EXPECT_THROW(FreshTempFolder(L"no_such_parent_temp_probe\\inner"), std::runtime_error);
}

}  // namespace
}  // namespace menuvo::testing
