// What Trawlix.exe carries besides its code: the program icon the shell shows for it.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "common/win/files.h"

namespace menuvo::indexer {
namespace {

// Trawlix.exe loaded for its resources only (nothing of it runs).
class TrawlixResources : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::wstring path =
        win::IncludeTrailingBackslash(win::GetEnv(L"MENUVO_DIST")) + L"Trawlix.exe";
    module_ = LoadLibraryExW(path.c_str(), nullptr,
                             LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(module_, nullptr) << "cannot load " << std::string(path.begin(), path.end());
  }
  void TearDown() override {
    if (module_) FreeLibrary(module_);
  }
  HMODULE module_ = nullptr;
};

TEST_F(TrawlixResources, CarriesAnIconGroupWithUsableImagesAtTheShellSizes) {
  // The main window's class takes icon 1; Explorer shows the first group.
  HRSRC group = FindResourceW(module_, MAKEINTRESOURCEW(1), RT_GROUP_ICON);
  ASSERT_NE(group, nullptr);
  const auto* directory = static_cast<const BYTE*>(LockResource(LoadResource(module_, group)));
  ASSERT_NE(directory, nullptr);
  for (int size : {16, 32, 48}) {
    // The image the group offers for the size must exist and make an icon of that size.
    const int id = LookupIconIdFromDirectoryEx(const_cast<BYTE*>(directory), TRUE, size, size,
                                               LR_DEFAULTCOLOR);
    ASSERT_NE(id, 0) << size;
    HRSRC image = FindResourceW(module_, MAKEINTRESOURCEW(id), RT_ICON);
    ASSERT_NE(image, nullptr) << size;
    auto* bits = static_cast<BYTE*>(LockResource(LoadResource(module_, image)));
    HICON icon = CreateIconFromResourceEx(bits, SizeofResource(module_, image), TRUE, 0x00030000,
                                          size, size, LR_DEFAULTCOLOR);
    ASSERT_NE(icon, nullptr) << size;
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info)) << size;
    BITMAP colour{};
    ASSERT_NE(info.hbmColor, nullptr) << size;
    GetObjectW(info.hbmColor, sizeof colour, &colour);
    EXPECT_EQ(colour.bmWidth, size);
    EXPECT_EQ(colour.bmHeight, size);
    EXPECT_EQ(colour.bmBitsPixel, 32) << size;
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(icon);
  }
}

}  // namespace
}  // namespace menuvo::indexer
