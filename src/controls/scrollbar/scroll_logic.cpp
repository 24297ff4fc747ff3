/*
 * Pure arithmetic behind the scroll bar, with no window: range clamping, automatic step sizes,
 * button, track and thumb rectangles, hit testing over them, and the inverse thumb-to-position
 * mapping used for drags. LayoutBar and PositionForThumb each normalize the range themselves and
 * divide by the same step count s, so a position placed by one maps back to about the same
 * position through the other. Spans and products are taken in 64 bits and clamped back to int.
 */
#include "controls/scrollbar/scroll_logic.h"

#include <algorithm>
#include <cmath>

namespace menuvo::controls {

int RoundEven(double value) {
  const double r = std::nearbyint(value);  // default rounding mode: to nearest, ties to even
  // Clamping before the cast keeps out-of-range doubles from being converted to int; 2.5 gives 2,
  // 3.5 gives 4.
  return static_cast<int>(std::clamp(r, -2147483648.0, 2147483647.0));
}

namespace {
int64_t Span(const ScrollRange& r) { return int64_t(r.max) - r.min; }
int Clamp64(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }
}  // namespace

int MaxPosition(const ScrollRange& r) {
  // With a page the last position is max - page + 1, e.g. 0..100 with page 20 gives 81. A page
  // larger than the span pulls this below min, and the result is then min.
  const int64_t top = r.page > 0 ? int64_t(r.max) - r.page + 1 : r.max;
  return Clamp64(std::max<int64_t>(std::min<int64_t>(top, r.max), r.min));
}

int ClampPosition(const ScrollRange& r, int position) {
  return std::clamp(position, r.min, MaxPosition(r));
}

ScrollRange Normalized(ScrollRange r) {
  r.max = std::max(r.max, r.min);
  r.page = std::max(r.page, 0);
  r.position = ClampPosition(r, r.position);
  return r;
}

bool ScrollEnabled(const ScrollRange& r) { return Span(r) >= r.page; }

int SmallStep(const ScrollRange& r, int smallChange) {
  if (smallChange > 0) return smallChange;
  // Page 50 gives a small step of 4 (450 / 100) and a large step of 45; without a page, a range
  // 0..300 gives 10 and 30.
  if (r.page > 0) return std::max(Clamp64(int64_t(r.page) * 9 / 100), 1);
  return std::max(Clamp64(Span(r) / 30), 1);
}

int LargeStep(const ScrollRange& r, int largeChange) {
  if (largeChange > 0) return largeChange;
  if (r.page > 0) return std::max(Clamp64(int64_t(r.page) * 9 / 10), 4);
  return std::max(Clamp64(Span(r) / 10), 1);
}

namespace {

struct ButtonLengths {
  int first = 0;
  int second = 0;
};

// Without AutoSize both buttons take the system arrow length, unless AutoArrow is set and a
// picture is missing. With AutoSize each present picture sets its own length, and under AutoArrow
// a missing second picture drops only the second button.
ButtonLengths Buttons(const BarGeometry& g) {
  if (!g.allowArrow) return {};
  const bool first = g.firstButton.Present();
  const bool second = g.secondButton.Present();
  if (!g.autoSize) {
    if (g.autoArrow && (!first || !second)) return {};
    return {g.systemArrowLength, g.systemArrowLength};
  }
  if (g.autoArrow && !first) return {};  // a missing first picture leaves out both
  ButtonLengths b;
  b.first = first ? g.firstButton.along : g.systemArrowLength;
  b.second = second ? g.secondButton.along : (g.autoArrow ? 0 : g.systemArrowLength);
  return b;
}

int Thickness(const BarGeometry& g) {
  if (!g.autoSize) return g.thickness;
  const int t = std::max({g.scrollBg.across, g.trackCenter.across, g.firstButton.across,
                          g.secondButton.across});
  return t > 0 ? t : g.systemThickness;
}

int ThumbLength(const BarGeometry& g, const ScrollRange& r, int trackLength) {
  // The thumb is never shorter than its pictures, or than the system thumb length capped at 21.
  // With track 100, page 20 and range 0..100 it is RoundEven(100 * 20 / 101) = 20.
  const int minimum = std::max(g.thumbPicturesLength, std::min(g.systemThumbLength, 21));
  if (r.page == 0) return minimum;
  const int64_t span = Span(r) + 1;
  if (!ScrollEnabled(r) || r.page >= span) return 0;
  return std::max(RoundEven(double(trackLength) * r.page / double(span)), minimum);
}

// A rectangle along the bar from a to b, across from c to d.
RECT Along(ScrollKind kind, int a, int b, int c, int d) {
  return kind == ScrollKind::Vertical ? RECT{c, a, d, b} : RECT{a, c, b, d};
}

}  // namespace

BarLayout LayoutBar(const BarGeometry& g, const ScrollRange& range) {
  const ScrollRange r = Normalized(range);
  BarLayout out;
  out.thickness = Thickness(g);
  const int length = std::max(g.length, 0);
  const ButtonLengths b = Buttons(g);
  out.trackStart = std::min(b.first, length);
  out.trackEnd = std::max(out.trackStart, length - b.second);
  auto buttonAcross = [&](const PartSize& pic, int& c, int& d) {
    c = 0;
    d = out.thickness;
    if (g.autoCenter && pic.Present() && pic.across != out.thickness) {
      // Thickness 17 and a picture 11 across centre the button from 3 to 14.
      c = (out.thickness - pic.across) / 2;
      d = c + pic.across;
    }
  };
  int c = 0, d = 0;
  if (b.first > 0) {
    buttonAcross(g.firstButton, c, d);
    out.firstButton = Along(g.kind, 0, out.trackStart, c, d);
  }
  if (b.second > 0) {
    buttonAcross(g.secondButton, c, d);
    out.secondButton = Along(g.kind, out.trackEnd, length, c, d);
  }
  int thumb = ThumbLength(g, r, out.TrackLength());
  if (b.first + b.second + thumb > length) thumb = 0;  // no room: track between the buttons
  // s is the number of positions the thumb can travel: span - page + 1 with a page, span without.
  // For 0..100, page 20, position 40, track 100 and thumb 20, the thumb starts RoundEven(80 * 40 /
  // 81) = 40 after trackStart.
  const int64_t s = std::min<int64_t>(Span(r), Span(r) - r.page + 1);
  const double fraction = s < 1 ? 0.0 : double(std::min<int64_t>(int64_t(r.position) - r.min, s)) / double(s);
  out.thumbLength = thumb;
  out.thumbStart = out.trackStart + RoundEven((out.TrackLength() - thumb) * fraction);
  if (thumb > 0) {
    out.thumb = Along(g.kind, out.thumbStart, out.thumbStart + thumb, 0, out.thickness);
    out.trackBefore = Along(g.kind, out.trackStart, out.thumbStart, 0, out.thickness);
    out.trackAfter = Along(g.kind, out.thumbStart + thumb, out.trackEnd, 0, out.thickness);
  } else {
    out.thumbStart = out.trackStart;
    out.trackBefore = Along(g.kind, out.trackStart, out.trackEnd, 0, out.thickness);
  }
  const int screen = 2 * std::max(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  if (out.thumb.right - out.thumb.left > screen || out.thumb.bottom - out.thumb.top > screen)
    out.thumb = RECT{};  // nonsense sizes draw nothing
  return out;
}

const RECT& PartRect(const BarLayout& l, ScrollPart part) {
  static const RECT empty{};
  switch (part) {
    case ScrollPart::FirstButton: return l.firstButton;
    case ScrollPart::SecondButton: return l.secondButton;
    case ScrollPart::Thumb: return l.thumb;
    case ScrollPart::TrackBefore: return l.trackBefore;
    case ScrollPart::TrackAfter: return l.trackAfter;
    default: return empty;
  }
}

ScrollPart HitTest(const BarLayout& l, POINT p) {
  // A point on the edge two parts share belongs to the part that starts there, since PtInRect
  // excludes right and bottom edges; empty rectangles are never hit.
  for (ScrollPart part : {ScrollPart::FirstButton, ScrollPart::TrackBefore, ScrollPart::Thumb,
                          ScrollPart::TrackAfter, ScrollPart::SecondButton})
    if (PtInRect(&PartRect(l, part), p)) return part;
  return ScrollPart::None;
}

int PositionForThumb(const ScrollRange& range, const BarLayout& l, int thumbStart) {
  const ScrollRange r = Normalized(range);
  const int free = l.TrackLength() - l.thumbLength;
  if (free <= 0) return r.min;
  const int64_t s = std::min<int64_t>(Span(r), Span(r) - r.page + 1);
  const int offset = std::clamp(thumbStart - l.trackStart, 0, free);
  // Inverts LayoutBar's placement: offset 40 of free 80 with s 81 gives 40.5, which rounds to 40.
  return ClampPosition(r, Clamp64(r.min + RoundEven(double(std::max<int64_t>(s, 0)) * offset / free)));
}

}  // namespace menuvo::controls
