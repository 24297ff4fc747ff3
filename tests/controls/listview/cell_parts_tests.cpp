/*
 * Tests the geometry helpers for list rows: where cells and the row check box fall as the row
 * scrolls, the boxes drawn inside a cell, and how a group header row places its check box, expand
 * button, text and line. Each helper takes rectangles and sizes and returns rectangles, so every
 * case is a plain computation checked against expected coordinates.
 */
#include <gtest/gtest.h>

#include "controls/listview/cell_parts.h"
#include "list_test_support.h"

namespace menuvo::controls {
namespace {

// Gives the address of a rectangle so that a returned temporary can be passed to EqualRect or
// IsRectEmpty. The temporary lives until the end of the full expression, which covers those calls.
const RECT* ToPtr(const RECT& r) { return &r; }

// Builds columns with only Width set; every other field keeps its default.
std::vector<TkListColumn> Columns(std::initializer_list<int> widths) {
  std::vector<TkListColumn> out;
  for (int w : widths) {
    TkListColumn c;
    c.Width = w;
    out.push_back(c);
  }
  return out;
}

TEST(CellParts, CellsFollowTheRowCheckBoxAndTheHorizontalScroll) {
  struct Case {
    bool checkBox;
    int boxWidth;
    int scrollX;
    std::vector<LONG> lefts, rights;
    RECT box;
  };
  // In a row 26 high with columns of 100, 60 and 100, the row check box sits 10 from the left and
  // (26 - 16) / 2 = 5 from the top. The first cell starts 5 past the box's right edge (26 + 5 =
  // 31), and the other cells keep their column edges. Scrolling by 40 shifts everything left, so
  // 31 - 40 = -9.
  const Case cases[] = {
      {false, 16, 0, {0, 100, 160}, {100, 160, 260}, RECT{}},
      {true, 16, 0, {31, 100, 160}, {100, 160, 260}, RECT{10, 5, 26, 21}},
      {true, 20, 0, {35, 100, 160}, {100, 160, 260}, RECT{10, 5, 30, 21}},  // a wider box picture
      {true, 16, 40, {-9, 60, 120}, {60, 120, 220}, RECT{-30, 5, -14, 21}},
  };
  for (const Case& c : cases) {
    ItemRowGeometry g;
    g.row = RECT{0, 0, 300, 26};
    g.rowCheckBox = c.checkBox;
    g.scrollX = c.scrollX;
    g.checkBox = SIZE{c.boxWidth, 16};
    const std::vector<RECT> cells = CellRects(Columns({100, 60, 100}), g);
    ASSERT_EQ(cells.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(cells[i].left, c.lefts[i]) << i << " scroll " << c.scrollX;
      EXPECT_EQ(cells[i].right, c.rights[i]) << i;
    }
    EXPECT_TRUE(EqualRect(&c.box, ToPtr(RowCheckBoxRect(g)))) << c.checkBox << " " << c.scrollX;
  }
}

TEST(CellParts, BoxesInsideCells) {
  const RECT cell{100, 26, 200, 52};
  // The box is inset 2 pixels on each side, giving 100 + 2 and 200 - 2. The 20-pixel box is
  // centred in the 26-pixel cell at 26 + 3 = 29.
  const RECT box = CellBoxRect(cell, 20);
  EXPECT_EQ(box.left, 102);
  EXPECT_EQ(box.right, 198);
  EXPECT_EQ(box.top, 29);
  EXPECT_EQ(box.bottom, 49);
  const RECT low = CellBoxRect(RECT{0, 0, 50, 14}, 20);  // never taller than the row less 2
  EXPECT_EQ(low.bottom - low.top, 12);
  // The drop button takes the right 20 pixels of the box: 198 - 20 = 178.
  const RECT drop = ComboButtonRect(box);
  EXPECT_EQ(drop.left, 178);
  EXPECT_EQ(drop.right, 198);
  // In a box narrower than the button, the button's left edge is held at the box's left.
  const RECT narrow = ComboButtonRect(RECT{0, 0, 10, 20});
  EXPECT_EQ(narrow.left, 0);
  // The cell check box sits 10 in from the cell's left and is centred vertically at 26 + (26 - 16)
  // / 2 = 31.
  const RECT check = CellCheckBoxRect(cell, 10, SIZE{16, 16});
  EXPECT_EQ(check.left, 110);
  EXPECT_EQ(check.top, 31);
}

TEST(CellParts, HeaderRowPlacesCheckBoxButtonTextAndLine) {
  TkListItems items;
  testing::AddGroups(items, 1);
  TkListGroup& group = *items.Groups()[0];
  TkLVSkinGroup skin;  // check boxes at 5
  const RECT row{0, 0, 300, 26};
  struct Case {
    TkGroupBtnAlign align;
    bool checks;
    RECT checkBox, button;
    int textLeft, reserve;
  };
  using A = TkGroupBtnAlign;
  // In the 26-high row, the 16 x 16 box and button both sit at top 5. A right-aligned button ends
  // at 285, and the text starts at the indent of 10 when nothing sits before it.
  const Case cases[] = {
      {A::tkgNone, false, {}, {}, 10, 0},
      {A::tkgRight, false, {}, {269, 5, 285, 21}, 10, 33},
      {A::tkgLeft, false, {}, {5, 5, 21, 21}, 26, 0},
      {A::tkgNone, true, {5, 5, 21, 21}, {}, 31, 0},
      {A::tkgLeft, true, {5, 5, 21, 21}, {26, 5, 42, 21}, 47, 0},  // the button after the box
  };
  for (const Case& c : cases) {
    group.GroupExpandBtnAlign = c.align;
    const HeaderRowParts parts = HeaderRowLayout(skin, group, row, 10, c.checks, SIZE{16, 16}, SIZE{16, 16});
    EXPECT_TRUE(EqualRect(&parts.checkBox, &c.checkBox)) << int(c.align) << c.checks;
    EXPECT_TRUE(EqualRect(&parts.button, &c.button)) << int(c.align) << c.checks;
    EXPECT_EQ(parts.textLeft, c.textLeft) << int(c.align) << c.checks;
    EXPECT_EQ(parts.lineRightReserve, c.reserve) << int(c.align) << c.checks;
  }
  group.GroupHeadCheckbox = false;  // the group's own switch hides the header box
  group.GroupExpandBtnAlign = A::tkgNone;
  EXPECT_TRUE(IsRectEmpty(ToPtr(HeaderRowLayout(skin, group, row, 10, true, SIZE{16, 16}, SIZE{16, 16}).checkBox)));
}

}  // namespace
}  // namespace menuvo::controls
