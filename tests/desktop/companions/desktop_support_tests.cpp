// The desktop tests' own helpers that need no desktop.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <filesystem>

#include "tests/desktop/companions/desktop_support.h"

namespace menuvo::companions::desktop_test {
namespace {

bool IsEmptyFolder(const std::wstring& folder) {
  return std::filesystem::is_directory(folder) && std::filesystem::is_empty(folder);
}

// A name an earlier process with the same id left behind (ids come round again in a long
// run on one prefix) is passed over: the folder handed out starts empty, and the files of
// the earlier test stay where they were.
TEST(FreshTempFolder, PassesOverANameAnEarlierProcessLeftBehind) {
  const std::wstring first = FreshTempFolder(L"fresh_probe");
  ASSERT_TRUE(IsEmptyFolder(first));
  // The names follow on from the first; the next two are taken already, one with a settings
  // file in it.
  const std::wstring stem = first.substr(0, first.find_last_of(L'_', first.size() - 2) + 1);
  const int number = std::stoi(first.substr(stem.size()));
  const std::wstring leftOver = stem + std::to_wstring(number + 1) + L"\\";
  const std::wstring emptyLeftOver = stem + std::to_wstring(number + 2) + L"\\";
  ASSERT_TRUE(CreateDirectoryW(leftOver.c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryW(emptyLeftOver.c_str(), nullptr));
  std::ofstream(std::filesystem::path(leftOver + L"Main.ini")) << "[Main]\nLanguage=Deutsch\n";

  const std::wstring next = FreshTempFolder(L"fresh_probe");
  EXPECT_NE(next, leftOver);
  EXPECT_NE(next, emptyLeftOver);
  EXPECT_TRUE(IsEmptyFolder(next)) << std::filesystem::path(next).string();
  EXPECT_TRUE(std::filesystem::exists(leftOver + L"Main.ini")) << "the earlier files stay";
  EXPECT_EQ(next.back(), L'\\');
}

}  // namespace
}  // namespace menuvo::companions::desktop_test
