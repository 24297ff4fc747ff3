// The right column's rows: the height it asks for and where each row, separator and arrow
// goes, down to the power row.
#include <gtest/gtest.h>

#include "common/ini/taskbar_info.h"
#include "startmenu/menu/right_column_layout.h"

namespace menuvo::menu {
namespace {

RightValues Defaults() {
  RightValues v{};
  for (size_t i = 0; i < v.size(); ++i) v[i] = ini::RightItemDefault(ini::RightItem(i));
  return v;
}

TEST(RightColumnHeight, RowsAndGroupGapsPlusTheEdgesAllowance) {
  using ini::RightItem;
  RightValues none{};
  RightValues documents{};
  documents[size_t(RightItem::Documents)] = 1;
  RightValues computer = documents;
  computer[size_t(RightItem::Computer)] = 2;
  RightValues metro{};
  metro[size_t(RightItem::SwitchToMetro)] = 1;  // counts with the last group's gap
  RightValues odd{};
  odd[size_t(RightItem::Run)] = 3;  // neither link nor submenu: not shown
  struct Case {
    const char* name;
    RightValues values;
    int bottom, left;
  } cases[] = {
      {"none", none, 100, 130},
      {"one row", documents, 136, 166},
      {"second group", computer, 178, 208},
      {"switch to metro", metro, 142, 172},
      {"unknown value", odd, 100, 130},
      {"defaults", Defaults(), 13 * 36 + 12 + 100, 13 * 36 + 12 + 130},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RightColumnHeight(c.values, ini::kEdgeBottom), c.bottom) << c.name;
    for (int edge : {ini::kEdgeLeft, ini::kEdgeTop, ini::kEdgeRight})
      EXPECT_EQ(RightColumnHeight(c.values, edge), c.left) << c.name;
  }
}

TEST(LayoutRightColumn, RowsStackBySixAndThirtyAndStopAboveThePowerRow) {
  RightValues all{};
  all.fill(1);
  all[1] = 2;  // Documents with its submenu
  all[4] = 2;  // Homegroup has no arrow whatever its value
  RightColumnInput in;
  in.anchorY = -30;  // bottom taskbar: the picture stands above the window
  in.powerTop = 485;
  const RightColumnPlaces p = LayoutRightColumnFor(all, in);
  for (int row = 0; row < 8; ++row) {
    EXPECT_TRUE(p.rows[size_t(row)].visible) << row;
    EXPECT_EQ(p.rows[size_t(row)].top, 40 + 36 * row) << row;
    EXPECT_EQ(p.rows[size_t(row)].captionTop, 48 + 36 * row) << row;
  }
  EXPECT_TRUE(p.rows[1].arrowVisible);
  EXPECT_EQ(p.rows[1].arrow.x, 266 + 136 - 5 - 10);
  EXPECT_EQ(p.rows[1].arrow.y, 86);
  EXPECT_FALSE(p.rows[0].arrowVisible);  // a link only
  EXPECT_FALSE(p.rows[4].arrowVisible);
  EXPECT_TRUE(p.separatorVisible[0]);
  EXPECT_EQ(p.separatorTop[0], 292 + 36);
  EXPECT_EQ(p.rows[8].top, 334);
  EXPECT_TRUE(p.rows[11].visible);   // 442 + 31 fits above 485
  EXPECT_FALSE(p.rows[12].visible);  // 478 + 31 does not
  EXPECT_FALSE(p.separatorVisible[1]);  // no room for the third group's line
  for (int row = 12; row < kRightRowCount; ++row) EXPECT_FALSE(p.rows[size_t(row)].visible) << row;
}

TEST(LayoutRightColumn, HiddenPictureAndEmptyGroupsCloseUp) {
  RightValues v{};
  v[0] = 1;   // group 1
  v[15] = 1;  // group 3 (group 2 empty)
  v[22] = 1;  // group 4
  RightColumnInput in;
  in.anchorY = 0;
  in.powerTop = 600;
  in.hideAccountPicture = true;
  in.largeText = true;
  const RightColumnPlaces p = LayoutRightColumnFor(v, in);
  EXPECT_EQ(p.rows[0].top, 40);
  EXPECT_EQ(p.rows[0].captionTop, 45);
  EXPECT_FALSE(p.separatorVisible[0]);
  EXPECT_TRUE(p.separatorVisible[1]);
  EXPECT_EQ(p.separatorTop[1], 76);
  EXPECT_EQ(p.rows[15].top, 82);
  EXPECT_EQ(p.separatorTop[2], 118);
  EXPECT_EQ(p.rows[22].top, 124);
}

}  // namespace
}  // namespace menuvo::menu
