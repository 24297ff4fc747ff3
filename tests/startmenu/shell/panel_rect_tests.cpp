#include "startmenu/shell/panel_rect.h"

#include <gtest/gtest.h>

#include "common/shell/shell_logic.h"

namespace menuvo::startmenu {
namespace {

using shell::kEdgeBottom;
using shell::kEdgeLeft;
using shell::kEdgeRight;
using shell::kEdgeTop;

struct PanelCase {
  const char* name;
  int style, edge;
  bool rtl;
  RECT monitor, taskbar;
  PanelBounds expected;
};

class PanelRectTest : public ::testing::TestWithParam<PanelCase> {};

TEST_P(PanelRectTest, Bounds) {
  const PanelCase& c = GetParam();
  const PanelBounds p = PanelRect(c.style, c.edge, c.rtl, c.monitor, c.taskbar);
  EXPECT_EQ(p.x, c.expected.x) << c.name;
  EXPECT_EQ(p.top, c.expected.top) << c.name;
  EXPECT_EQ(p.width, c.expected.width) << c.name;
  EXPECT_EQ(p.height, c.expected.height) << c.name;
}

constexpr RECT kScreen{0, 0, 1920, 1080};
constexpr RECT kBottom{0, 1040, 1920, 1080};

INSTANTIATE_TEST_SUITE_P(
    StylesAndEdges, PanelRectTest,
    ::testing::Values(
        PanelCase{"style 0, bottom", 0, kEdgeBottom, false, kScreen, kBottom, {0, 480, 650, 560}},
        PanelCase{"style 1, bottom", 1, kEdgeBottom, false, kScreen, kBottom, {0, 108, 768, 932}},
        PanelCase{"style 2, bottom", 2, kEdgeBottom, false, kScreen, kBottom,
                  {0, 380, 1440, 660}},
        PanelCase{"style 3, bottom", 3, kEdgeBottom, false, kScreen, kBottom,
                  {0, 108, 1440, 932}},
        PanelCase{"style 4 ignores the taskbar", 4, kEdgeLeft, true, kScreen, {0, 0, 62, 1080},
                  {0, 0, 1920, 1080}},
        PanelCase{"unknown style as 0", 7, kEdgeBottom, false, kScreen, kBottom,
                  {0, 480, 650, 560}},
        PanelCase{"bottom, right to left", 0, kEdgeBottom, true, kScreen, kBottom,
                  {1270, 480, 650, 560}},
        PanelCase{"left", 0, kEdgeLeft, false, kScreen, {0, 0, 62, 1080}, {62, 0, 650, 600}},
        PanelCase{"top", 0, kEdgeTop, false, kScreen, {0, 0, 1920, 40}, {0, 40, 650, 560}},
        PanelCase{"top, right to left", 0, kEdgeTop, true, kScreen, {0, 0, 1920, 40},
                  {1270, 40, 650, 560}},
        PanelCase{"right", 0, kEdgeRight, false, kScreen, {1858, 0, 1920, 1080},
                  {1208, 0, 650, 600}},
        PanelCase{"second monitor", 0, kEdgeBottom, false, {1920, 0, 3200, 1024},
                  {1920, 984, 3200, 1024}, {1920, 424, 650, 560}},
        PanelCase{"no taskbar", 0, kEdgeBottom, false, kScreen, {0, 0, 0, 0},
                  {0, 480, 650, 600}}));

}  // namespace
}  // namespace menuvo::startmenu
