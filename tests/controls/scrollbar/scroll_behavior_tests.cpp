/*
 * Covers ScrollBehavior, the windowless logic of the scroll bar. Calls to MouseMove, MouseDown,
 * MouseUp and Tick drive paging, arrow repeat, thumb dragging and the wheel over a ScrollRange.
 * The results are read back through Range, Layout, TimerInterval and Pressed, and through the
 * OnScroll, OnChange and OnTrackEnd callbacks, which the Bar helper records.
 */
#include <gtest/gtest.h>

#include <vector>

#include "controls/scrollbar/scroll_behavior.h"

namespace menuvo::controls {
namespace {

// Wraps a behaviour with fixed geometry and counts its callbacks.
struct Bar {
  ScrollBehavior b;
  std::vector<int> scrolls;
  int changes = 0;
  int trackEnds = 0;
  explicit Bar(ScrollRange r, bool autoArrow = false) {
    BarGeometry g;
    g.length = 217;
    g.autoArrow = autoArrow;
    b.SetGeometry(g);
    b.SetRange(r);
    b.OnScroll = [this](int delta, ScrollStepKind) { scrolls.push_back(delta); };
    b.OnChange = [this] { ++changes; };
    b.OnTrackEnd = [this] { ++trackEnds; };
  }
  // Centre of a part's rectangle in the current layout.
  POINT Mid(ScrollPart part) const {
    const RECT& r = PartRect(b.Layout(), part);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
};

// Holding the mouse on the track pages until the thumb reaches the mouse, then stops.
TEST(ScrollBehavior, PagingStopsWhenTheThumbReachesTheMouse) {
  Bar bar({0, 999, 100, 0});
  const POINT mouse{8, 170};
  ASSERT_EQ(HitTest(bar.b.Layout(), mouse), ScrollPart::TrackAfter);
  bar.b.MouseMove(mouse);
  bar.b.MouseDown(mouse);
  // The first page moves by 90 at the moment of the press, before any tick.
  EXPECT_EQ(bar.b.Range().position, 90);  // the first page at once
  // The first repeat waits 500; after ticking, the interval is 50.
  EXPECT_EQ(bar.b.TimerInterval(), 500u);
  // Forty ticks are more than enough for paging to reach the mouse and stop.
  for (int i = 0; i < 40; ++i) bar.b.Tick();
  EXPECT_EQ(bar.b.TimerInterval(), 50u);
  const BarLayout& l = bar.b.Layout();
  EXPECT_LE(l.thumbStart, mouse.y);
  EXPECT_GT(l.thumbStart + l.thumbLength, mouse.y);  // the thumb is under the mouse
  const int stopped = bar.b.Range().position;
  EXPECT_LT(stopped, 900);
  bar.b.Tick();
  EXPECT_EQ(bar.b.Range().position, stopped);
  bar.b.MouseUp(mouse);
  EXPECT_EQ(bar.b.TimerInterval(), 0u);
  EXPECT_EQ(bar.trackEnds, 1);
  // Each scroll step was followed by exactly one OnChange.
  EXPECT_EQ(bar.changes, static_cast<int>(bar.scrolls.size()));
}

TEST(ScrollBehavior, ArrowsStepBySmallChangeAndRepeat) {
  Bar bar({0, 100, 0, 50});
  const POINT down = bar.Mid(ScrollPart::SecondButton);
  bar.b.MouseMove(down);
  bar.b.MouseDown(down);
  EXPECT_EQ(bar.b.Range().position, 53);
  bar.b.Tick();
  bar.b.Tick();
  // The press steps by 3 to 53, and two ticks add 3 each, giving 59.
  EXPECT_EQ(bar.b.Range().position, 59);
  bar.b.MouseMove({down.x, 100});  // off the button: repeating makes no steps
  bar.b.Tick();
  EXPECT_EQ(bar.b.Range().position, 59);
  bar.b.MouseUp({down.x, 100});
  // Three steps of 3: the press and two ticks; the tick off the button added none.
  EXPECT_EQ(bar.scrolls, (std::vector<int>{3, 3, 3}));
}

TEST(ScrollBehavior, WithoutArrowPicturesAutoArrowLeavesTheButtonsOut) {
  // With autoArrow and no arrow pictures the track starts at 0, so the top pixels hit the track
  // itself.
  Bar bar({0, 100, 0, 50}, /*autoArrow=*/true);
  EXPECT_EQ(bar.b.Layout().trackStart, 0);
  EXPECT_EQ(HitTest(bar.b.Layout(), {8, 3}), ScrollPart::TrackBefore);
}

TEST(ScrollBehavior, ThumbDragWheelAndDisabledBar) {
  Bar bar({0, 100, 0, 0});
  const POINT grab = bar.Mid(ScrollPart::Thumb);
  bar.b.MouseDown(grab);
  bar.b.MouseMove({grab.x, grab.y + 1000});
  // Dragging far below is clamped to the end, 100 here with no page.
  EXPECT_EQ(bar.b.Range().position, 100);
  EXPECT_EQ(bar.b.Pressed(), ScrollPart::Thumb);
  bar.b.MouseUp({grab.x, grab.y + 1000});
  EXPECT_EQ(bar.trackEnds, 1);
  // The wheel returns true when handled; 120 upward moves back 2 x 3, from 100 to 94, and a delta
  // of 0 is not handled.
  EXPECT_TRUE(bar.b.Wheel(120));  // up: back by 2 x 3
  EXPECT_EQ(bar.b.Range().position, 94);
  EXPECT_FALSE(bar.b.Wheel(0));
  // A page of 100 covers the whole range, so the bar disables, ignores the wheel and presses no
  // part.
  bar.b.SetRange({0, 99, 100, 0});
  EXPECT_FALSE(bar.b.Enabled());
  EXPECT_FALSE(bar.b.Wheel(-120));
  bar.b.MouseDown({8, 50});
  EXPECT_EQ(bar.b.Pressed(), ScrollPart::None);
}

TEST(ScrollBehavior, PressDuringARepeatContinuesWithoutAnExtraStep) {
  Bar bar({0, 1000, 0, 500});
  const POINT down = bar.Mid(ScrollPart::FirstButton);
  bar.b.MouseMove(down);
  bar.b.MouseDown(down);
  const int after = bar.b.Range().position;
  // The second press finds the repeat still running: there is no extra step, and the interval
  // stays at the fast 50.
  bar.b.MouseDown(down);  // no button-up in between: the repeat is still running
  EXPECT_EQ(bar.b.Range().position, after);
  EXPECT_EQ(bar.b.TimerInterval(), 50u);
}

}  // namespace
}  // namespace menuvo::controls
