#pragma once
// The skinned scroll bar without a window: range arithmetic, automatic steps, the layout of
// buttons, track and thumb, hit testing and the thumb drag. The window only draws the
// rectangles this computes.
#include <windows.h>

#include <cstdint>

namespace menuvo::controls {

enum class ScrollPart { None = 0, FirstButton = 1, SecondButton = 2, Thumb = 3, TrackBefore = 4, TrackAfter = 5 };
enum class ScrollKind { Horizontal, Vertical };

struct ScrollRange {
  int min = 0;
  int max = 100;
  int page = 0;  // 0: no page
  int position = 0;
};

// Max never below Min, position clamped (with a page, to Max - PageSize + 1).
ScrollRange Normalized(ScrollRange range);
int MaxPosition(const ScrollRange& range);
int ClampPosition(const ScrollRange& range, int position);
bool ScrollEnabled(const ScrollRange& range);
// Steps of 0 mean automatic.
int SmallStep(const ScrollRange& range, int smallChange);
int LargeStep(const ScrollRange& range, int largeChange);

// A picture's size along the bar and across it; 0 x 0 when the picture is missing.
struct PartSize {
  int along = 0;
  int across = 0;
  bool Present() const { return along > 0 && across > 0; }
};

struct BarGeometry {
  ScrollKind kind = ScrollKind::Vertical;
  int length = 0;     // along the bar
  int thickness = 0;  // across the bar, used as it is without AutoSize
  bool allowArrow = true;
  bool autoArrow = true;
  bool autoSize = true;
  bool autoCenter = true;
  PartSize firstButton, secondButton, scrollBg, trackCenter;
  int thumbPicturesLength = 0;  // TrackTop + TrackCenter + TrackBottom along the bar
  int systemArrowLength = 17;
  int systemThickness = 17;
  int systemThumbLength = 17;
};

struct BarLayout {
  int thickness = 0;
  RECT firstButton{}, secondButton{}, thumb{}, trackBefore{}, trackAfter{};
  int trackStart = 0;  // along the bar
  int trackEnd = 0;
  int thumbStart = 0;
  int thumbLength = 0;
  int TrackLength() const { return trackEnd - trackStart; }
};

BarLayout LayoutBar(const BarGeometry& geometry, const ScrollRange& range);
// Order: first button, track before, thumb, track after, second button.
ScrollPart HitTest(const BarLayout& layout, POINT point);
const RECT& PartRect(const BarLayout& layout, ScrollPart part);
// The position a thumb starting at thumbStart (along the bar) stands for.
int PositionForThumb(const ScrollRange& range, const BarLayout& layout, int thumbStart);
// Rounds to the nearest integer, ties to even.
int RoundEven(double value);

}  // namespace menuvo::controls
