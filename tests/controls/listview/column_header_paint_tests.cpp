// The column header's looks, read back as pixels.
#include <windows.h>

#include <gtest/gtest.h>

#include "controls/listview/column_header.h"
#include "pixel_surface.h"

namespace menuvo::controls {
namespace {

constexpr int kW = 200, kH = 24;

struct HeaderSurface : testing::PixelSurface<kW, kH> {
  int Dark(int left, int top, int right, int bottom) const {
    int n = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x)
        if (const COLORREF c = At(x, y); GetRValue(c) < 100 && GetGValue(c) < 100 && GetBValue(c) < 100) ++n;
    return n;
  }
};

struct HeaderFixture : ::testing::Test {
  TkLVSkinHeader skin;
  TkLVSkinItem item;
  std::vector<TkListColumn> columns{2};
  ColumnHeaderLook look;
  const RECT header{0, 0, kW, kH};
  void SetUp() override {
    for (TkListColumn& c : columns) c.Width = 100;
    skin.HeaderFont.SetColor(Rgb(0, 0, 0));
    look.skin = &skin;
    look.item = &item;
    look.columns = &columns;
  }
  HeaderSurface Paint() {
    HeaderSurface s;
    PaintColumnHeader(s.dc.Get(), header, look);
    return s;
  }
};

// The sorted column shows a triangle at its right end, pointing up while ascending; other
// columns and an unsorted list show none.
TEST_F(HeaderFixture, SortMarkShowsTheSortedColumnAndItsDirection) {
  const RECT cell1{100, 0, 200, kH};
  look.sortColumn = 1;
  for (SortDirection d : {SortDirection::Ascending, SortDirection::Descending}) {
    look.sortDirection = d;
    const RECT mark = SortMarkRect(cell1, look, 1);
    ASSERT_FALSE(IsRectEmpty(&mark));
    const RECT other = SortMarkRect(RECT{0, 0, 100, kH}, look, 0);
    EXPECT_TRUE(IsRectEmpty(&other));
    const HeaderSurface s = Paint();
    const int top = s.Dark(mark.left, mark.top, mark.right, mark.top + 1);
    const int bottom = s.Dark(mark.left, mark.bottom - 1, mark.right, mark.bottom);
    if (d == SortDirection::Ascending)
      EXPECT_GT(bottom, top);
    else
      EXPECT_GT(top, bottom);
    EXPECT_EQ(s.Dark(mark.left - 100, mark.top, mark.right - 100, mark.bottom), 0) << "column 0";
  }
  look.sortDirection = SortDirection::None;
  const RECT none = SortMarkRect(cell1, look, 1);
  EXPECT_TRUE(IsRectEmpty(&none));
  const HeaderSurface s = Paint();
  EXPECT_EQ(s.Dark(180, 0, 200, kH), 0);
}

}  // namespace
}  // namespace menuvo::controls
