// The column header's looks, read back as pixels.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "controls/listview/column_header.h"
#include "pixel_surface.h"
#include "test_support.h"

namespace menuvo::controls {
namespace {

// Two 100-pixel columns across, one header row high.
constexpr int kW = 200, kH = 24;

struct HeaderSurface : testing::PixelSurface<kW, kH> {
  // Counts pixels in the half-open rectangle whose red, green and blue are all below 100, so marks
  // drawn in black stand out from the light gradient.
  int Dark(int left, int top, int right, int bottom) const {
    int n = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x)
        if (const COLORREF c = At(x, y); GetRValue(c) < 100 && GetGValue(c) < 100 && GetBValue(c) < 100) ++n;
    return n;
  }
};

// Two 100-pixel columns without captions under a black header font.
struct HeaderScene {
  TkLVSkinHeader skin;
  TkLVSkinItem item;
  std::vector<TkListColumn> columns{2};
  ColumnHeaderLook look;
  const RECT header{0, 0, kW, kH};
  HeaderScene() {
    for (TkListColumn& c : columns) c.Width = 100;
    skin.HeaderFont.SetColor(Rgb(0, 0, 0));
    look.skin = &skin;
    look.item = &item;
    look.columns = &columns;
  }
  // The look holds pointers to this scene's own skin, item and columns. A copy's look would still
  // point at the original, so copying is ruled out.
  HeaderScene(const HeaderScene&) = delete;
  // Paints into a fresh surface on each call, so earlier paints never show through.
  HeaderSurface Paint() {
    HeaderSurface s;
    PaintColumnHeader(s.dc.Get(), header, look);
    return s;
  }
};
struct HeaderFixture : ::testing::Test, HeaderScene {};

// The sorted column shows a triangle at its right end, pointing up while ascending; other
// columns and an unsorted list show none.
TEST_F(HeaderFixture, SortMarkShowsTheSortedColumnAndItsDirection) {
  const RECT cell1{100, 0, 200, kH};
  // Column 1 is the sorted one. The mark is checked in both directions against column 0 and then
  // against the unsorted state.
  look.sortColumn = 1;
  for (SortDirection d : {SortDirection::Ascending, SortDirection::Descending}) {
    look.sortDirection = d;
    const RECT mark = SortMarkRect(cell1, look, 1);
    ASSERT_FALSE(IsRectEmpty(&mark));
    const RECT other = SortMarkRect(RECT{0, 0, 100, kH}, look, 0);
    EXPECT_TRUE(IsRectEmpty(&other));
    const HeaderSurface s = Paint();
    // These are the mark's first and last rows. A triangle pointing up has its wide base in the
    // bottom row, so ascending shows more dark pixels there.
    const int top = s.Dark(mark.left, mark.top, mark.right, mark.top + 1);
    const int bottom = s.Dark(mark.left, mark.bottom - 1, mark.right, mark.bottom);
    if (d == SortDirection::Ascending)
      EXPECT_GT(bottom, top);
    else
      EXPECT_GT(top, bottom);
    // The same rectangle shifted 100 to the left, into column 0, must hold no dark pixel.
    EXPECT_EQ(s.Dark(mark.left - 100, mark.top, mark.right - 100, mark.bottom), 0) << "column 0";
  }
  look.sortDirection = SortDirection::None;
  const RECT none = SortMarkRect(cell1, look, 1);
  EXPECT_TRUE(IsRectEmpty(&none));
  const HeaderSurface s = Paint();
  // Unsorted, the right 20 pixels of column 1 stay free of dark pixels.
  EXPECT_EQ(s.Dark(180, 0, 200, kH), 0);
}

TEST(HeaderSkin, Defaults) {
  const TkLVSkinHeader skin;
  EXPECT_FALSE(skin.VertScrollBarCross);
  EXPECT_EQ(skin.GradientColorStart, Color(12632256));
  // The gradient's stop colour follows the system button-face colour.
  EXPECT_EQ(ToColorRef(skin.GradientColorStop), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(skin.HeaderDividingColor, Rgb(255, 255, 255));
  EXPECT_EQ(skin.HeaderCheckboxLeftOffset, 5);
  EXPECT_EQ(skin.HeaderLeftOffSet, 0);
  for (const ui::Picture* p : {&skin.HeaderHoverImage, &skin.HeaderPressImage, &skin.HeaderBackGround,
                               &skin.HeaderChecked, &skin.HeaderUnChecked, &skin.HeaderDividingPic})
    EXPECT_TRUE(p->Empty());
}

// Gradients come out a few steps off their colours.
bool Near(COLORREF a, COLORREF b) {
  // Each channel may differ by up to 6.
  return std::abs(GetRValue(a) - GetRValue(b)) <= 6 && std::abs(GetGValue(a) - GetGValue(b)) <= 6 &&
         std::abs(GetBValue(a) - GetBValue(b)) <= 6;
}

// Each skin value where it shows: cells are 0..100 and 100..200, the header 24 high.
TEST(HeaderSkin, SkinPicturesAndColoursTakeTheirPlaces) {
  using menuvo::testing::SolidPicture;
  const COLORREF silver = RGB(192, 192, 192), white = RGB(255, 255, 255), red = RGB(255, 0, 0),
                 green = RGB(0, 128, 0), blue = RGB(0, 0, 255), yellow = RGB(255, 255, 0);
  // The column header parts of columns 0 and 1, used as the hot and pressed parts.
  const PartRef hot0{kColumnHeaderRow, 0, CellPart::ColumnHeader, -1};
  const PartRef hot1{kColumnHeaderRow, 1, CellPart::ColumnHeader, -1};
  // A checked 12 x 12 picture at offset 20 spans x 20..32 of column 0, so x 25 shows it and x 15
  // does not.
  auto checkedAt20 = [](HeaderScene& f) {
    f.look.checkBox = f.look.checked = true;
    f.skin.HeaderChecked = SolidPicture(12, 12, 0xFF0000FF);
    f.skin.HeaderCheckboxLeftOffset = 20;
  };
  auto hoverOn0 = [hot0](HeaderScene& f) {
    f.skin.HeaderHoverImage = SolidPicture(8, 8, 0xFFFFFF00);
    f.look.hot = hot0;
  };
  struct Case {
    const char* name;
    std::function<void(HeaderScene&)> setUp;
    int x, y;
    COLORREF expected;
    // When false, the sampled pixel must not be near the expected colour.
    bool equal = true;
  };
  const Case cases[] = {
      {"gradient start at the top", [](HeaderScene&) {}, 50, 0, silver},
      {"white divider", [](HeaderScene&) {}, 99, 12, white},
      {"divider colour", [](HeaderScene& f) { f.skin.HeaderDividingColor = Rgb(255, 0, 0); }, 99, 12, red},
      {"no divider", [](HeaderScene& f) { f.skin.HeaderDividingColor = kColorNone; }, 99, 12, white, false},
      {"dividing picture", [](HeaderScene& f) { f.skin.HeaderDividingPic = SolidPicture(3, 10, 0xFF008000); },
       97, 12, green},
      {"dividing picture, not its line", [](HeaderScene& f) { f.skin.HeaderDividingPic = SolidPicture(3, 10, 0xFF008000); },
       99, 4, white, false},
      {"background picture", [](HeaderScene& f) { f.skin.HeaderBackGround = SolidPicture(8, 8, 0xFF0000FF); }, 50, 1, blue},
      {"hover picture on the hot cell",
       hoverOn0,
       50, 2, yellow},
      {"hover picture not on the others",
       hoverOn0,
       150, 2, silver},
      {"press picture while held over",
       [hot1](HeaderScene& f) {
         // Both hover and press pictures are set, with the cell hot and pressed at once; the press
         // picture is the one that shows.
         f.skin.HeaderHoverImage = SolidPicture(8, 8, 0xFFFFFF00);
         f.skin.HeaderPressImage = SolidPicture(8, 8, 0xFFFF0000);
         f.look.hot = f.look.pressed = hot1;
       },
       150, 2, red},
      {"checked picture at the offset",
       checkedAt20,
       25, 12, blue},
      {"nothing before the offset",
       checkedAt20,
       15, 12, blue, false},
      {"unchecked picture",
       [](HeaderScene& f) {
         // A box that is not checked shows the unchecked picture from the default offset of 5, 12
         // wide, so x 10 lies within it.
         f.look.checkBox = true;
         f.skin.HeaderChecked = SolidPicture(12, 12, 0xFF0000FF);
         f.skin.HeaderUnChecked = SolidPicture(12, 12, 0xFF008000);
       },
       10, 12, green},
  };
  for (const Case& c : cases) {
    // A fresh scene for each case, since a scene cannot be copied and each setUp changes it.
    HeaderScene f;
    c.setUp(f);
    const HeaderSurface s = f.Paint();
    const COLORREF at = s.At(c.x, c.y);
    EXPECT_EQ(Near(at, c.expected), c.equal) << c.name << ": " << std::hex << at;
  }
}

}  // namespace
}  // namespace menuvo::controls
