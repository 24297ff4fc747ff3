// Every picture of the menu window is built into the executable and loads at the size the
// window draws it; the grouped loaders hand out complete sets.
#include "startmenu/menu/skin/menu_pictures.h"

#include <gtest/gtest.h>

#include "ui/picture.h"

namespace menuvo::menu::skin {
namespace {

TEST(MenuPictures, EveryResourceLoadsAtItsSize) {
  ASSERT_TRUE(ui::EnsureGdiplus());
  const auto resources = AllMenuPictureResources();
  EXPECT_EQ(resources.size(), 67u);
  for (const auto& r : resources) {
    const ui::Picture picture = LoadMenuPicture(r.name);
    ASSERT_FALSE(picture.Empty()) << "missing resource";
    EXPECT_EQ(picture.Width(), r.width);
    EXPECT_EQ(picture.Height(), r.height);
    EXPECT_TRUE(picture.HasAlpha());
  }
  EXPECT_TRUE(LoadMenuPicture(L"MENU_NO_SUCH_PICTURE").Empty());
}

void ExpectSizes(const std::vector<ui::Picture>& pictures, std::vector<SIZE> sizes) {
  ASSERT_EQ(pictures.size(), sizes.size());
  for (size_t i = 0; i < sizes.size(); ++i) {
    EXPECT_EQ(pictures[i].Width(), sizes[i].cx) << "picture " << i;
    EXPECT_EQ(pictures[i].Height(), sizes[i].cy) << "picture " << i;
  }
}

TEST(MenuPictures, StoresHoldTheirPicturesInIndexOrder) {
  ASSERT_TRUE(ui::EnsureGdiplus());
  const auto rounded = LoadRoundedPictures();
  ExpectSizes(rounded, {{138, 34}, {138, 34}, {6, 6}, {2, 6}, {6, 6}, {6, 2},
                        {6, 6}, {2, 6}, {6, 6}, {6, 2}, {2, 2}});
  // The plain white piece is copied when stretched over a panel; a rounded corner blends.
  EXPECT_TRUE(rounded[10].Opaque());
  EXPECT_FALSE(rounded[2].Opaque());
  std::vector<SIZE> buttons, arrows;
  for (int set = 0; set < 4; ++set)
    for (int state = 0; state < 3; ++state) {
      buttons.push_back({set < 2 ? 104 : 67, 30});
      arrows.push_back({26, 30});
    }
  ExpectSizes(LoadShutdownLeftPictures(), buttons);
  ExpectSizes(LoadShutdownDownPictures(), arrows);
  ExpectSizes(LoadTreeviewSelectPictures(), {{246, 40}, {246, 20}, {240, 36}, {246, 36}});
  EXPECT_EQ(PowerSetIndex(3), 9);
}

TEST(MenuPictures, GroupsLoadCompletely) {
  ASSERT_TRUE(ui::EnsureGdiplus());
  const auto panel = LoadLeftPanelPictures();
  for (const ui::Picture* p : {&panel.topLeft, &panel.topCenter, &panel.topRight, &panel.centerLeft,
                               &panel.center, &panel.centerRight, &panel.bottomLeft,
                               &panel.bottomCenter, &panel.bottomRight})
    EXPECT_FALSE(p->Empty());
  EXPECT_EQ(panel.topLeft.Width(), 6);
  // Style 0's panel is plain opaque white.
  EXPECT_EQ(panel.center.Bitmap().Pixel(0, 0), 0xFFFFFFFFu);
  const auto border = LoadBorderPictures();
  for (const ui::Picture* p : {&border.top, &border.bottom, &border.left, &border.right,
                               &border.topLeft, &border.topRight})
    EXPECT_FALSE(p->Empty());
  EXPECT_EQ(LoadLeftSeparator().Bitmap().Pixel(0, 0), 0xFFD8D8D8u);
  for (const auto& p : LoadRightSeparators()) EXPECT_EQ(p.Width(), 2);
  EXPECT_EQ(LoadSearchFrame().Height(), 30);
  for (const auto& p : LoadMagnifierPictures()) EXPECT_EQ(p.Width(), 24);
  for (const auto& p : LoadClearButtonPictures()) EXPECT_EQ(p.Width(), 24);
  const auto logo = LoadProgramLogoPictures();
  EXPECT_FALSE(logo[0].SameAs(logo[1]));  // the two directions differ
  EXPECT_FALSE(LoadSeeMoreResultsLogo().Empty());
  const auto arrows = LoadRowArrowPictures();
  EXPECT_EQ(arrows[0].Width(), 5);
  EXPECT_EQ(arrows[1].Height(), 9);
  EXPECT_FALSE(arrows[0].SameAs(arrows[1]));  // white and dark
}

}  // namespace
}  // namespace menuvo::menu::skin
