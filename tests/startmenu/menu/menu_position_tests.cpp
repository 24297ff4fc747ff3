#include "startmenu/menu/menu_position.h"

#include <gtest/gtest.h>

#include "common/shell/shell_logic.h"

namespace menuvo::menu {
namespace {

struct PositionCase {
  const char* name;
  int edge;
  bool rtl;
  RECT taskbar;
  int width, height;
  POINT topLeft, anchor;
};

class MenuPositionTest : public ::testing::TestWithParam<PositionCase> {};

TEST_P(MenuPositionTest, BesideTheStartButton) {
  const PositionCase& c = GetParam();
  const MenuPlacement p = ComputeMenuPosition(c.edge, c.rtl, c.taskbar, c.width, c.height);
  EXPECT_EQ(p.topLeft.x, c.topLeft.x) << c.name;
  EXPECT_EQ(p.topLeft.y, c.topLeft.y) << c.name;
  EXPECT_EQ(p.pictureAnchor.x, c.anchor.x) << c.name;
  EXPECT_EQ(p.pictureAnchor.y, c.anchor.y) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Edges, MenuPositionTest,
    ::testing::Values(
        // Bottom edge touches the taskbar's top; the picture stands 30 pixels above.
        PositionCase{"bottom", shell::kEdgeBottom, false, {0, 1040, 1920, 1080}, 410, 560,
                     {0, 480}, {298, 450}},
        PositionCase{"bottom, right to left", shell::kEdgeBottom, true, {0, 1040, 1920, 1080},
                     410, 560, {1510, 480}, {1808, 450}},
        PositionCase{"top", shell::kEdgeTop, false, {0, 0, 1920, 40}, 410, 560, {0, 40},
                     {298, 40}},
        PositionCase{"top, right to left", shell::kEdgeTop, true, {0, 0, 1920, 40}, 410, 560,
                     {1510, 40}, {1808, 40}},
        PositionCase{"left", shell::kEdgeLeft, false, {0, 0, 62, 1080}, 410, 560, {0, 50},
                     {298, 50}},
        PositionCase{"right", shell::kEdgeRight, false, {1858, 0, 1920, 1080}, 410, 560,
                     {1510, 50}, {1808, 50}},
        PositionCase{"narrow menu rounds toward zero", shell::kEdgeLeft, false, {0, 0, 62, 1080},
                     290, 400, {0, 50}, {239, 50}}));

}  // namespace
}  // namespace menuvo::menu
