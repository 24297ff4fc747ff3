/*
 * Covers TDesignRect's setters and OnChange callback, then NinePartPieces, which cuts a
 * destination rectangle into up to nine pieces from the picture size and the margins. DrawNinePart
 * is then checked on real pixels: corners are copied at their own size, edges and centre are
 * stretched, and alpha blends over what is already drawn.
 */
#include <gtest/gtest.h>

#include "controls/design_rect.h"
#include "test_support.h"
#include "ui/types.h"

namespace menuvo::controls {
namespace {

// Builds margins with all four sides given, so nothing is copied from left or top.
TDesignRect Margins(int l, int t, int r, int b) {
  TDesignRect m;
  m.SetMargins(l, t, r, b);
  return m;
}

TEST(DesignRect, SettersCallOnChangeOnlyForNewValues) {
  TDesignRect rect;
  int changes = 0;
  bool sawRequest = false;
  rect.OnChange = [&](TDesignRect& r) {
    ++changes;
    sawRequest = sawRequest || r.Requested();
  };
  // The second SetLeft(5) sets the value already held and makes no call, so with SetStretchMode
  // the count is 2.
  rect.SetLeft(5);
  rect.SetLeft(5);
  rect.SetStretchMode(sdmFill);
  EXPECT_EQ(changes, 2);
  rect.SetMargins(3, 4);  // no change call; -1000 copies left/top
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(rect.Right(), 3);
  EXPECT_EQ(rect.Bottom(), 4);
  // Some OnChange call up to here has seen Requested() true, but once the calls return the flag
  // reads false again.
  rect.SetEmpty(false);
  EXPECT_TRUE(sawRequest);
  EXPECT_FALSE(rect.Requested());
  TDesignRect same = Margins(3, 4, 3, 4);
  // The margins match the ones held, so only the change request raises the count to 3.
  rect.Assign(&same);
  EXPECT_EQ(changes, 3);  // the request only
  rect.Assign(nullptr);
  EXPECT_TRUE(rect.Empty());
  EXPECT_EQ(rect.StretchMode(), sdmFill);  // assigning keeps the mode
}

TEST(NinePart, PiecesFollowTheMargins) {
  // Each case lists the expected destination rectangles in the order the pieces come back. For
  // example, "all nine" gives four 10-pixel corners, edges between them, and the centre last at
  // 20..90 x 20..60. When the destination is within a pixel of the picture's size in one
  // direction, only the three pieces along the other direction are made. When the margins leave no
  // middle in the picture, only the four corners are made.
  struct Case {
    const char* what;
    int W, H;
    RECT dest;
    TDesignRect margins;
    std::vector<RECT> dests;
  } cases[] = {
      {"empty margins: one stretched piece", 30, 30, {0, 0, 90, 60}, TDesignRect(), {{0, 0, 90, 60}}},
      {"all nine", 30, 30, {10, 10, 100, 70}, Margins(10, 10, 10, 10),
       {{10, 10, 20, 20}, {20, 10, 90, 20}, {90, 10, 100, 20}, {10, 20, 20, 60}, {90, 20, 100, 60},
        {10, 60, 20, 70}, {20, 60, 90, 70}, {90, 60, 100, 70}, {20, 20, 90, 60}}},
      {"height within one pixel: columns only", 30, 30, {0, 0, 100, 31}, Margins(10, 10, 10, 10),
       {{0, 0, 10, 31}, {90, 0, 100, 31}, {10, 0, 90, 31}}},
      {"width fits: rows only", 30, 30, {0, 0, 30, 80}, Margins(10, 10, 10, 10),
       {{0, 0, 30, 10}, {0, 70, 30, 80}, {0, 10, 30, 70}}},
      {"no middle in the picture: no edges or centre", 20, 20, {0, 0, 50, 50}, Margins(10, 10, 10, 10),
       {{0, 0, 10, 10}, {40, 0, 50, 10}, {0, 40, 10, 50}, {40, 40, 50, 50}}},
  };
  for (const Case& c : cases) {
    auto pieces = NinePartPieces(c.W, c.H, c.dest, c.margins);
    ASSERT_EQ(pieces.size(), c.dests.size()) << c.what;
    for (size_t i = 0; i < pieces.size(); ++i) EXPECT_EQ(pieces[i].dest, c.dests[i]) << c.what << " #" << i;
  }
}

// A 30x30 picture: red 10-pixel corners, green edges, blue centre.
ui::Picture Skin() {
  ui::Bitmap32 b(30, 30);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) {
      // A pixel counts as an edge in one direction when it lies in a 10-pixel margin. It is red
      // when it is in a margin both ways, green when in one, and blue when in neither.
      bool edgeX = x < 10 || x >= 20, edgeY = y < 10 || y >= 20;
      b.SetPixel(x, y, edgeX && edgeY ? 0xFFFF0000u : (edgeX || edgeY) ? 0xFF00FF00u : 0xFF0000FFu);
    }
  b.SetPixel(0, 0, 0xFFFFFFFFu);  // marks the corner's own first pixel
  return ui::Picture(std::move(b), true);
}

TEST(NinePart, CornersStayUnscaledWhenDrawn) {
  ui::Bitmap32 target(100, 60);
  // A 30x30 picture into 100x60: the corners stay 10x10, the top edge spreads 10 source columns
  // over 80, and the centre stretches 10x10 over 80x40.
  DrawNinePart(target.Dc(), Skin(), RECT{0, 0, 100, 60}, Margins(10, 10, 10, 10));
  ::GdiFlush();
  EXPECT_EQ(target.Pixel(0, 0), 0xFFFFFFFFu);   // the corner pixel, not stretched
  EXPECT_EQ(target.Pixel(1, 1), 0xFFFF0000u);
  EXPECT_EQ(target.Pixel(9, 9), 0xFFFF0000u);   // corner ends at 10
  EXPECT_EQ(target.Pixel(10, 5), 0xFF00FF00u);  // top edge starts
  EXPECT_EQ(target.Pixel(89, 5), 0xFF00FF00u);
  EXPECT_EQ(target.Pixel(90, 5), 0xFFFF0000u);  // right corner
  EXPECT_EQ(target.Pixel(50, 30), 0xFF0000FFu); // stretched centre
  EXPECT_EQ(target.Pixel(99, 59), 0xFFFF0000u);
}

TEST(NinePart, AlphaIsBlendedOverWhatIsBehind) {
  ui::Bitmap32 target(20, 20);
  target.Fill(0xFF000000u);
  // White at alpha 0x80 over opaque black should give red near 128; the tolerance of 2 allows for
  // rounding in the blend.
  DrawNinePart(target.Dc(), testing::SolidPicture(20, 20, 0x80FFFFFFu), RECT{0, 0, 20, 20}, TDesignRect());
  ::GdiFlush();
  EXPECT_NEAR(testing::Red(target.Pixel(5, 5)), 128, 2);
  ui::Bitmap32 untouched(4, 4);
  // An empty picture draws nothing, so the fresh bitmap keeps its zero pixels.
  DrawNinePart(untouched.Dc(), ui::Picture(), RECT{0, 0, 4, 4}, TDesignRect());  // nothing drawn
  EXPECT_EQ(untouched.Pixel(1, 1), 0u);
}

}  // namespace
}  // namespace menuvo::controls
