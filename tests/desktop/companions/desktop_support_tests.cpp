// The desktop tests' helpers that need no desktop: a fresh folder is new and empty even where
// an earlier test program with the same process id (Wine starts counting again with each
// wineserver) left one by the name it would choose.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "desktop_support.h"

namespace menuvo::companions::desktop_test {
namespace {

bool IsEmptyFolder(const std::wstring& folder) {
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW((folder + L"*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  bool empty = true;
  do {
    const std::wstring name = found.cFileName;
    if (name != L"." && name != L"..") empty = false;
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return empty;
}

// The name FreshTempFolder gives after `folder`: its trailing number one up.
std::wstring NextName(const std::wstring& folder) {
  const std::wstring bare = folder.substr(0, folder.size() - 1);
  const size_t number = bare.find_last_of(L'_') + 1;
  return bare.substr(0, number) + std::to_wstring(std::stoi(bare.substr(number)) + 1) + L"\\";
}

TEST(FreshTempFolder, IsNewAndEmptyWhereAnEarlierRunLeftOneByItsName) {
  const std::wstring first = FreshTempFolder(L"fresh_folder_probe");
  EXPECT_TRUE(IsEmptyFolder(first));
  // What a test program of an earlier run with this process id left behind.
  const std::wstring leftOver = NextName(first);
  ASSERT_TRUE(CreateDirectoryW(leftOver.c_str(), nullptr));
  const std::wstring settings = leftOver + L"Main.ini";
  ASSERT_TRUE(WritePrivateProfileStringW(L"Main", L"Language", L"Deutsch", settings.c_str()));

  const std::wstring second = FreshTempFolder(L"fresh_folder_probe");
  EXPECT_NE(second, first);
  EXPECT_NE(second, leftOver);
  EXPECT_TRUE(IsEmptyFolder(second));

  DeleteFileW(settings.c_str());
  for (const std::wstring& folder : {first, leftOver, second}) RemoveDirectoryW(folder.c_str());
}

}  // namespace
}  // namespace menuvo::companions::desktop_test
