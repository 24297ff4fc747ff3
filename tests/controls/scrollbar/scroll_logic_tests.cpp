/*
 * Tests the scroll-bar arithmetic with no window involved: automatic step sizes, clamping a range
 * and judging whether it scrolls, placing arrows, track and thumb along a bar, hit testing, and
 * mapping a dragged thumb back to a position. Ranges are written as {min, max, page size,
 * position}. Most layout tests start from Vertical, so every expected pixel value rests on its
 * fixed 17-pixel system metrics.
 */
#include <gtest/gtest.h>

#include "controls/scrollbar/scroll_logic.h"

namespace menuvo::controls {
namespace {

// Passing 0 for a step asks for one worked out from the range and page; the expectations pin those
// results, including the lower limit of 1 when the range is tiny.
TEST(ScrollLogic, AutomaticSteps) {
  struct Case {
    ScrollRange range;
    int small, large;  // 0: automatic
    int wantSmall, wantLarge;
  };
  const Case cases[] = {
      {{0, 100, 0, 0}, 0, 0, 3, 10},
      {{0, 100, 50, 0}, 0, 0, 4, 45},
      {{0, 10, 5, 0}, 0, 0, 1, 4},   // floors: 1 and 4
      {{0, 5, 0, 0}, 0, 0, 1, 1},
      {{0, 100, 0, 0}, 7, 20, 7, 20},  // explicit steps used as they are
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SmallStep(c.range, c.small), c.wantSmall);
    EXPECT_EQ(LargeStep(c.range, c.large), c.wantLarge);
  }
}

// Each input is normalised first, and enablement is judged on the result. The full 32-bit span is
// included to check that the clamping arithmetic passes it through unchanged.
TEST(ScrollLogic, EnabledAndClamping) {
  struct Case {
    ScrollRange in;
    bool enabled;
    ScrollRange out;
  };
  const Case cases[] = {
      {{0, 99, 100, 0}, false, {0, 99, 100, 0}},
      {{0, 100, 100, 0}, true, {0, 100, 100, 0}},
      {{0, 100, 0, 150}, true, {0, 100, 0, 100}},        // no page: up to Max
      {{0, 100, 10, 150}, true, {0, 100, 10, 91}},       // Max - PageSize + 1
      {{0, 100, 10, -5}, true, {0, 100, 10, 0}},
      {{50, 10, 0, 20}, true, {50, 50, 0, 50}},          // Max never below Min
      {{INT32_MIN, INT32_MAX, 0, 0}, true, {INT32_MIN, INT32_MAX, 0, 0}},
  };
  for (const Case& c : cases) {
    // ScrollEnabled is asked about the normalised range, so a max below min has already been
    // raised to min. In {0, 99, 100, 0} a page of 100 covers all 100 values, so there is nothing
    // to scroll.
    const ScrollRange n = Normalized(c.in);
    EXPECT_EQ(ScrollEnabled(n), c.enabled);
    EXPECT_EQ(n.max, c.out.max);
    EXPECT_EQ(n.position, c.out.position);
  }
}

// Fixing the system arrow, thickness and thumb sizes at 17 keeps the expected pixels independent
// of the machine's settings.
BarGeometry Vertical(int length) {
  BarGeometry g;
  g.length = length;
  g.systemArrowLength = 17;
  g.systemThickness = 17;
  g.systemThumbLength = 17;
  return g;
}

TEST(ScrollLogic, ThumbLengthAndPlace) {
  BarGeometry g = Vertical(200);
  g.autoArrow = false;  // system arrows: track 17..183 (166 long)
  BarLayout l = LayoutBar(g, {0, 100, 0, 0});
  EXPECT_EQ(l.trackStart, 17);
  EXPECT_EQ(l.trackEnd, 183);
  EXPECT_EQ(l.thumbLength, 17);  // no page: the minimum length
  // At the last position the thumb must end exactly where the track ends.
  l = LayoutBar(g, {0, 100, 0, 100});
  EXPECT_EQ(l.thumb.bottom, 183);
  l = LayoutBar(g, {0, 99, 50, 25});  // 166 * 50 / 100 = 83
  EXPECT_EQ(l.thumbLength, 83);
  // The 83 free pixels are shared among the 50 reachable positions (99 - 50 + 1): 83 * 25 / 50 =
  // 41.5, which rounds to even as 42, so the thumb starts at 59.
  EXPECT_EQ(l.thumbStart, 17 + RoundEven((166 - 83) * 25.0 / 50.0));
  l = LayoutBar(g, {0, 99, 100, 0});  // disabled: no thumb
  EXPECT_EQ(l.thumbLength, 0);
  // With no thumb, a point inside the track still reports the part before the thumb.
  EXPECT_EQ(HitTest(l, {5, 100}), ScrollPart::TrackBefore);
  // Two 17-pixel arrows in 40 pixels leave a 6-pixel track, 17..23, too short for the 17-pixel
  // minimum thumb.
  g.length = 40;  // buttons and the thumb do not fit
  l = LayoutBar(g, {0, 100, 0, 0});
  EXPECT_EQ(l.thumbLength, 0);
  EXPECT_EQ(l.trackBefore.top, 17);
  EXPECT_EQ(l.trackBefore.bottom, 23);
}

TEST(ScrollLogic, ArrowButtonsFollowPicturesAndSwitches) {
  struct Case {
    bool allowArrow, autoArrow, autoSize;
    PartSize first, second;
    int firstLength, secondLength;
  };
  const PartSize none{};
  const PartSize pic{12, 15};
  const Case cases[] = {
      {true, true, true, none, none, 0, 0},      // AutoArrow: no pictures, no buttons
      {true, false, true, none, none, 17, 17},   // otherwise system arrows
      {true, true, true, pic, none, 12, 0},      // a missing second picture: only the second
      {true, true, true, none, pic, 0, 0},       // a missing first picture: both
      {true, true, true, pic, pic, 12, 12},
      {false, false, true, pic, pic, 0, 0},      // AllowArrow off
      {true, true, false, pic, none, 0, 0},
      {true, false, false, pic, none, 17, 17},
  };
  for (const Case& c : cases) {
    BarGeometry g = Vertical(200);
    g.allowArrow = c.allowArrow;
    g.autoArrow = c.autoArrow;
    g.autoSize = c.autoSize;
    g.thickness = 16;
    g.firstButton = c.first;
    g.secondButton = c.second;
    const BarLayout l = LayoutBar(g, {0, 100, 10, 0});
    EXPECT_EQ(l.trackStart, c.firstLength);
    // The second button's length is whatever the track leaves free at the far end of the 200-pixel
    // bar.
    EXPECT_EQ(200 - l.trackEnd, c.secondLength);
  }
}

TEST(ScrollLogic, ThicknessAndCentring) {
  BarGeometry g = Vertical(200);
  g.firstButton = {10, 9};
  g.secondButton = {10, 9};
  g.scrollBg = {1, 13};
  const BarLayout l = LayoutBar(g, {0, 100, 10, 0});
  // The background picture's cross size, 13, sets the thickness; the 9-pixel button is centred in
  // it, leaving 2 on each side: left 2, right 11.
  EXPECT_EQ(l.thickness, 13);
  EXPECT_EQ(l.firstButton.left, 2);
  EXPECT_EQ(l.firstButton.right, 11);
  g.scrollBg = {};
  g.firstButton = g.secondButton = {};
  EXPECT_EQ(LayoutBar(g, {}).thickness, 17);  // no pictures: the system thickness
}

// A page of 20 over 100 values gives positions 0..80; the thumb's start pixel must map back to
// them.
TEST(ScrollLogic, DraggedThumbMapsBackToPositions) {
  BarGeometry g = Vertical(220);
  g.autoArrow = false;
  const ScrollRange r{0, 99, 20, 0};
  const BarLayout l = LayoutBar(g, r);
  const int free = l.TrackLength() - l.thumbLength;
  EXPECT_EQ(PositionForThumb(r, l, l.trackStart), 0);
  EXPECT_EQ(PositionForThumb(r, l, l.trackStart + free), 80);
  // A point past the end of the track is held at the last position rather than running past it.
  EXPECT_EQ(PositionForThumb(r, l, l.trackStart + free + 50), 80);  // kept in the track
  // Round trip: laying out each position and reading its thumb start back must give the same
  // position, so the rounding in both directions agrees.
  for (int pos : {0, 13, 40, 79, 80}) {
    const BarLayout at = LayoutBar(g, {0, 99, 20, pos});
    EXPECT_EQ(PositionForThumb(r, l, at.thumbStart), pos);
  }
}

TEST(ScrollLogic, RoundsTiesToEven) {
  EXPECT_EQ(RoundEven(2.5), 2);
  EXPECT_EQ(RoundEven(3.5), 4);
  EXPECT_EQ(RoundEven(-0.5), 0);
  // Values too large for an int saturate to INT32_MAX instead of overflowing.
  EXPECT_EQ(RoundEven(1e300), INT32_MAX);
}

}  // namespace
}  // namespace menuvo::controls
