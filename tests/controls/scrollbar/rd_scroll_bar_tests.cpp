// The scroll bar window: what it paints for given ranges and pictures, and what it does with
// mouse messages sent to its real window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/scrollbar/rd_scroll_bar.h"
#include "test_support.h"
#include "ui/form.h"
#include "ui/image.h"

namespace menuvo::controls {
namespace {

using menuvo::testing::Blue;
using menuvo::testing::Green;
using menuvo::testing::PumpFor;
using menuvo::testing::PumpUntil;
using menuvo::testing::Red;
using menuvo::testing::SolidPicture;

constexpr ui::Color kBarBlue = RGB(0, 0, 255);

COLORREF At(const ui::Bitmap32& shot, int x, int y) {
  const uint32_t p = shot.Pixel(x, y);
  return RGB(Red(p), Green(p), Blue(p));
}

// Rows [from, to) of column x whose colour is c.
int CountRows(const ui::Bitmap32& shot, int x, int from, int to, COLORREF c) {
  int n = 0;
  for (int y = from; y < to; ++y) n += At(shot, x, y) == c;
  return n;
}

bool AnyPixel(const ui::Bitmap32& shot, const RECT& r, COLORREF c) {
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x)
      if (At(shot, x, y) == c) return true;
  return false;
}

class ScrollBarWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1);
    form_.SetBounds(10, 10, 120, 320);
    bar_ = new TRdScrollBar(&form_);
    bar_->SetParent(&form_);
    bar_->SetColor(kBarBlue);
    bar_->SetBounds(0, 0, 17, 200);
  }
  void Show() {
    form_.ShowNoActivate();
    ASSERT_TRUE(bar_->Handle());
  }
  // The real cursor goes there too, so the window's own leave tracking agrees.
  void Send(UINT msg, POINT p, WPARAM keys = 0) {
    const POINT screen = bar_->ClientToScreen(p);
    ::SetCursorPos(screen.x, screen.y);
    ::SendMessageW(bar_->Handle(), msg, keys, MAKELPARAM(p.x, p.y));
  }
  POINT Mid(ScrollPart part) const {
    const RECT& r = PartRect(bar_->Layout(), part);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  // Pictures: 15 pixels thick, magenta/cyan arrows (yellow when hot), a red thumb with
  // green caps.
  static TRdScrollBarImages Skin() {
    TRdScrollBarImages i;
    i.BtnLeft = SolidPicture(15, 15, 0xFFFF00FFu);
    i.BtnLeftHot = SolidPicture(15, 15, 0xFFFFFF00u);
    i.BtnRight = SolidPicture(15, 15, 0xFF00FFFFu);
    i.TrackTop = SolidPicture(15, 3, 0xFF00FF00u);
    i.TrackCenter = SolidPicture(15, 4, 0xFFFF0000u);
    i.TrackBottom = SolidPicture(15, 3, 0xFF00FF00u);
    return i;
  }

  ui::Form form_;
  TRdScrollBar* bar_ = nullptr;
};

// Thumb place and size for a range, page and position, read from the painted pixels: the
// track is the bar's blue, the system-drawn thumb is not.
TEST_F(ScrollBarWindow, ThumbIsPaintedWhereTheRangeSaysWithoutPictures) {
  ASSERT_EQ(bar_->Width(), ::GetSystemMetrics(SM_CXVSCROLL));  // thickness follows the system
  struct Case {
    int max, page, position;
    int thumbTop, thumbLength;
  };
  // 200 pixels of track (no arrow pictures and AutoArrow: no buttons).
  const Case cases[] = {
      {99, 20, 0, 0, 40},
      {99, 20, 40, 80, 40},    // S = 80: (200 - 40) x 40 / 80
      {99, 20, 80, 160, 40},   // the last position
      {99, 20, 500, 160, 40},  // clamped to Max - PageSize + 1
      {199, 50, 75, 75, 50},
  };
  for (const Case& c : cases) {
    bar_->SetParams(0, c.max, c.page, c.position);
    const ui::Bitmap32 shot = bar_->RenderToBitmap();
    const int x = bar_->Width() / 2;
    EXPECT_EQ(CountRows(shot, x, 0, 200, kBarBlue), 200 - c.thumbLength) << c.position;
    if (c.thumbTop > 0) {
      EXPECT_EQ(At(shot, x, c.thumbTop - 1), kBarBlue) << c.position;
    }
    EXPECT_NE(At(shot, x, c.thumbTop), kBarBlue) << c.position;
    EXPECT_NE(At(shot, x, c.thumbTop + c.thumbLength - 1), kBarBlue) << c.position;
    if (c.thumbTop + c.thumbLength < 200) {
      EXPECT_EQ(At(shot, x, c.thumbTop + c.thumbLength), kBarBlue) << c.position;
    }
  }
}

TEST_F(ScrollBarWindow, PageAsLargeAsTheRangeDisablesAndAutoHideHides) {
  bar_->SetAutoArrow(false);  // system arrows, so the disabled look shows on them
  bar_->SetParams(0, 99, 20, 0);
  const RECT first = bar_->Layout().firstButton;
  ASSERT_GT(ui::RectHeight(first), 0);
  const COLORREF glyph = ::GetSysColor(COLOR_BTNTEXT);
  EXPECT_TRUE(AnyPixel(bar_->RenderToBitmap(), first, glyph));

  int enabledChanges = 0;
  bar_->OnEnabledChange = [&](TRdScrollBar& b) { enabledChanges += b.Enabled() ? 10 : 1; };
  bar_->SetParams(0, 99, 100, 0);
  EXPECT_FALSE(bar_->Enabled());
  EXPECT_EQ(enabledChanges, 1);
  const ui::Bitmap32 disabled = bar_->RenderToBitmap();
  EXPECT_FALSE(AnyPixel(disabled, first, glyph));  // the arrows are greyed
  const int x = bar_->Width() / 2;
  const int track = bar_->Layout().trackEnd - bar_->Layout().trackStart;
  EXPECT_EQ(CountRows(disabled, x, bar_->Layout().trackStart, bar_->Layout().trackEnd, kBarBlue), track);  // no thumb

  EXPECT_TRUE(bar_->Visible());
  bar_->SetAutoHide(true);
  EXPECT_FALSE(bar_->Visible());
  bar_->SetMax(100);  // Max - Min = PageSize: enabled again
  EXPECT_TRUE(bar_->Visible());
  EXPECT_EQ(enabledChanges, 11);
}

TEST_F(ScrollBarWindow, PicturesAreUsedWhenSet) {
  bar_->SetAllSkinImage(Skin());
  EXPECT_EQ(bar_->Width(), 15);  // AutoSize: the pictures' thickness
  bar_->SetParams(0, 99, 20, 0);
  // Buttons 0..15 and 185..200; 170 pixels of track, a thumb of 34 at its start.
  const ui::Bitmap32 shot = bar_->RenderToBitmap();
  const int x = 7;
  EXPECT_EQ(At(shot, x, 0), RGB(255, 0, 255));
  EXPECT_EQ(At(shot, x, 14), RGB(255, 0, 255));
  EXPECT_EQ(At(shot, x, 15), RGB(0, 255, 0));  // thumb start cap
  EXPECT_EQ(At(shot, x, 17), RGB(0, 255, 0));
  EXPECT_EQ(At(shot, x, 18), RGB(255, 0, 0));  // stretched middle
  EXPECT_EQ(At(shot, x, 45), RGB(255, 0, 0));
  EXPECT_EQ(At(shot, x, 46), RGB(0, 255, 0));  // end cap
  EXPECT_EQ(At(shot, x, 48), RGB(0, 255, 0));
  EXPECT_EQ(At(shot, x, 49), kBarBlue);
  EXPECT_EQ(At(shot, x, 184), kBarBlue);
  EXPECT_EQ(At(shot, x, 185), RGB(0, 255, 255));

  // Copying from another bar takes pictures, switches and colour; null clears them.
  TRdScrollBar other(nullptr);
  other.SetColor(RGB(1, 2, 3));
  other.AssignImages(bar_);
  EXPECT_EQ(other.GetColor(), kBarBlue);
  EXPECT_FALSE(other.AllSkinImage().TrackCenter.Empty());
  bar_->AssignImages(nullptr);
  EXPECT_TRUE(bar_->AllSkinImage().BtnLeft.Empty());
  EXPECT_EQ(bar_->GetColor(), form_.GetColor());
}

// Without a colour of its own the bar shows what its parent paints at its place (here a
// picture under the bar's lower half); the desktop-background sentinel takes the parent's colour.
TEST_F(ScrollBarWindow, BarWithoutColourLooksThroughToItsParent) {
  form_.SetColor(RGB(0, 160, 0));
  auto* under = new ui::Image(&form_);
  under->SetBounds(0, 100, 20, 100);
  under->SetPicture(SolidPicture(20, 100, 0xFFFF00FFu));
  under->SetParent(&form_);
  bar_->SetParams(0, 99, 20, 0);  // the thumb stays at the top
  Show();
  struct Case {
    ui::Color colour;
    COLORREF upper, lower;
  };
  const Case cases[] = {
      {ui::kColorNone, RGB(0, 160, 0), RGB(255, 0, 255)},
      {ui::SystemColor(COLOR_BACKGROUND), RGB(0, 160, 0), RGB(0, 160, 0)},
  };
  for (const Case& c : cases) {
    bar_->SetColor(c.colour);
    const ui::Bitmap32 shot = bar_->RenderToBitmap();
    EXPECT_EQ(At(shot, 8, 60), c.upper) << c.colour;
    EXPECT_EQ(At(shot, 8, 150), c.lower) << c.colour;
  }
}

TEST_F(ScrollBarWindow, HotButtonUsesItsHotPicture) {
  bar_->SetAllSkinImage(Skin());
  bar_->SetParams(0, 99, 20, 0);
  Show();
  Send(WM_MOUSEMOVE, POINT{7, 5});
  EXPECT_EQ(bar_->HotPart(), ScrollPart::FirstButton);
  EXPECT_EQ(At(bar_->RenderToBitmap(), 7, 5), RGB(255, 255, 0));
  Send(WM_MOUSEMOVE, POINT{7, 190});  // the second button has no hot picture: the normal one
  EXPECT_EQ(At(bar_->RenderToBitmap(), 7, 5), RGB(255, 0, 255));
  EXPECT_EQ(At(bar_->RenderToBitmap(), 7, 190), RGB(0, 255, 255));
}

TEST_F(ScrollBarWindow, OwnerDrawCanReplaceAPart) {
  bar_->SetParams(0, 99, 20, 0);
  bar_->SetOwnerDraw(true);
  std::vector<std::pair<ScrollPart, ScrollDrawStage>> calls;
  bar_->OnDrawControl = [&](TRdScrollBar&, ui::Canvas& canvas, ScrollPart part, bool& go, ScrollPartState,
                            const RECT& r, ScrollDrawStage stage) {
    calls.emplace_back(part, stage);
    if (part == ScrollPart::Thumb && stage == ScrollDrawStage::Before) {
      canvas.FillRect(r, RGB(0, 255, 0));
      go = false;
    }
  };
  const ui::Bitmap32 shot = bar_->RenderToBitmap();
  EXPECT_EQ(At(shot, 8, 20), RGB(0, 255, 0));
  // No buttons: the track before is empty at position 0, so thumb and track after only.
  const std::vector<std::pair<ScrollPart, ScrollDrawStage>> expected{
      {ScrollPart::TrackAfter, ScrollDrawStage::Before}, {ScrollPart::TrackAfter, ScrollDrawStage::After},
      {ScrollPart::Thumb, ScrollDrawStage::Before}, {ScrollPart::Thumb, ScrollDrawStage::After}};
  EXPECT_EQ(calls, expected);
}

TEST_F(ScrollBarWindow, ArrowStepsAtOnceThenRepeatsUntilReleased) {
  bar_->SetAutoArrow(false);
  bar_->SetParams(0, 100, 0, 50);  // SmallChange automatic: 100 div 30 = 3
  bar_->SetWaitInterval(150);
  Show();
  std::vector<std::wstring> log;
  bar_->OnScroll = [&](TRdScrollBar& b, int delta, ScrollDirection dir, ScrollStepKind kind) {
    log.push_back(L"scroll " + std::to_wstring(delta) + (dir == ScrollDirection::Down ? L" down" : L" ?") +
                  (kind == ScrollStepKind::Line ? L" line" : L" ?") + L" at " + std::to_wstring(b.Position()));
  };
  bar_->OnChange = [&](TRdScrollBar& b) { log.push_back(L"change " + std::to_wstring(b.Position())); };
  int trackEnds = 0;
  bar_->OnTrackEnd = [&](TRdScrollBar&) { ++trackEnds; };

  const POINT down = Mid(ScrollPart::SecondButton);
  Send(WM_MOUSEMOVE, down);
  Send(WM_LBUTTONDOWN, down, MK_LBUTTON);
  EXPECT_EQ(bar_->Position(), 53);
  EXPECT_EQ(log, (std::vector<std::wstring>{L"scroll 3 down line at 50", L"change 53"}));
  EXPECT_EQ(bar_->PartState(ScrollPart::SecondButton), ScrollPartState::Pressed);
  PumpFor(100);
  EXPECT_EQ(bar_->Position(), 53);  // still waiting for the first repeat
  ASSERT_TRUE(PumpUntil([&] { return bar_->Position() >= 62; }, 3000));
  Send(WM_LBUTTONUP, down);
  const int released = bar_->Position();
  PumpFor(250);
  EXPECT_EQ(bar_->Position(), released);
  EXPECT_FALSE(bar_->Repeating());
  EXPECT_EQ(trackEnds, 1);
}

TEST_F(ScrollBarWindow, PagingStopsWhenTheThumbReachesTheMouse) {
  bar_->SetParams(0, 999, 100, 0);  // thumb of 20 pixels at the top of 200
  bar_->SetWaitInterval(60);
  Show();
  const POINT mouse{8, 150};
  Send(WM_MOUSEMOVE, mouse);
  ASSERT_EQ(bar_->HotPart(), ScrollPart::TrackAfter);
  Send(WM_LBUTTONDOWN, mouse, MK_LBUTTON);
  EXPECT_EQ(bar_->Position(), 90);  // one page (9/10 of 100) at once
  ASSERT_TRUE(PumpUntil([&] { return bar_->HotPart() == ScrollPart::Thumb; }, 4000));
  const int stopped = bar_->Position();
  PumpFor(300);
  EXPECT_EQ(bar_->Position(), stopped);
  const RECT& thumb = bar_->Layout().thumb;
  EXPECT_TRUE(::PtInRect(&thumb, mouse));
  Send(WM_LBUTTONUP, mouse);
}

TEST_F(ScrollBarWindow, DraggingTheThumbMovesThePosition) {
  bar_->SetParams(0, 99, 20, 0);  // thumb 40 of 200; 160 pixels of travel for 80 positions
  Show();
  std::vector<int> deltas;
  bar_->OnScroll = [&](TRdScrollBar&, int delta, ScrollDirection, ScrollStepKind kind) {
    EXPECT_EQ(kind, ScrollStepKind::Thumb);
    deltas.push_back(delta);
  };
  int trackEnds = 0;
  bar_->OnTrackEnd = [&](TRdScrollBar& b) { trackEnds += b.Position(); };
  Send(WM_MOUSEMOVE, POINT{8, 10});
  Send(WM_LBUTTONDOWN, POINT{8, 10}, MK_LBUTTON);
  EXPECT_EQ(bar_->Position(), 0);
  Send(WM_MOUSEMOVE, POINT{8, 50}, MK_LBUTTON);  // 40 pixels: 20 positions
  EXPECT_EQ(bar_->Position(), 20);
  EXPECT_EQ(bar_->Layout().thumbStart, 40);
  Send(WM_MOUSEMOVE, POINT{30, 400}, MK_LBUTTON);  // far below: kept at the end
  EXPECT_EQ(bar_->Position(), 80);
  EXPECT_EQ(bar_->HotPart(), ScrollPart::Thumb);  // the hot part stays while dragging
  Send(WM_LBUTTONUP, POINT{30, 400});
  EXPECT_EQ(deltas, (std::vector<int>{20, 60}));
  EXPECT_EQ(trackEnds, 80);
  // A press and release that moved nothing ends no track.
  Send(WM_LBUTTONDOWN, Mid(ScrollPart::Thumb), MK_LBUTTON);
  Send(WM_LBUTTONUP, Mid(ScrollPart::Thumb));
  EXPECT_EQ(trackEnds, 80);
}

TEST_F(ScrollBarWindow, WheelStepsTwiceTheSmallChange) {
  bar_->SetParams(0, 100, 0, 50);
  Show();
  const LRESULT handled = ::SendMessageW(bar_->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
  EXPECT_EQ(handled, 0);
  EXPECT_EQ(bar_->Position(), 56);
  ::SendMessageW(bar_->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
  EXPECT_EQ(bar_->Position(), 50);
}

TEST_F(ScrollBarWindow, RangeSettersClampThePosition) {
  bar_->SetParams(0, 100, 10, 80);
  int changes = 0;
  bar_->OnChange = [&](TRdScrollBar&) { ++changes; };
  bar_->SetMax(50);
  EXPECT_EQ(bar_->Position(), 41);  // Max - PageSize + 1
  bar_->SetPageSize(0);
  bar_->SetMax(30);
  EXPECT_EQ(bar_->Position(), 30);
  bar_->SetMin(40);
  EXPECT_EQ(bar_->Max(), 40);  // never below Min
  EXPECT_EQ(bar_->Position(), 40);
  EXPECT_EQ(changes, 0);  // range changes are not user changes
  bar_->SetParams(0, 100, 0, 0);
  bar_->SetPosition(70);
  EXPECT_EQ(changes, 1);
  bar_->MovePosition(10, true);
  EXPECT_EQ(bar_->Position(), 10);
  EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace menuvo::controls
