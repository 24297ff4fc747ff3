// The Metro apps' menu icons: the tile colour with the logo over it, a plain square when the
// logo is not a picture, and the icon as the menu draws it from the image list.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "startmenu/menu/metro_apps.h"
#include "tests/common/temp/temp_folder.h"
#include "ui/component.h"
#include "ui/image_list.h"
#include "ui/picture.h"

namespace menuvo::menu {
namespace {

namespace fs = std::filesystem;

uint32_t Rgb(uint32_t argb) { return argb & 0xFFFFFF; }

TEST(MetroIcons, TileColourWithTheLogoOverItOrAPlainSquare) {
  ASSERT_TRUE(ui::EnsureGdiplus());
  const fs::path folder = menuvo::testing::FreshTempFolder(L"metro-icons");
  ui::Bitmap32 logo(24, 24);
  logo.Fill(0xFFFFFFFF);
  ASSERT_TRUE(ui::SavePng(logo, (folder / L"logo.png").wstring()));
  std::ofstream(folder / L"fake.png") << "this is not a picture";

  const ui::Bitmap32 plain = MakeMetroIcon(RGB(0x1E, 0x90, 0xFF), (folder / L"fake.png").wstring(), 16);
  ASSERT_EQ(plain.Width(), 16);
  EXPECT_EQ(Rgb(plain.Pixel(8, 8)), 0x1E90FFu);
  EXPECT_EQ(plain.Pixel(0, 0) >> 24, 0xFFu);
  const ui::Bitmap32 missing = MakeMetroIcon(RGB(0, 0xA3, 0), (folder / L"none.png").wstring(), 16);
  EXPECT_EQ(Rgb(missing.Pixel(3, 3)), 0x00A300u);
  const ui::Bitmap32 withLogo = MakeMetroIcon(RGB(0x1E, 0x90, 0xFF), (folder / L"logo.png").wstring(), 16);
  EXPECT_EQ(Rgb(withLogo.Pixel(8, 8)), 0xFFFFFFu);

  // Drawn from the image list as the menu draws it.
  ui::ImageList images(nullptr, 16, 16);
  const int index = images.Add(plain);
  ASSERT_EQ(index, 0);
  ui::Bitmap32 target(16, 16);
  target.Fill(0xFF000000);
  images.Draw(target.Dc(), index, 0, 0);
  GdiFlush();
  EXPECT_EQ(Rgb(target.Pixel(8, 8)), 0x1E90FFu);
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

}  // namespace
}  // namespace menuvo::menu
