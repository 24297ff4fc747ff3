// The user picture: the account picture scaled into the frame's opening, and the fallback
// to the default picture when the setting names a missing or broken file.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "startmenu/menu/user_picture_window.h"
#include "tests/common/temp/temp_folder.h"
#include "ui/picture.h"

namespace menuvo::menu {
namespace {

namespace fs = std::filesystem;

ui::Picture Solid(int w, int h, uint32_t argb) {
  ui::Bitmap32 bitmap(w, h);
  bitmap.Fill(argb);
  return ui::Picture(bitmap);
}

TEST(UserPicture, TheAvatarFillsTheOpeningOfTheFrame) {
  ASSERT_TRUE(ui::EnsureGdiplus());
  const ui::Bitmap32 out = ComposeUserPicture(Solid(71, 72, 0xFFC0C0C0), Solid(10, 10, 0xFF0000FF));
  ASSERT_EQ(out.Width(), 71);
  ASSERT_EQ(out.Height(), 72);
  EXPECT_EQ(out.Pixel(5, 5) & 0xFFFFFF, 0xC0C0C0u);   // the frame
  EXPECT_EQ(out.Pixel(11, 11) & 0xFFFFFF, 0x0000FFu);  // the opening's corners
  EXPECT_EQ(out.Pixel(59, 60) & 0xFFFFFF, 0x0000FFu);
  EXPECT_EQ(out.Pixel(60, 61) & 0xFFFFFF, 0xC0C0C0u);  // just outside it
  EXPECT_TRUE(ComposeUserPicture(ui::Picture(), Solid(10, 10, 0xFF0000FF)).Empty());
  // Without an avatar the frame shows alone.
  EXPECT_EQ(ComposeUserPicture(Solid(71, 72, 0xFFC0C0C0), ui::Picture()).Pixel(30, 30) & 0xFFFFFF, 0xC0C0C0u);
}

TEST(UserPicture, AMissingOrBrokenAvatarFallsBackToTheDefault) {
  ASSERT_TRUE(ui::EnsureGdiplus());
  const fs::path folder = menuvo::testing::FreshTempFolder(L"avatar");
  ASSERT_TRUE(ui::SavePng(Solid(8, 8, 0xFF00FF00).Bitmap(), (folder / L"user.png").wstring()));
  ASSERT_TRUE(ui::SavePng(Solid(4, 4, 0xFFFF0000).Bitmap(), (folder / L"me.png").wstring()));
  std::ofstream(folder / L"broken.png") << "not a picture";
  const std::wstring fallback = (folder / L"user.png").wstring();
  EXPECT_EQ(LoadAvatar((folder / L"me.png").wstring(), fallback).Width(), 4);
  EXPECT_EQ(LoadAvatar((folder / L"broken.png").wstring(), fallback).Width(), 8);
  EXPECT_EQ(LoadAvatar((folder / L"gone.png").wstring(), fallback).Width(), 8);
  EXPECT_EQ(LoadAvatar(L"", fallback).Width(), 8);
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

}  // namespace
}  // namespace menuvo::menu
