/*
 * Keeps the scroll bar's range, layout, hot and pressed parts and repeat state, and turns mouse,
 * timer and wheel input into position changes. Every move goes through MoveTo. MoveTo clamps the
 * position and fires OnScroll with the signed delta, then SetPosition stores the position, lays
 * the bar out again and fires OnChange. The timer is only a requested interval: MouseDown sets
 * WaitInterval, Tick switches to kRepeatInterval, and MouseUp and Reset set 0, while the window
 * runs the real timer and calls Tick.
 */
#include "controls/scrollbar/scroll_behavior.h"

#include <algorithm>

namespace menuvo::controls {

// Compares the normalized range with the stored one, so values that clamp back to the current
// range report false. A page larger than the span disables the bar and drops any press and hot
// part.
bool ScrollBehavior::SetRange(ScrollRange range) {
  const ScrollRange n = Normalized(range);
  const bool changed = n.min != range_.min || n.max != range_.max || n.page != range_.page ||
                       n.position != range_.position;
  range_ = n;
  layout_ = LayoutBar(geometry_, range_);
  if (!Enabled()) Reset();
  return changed;
}

void ScrollBehavior::SetGeometry(const BarGeometry& geometry) {
  geometry_ = geometry;
  layout_ = LayoutBar(geometry_, range_);
}

bool ScrollBehavior::SetPosition(int position, bool fire) {
  const int clamped = ClampPosition(range_, position);
  if (clamped == range_.position) return false;
  range_.position = clamped;
  layout_ = LayoutBar(geometry_, range_);
  if (fire && OnChange) OnChange();
  return true;
}

bool ScrollBehavior::MoveTo(int position, ScrollStepKind kind) {
  const int clamped = ClampPosition(range_, position);
  if (clamped == range_.position) return false;
  // OnScroll runs before the position is stored, so Range() inside it still shows the old
  // position.
  if (OnScroll) OnScroll(clamped - range_.position, kind);
  return SetPosition(clamped, true);
}

bool ScrollBehavior::Step(ScrollPart part) {
  const int small = SmallStep(range_, SmallChange);
  const int large = LargeStep(range_, LargeChange);
  const long long pos = range_.position;
  auto to = [](long long v) { return static_cast<int>(std::clamp<long long>(v, INT32_MIN, INT32_MAX)); };
  switch (part) {
    case ScrollPart::FirstButton: return MoveTo(to(pos - small), ScrollStepKind::Line);
    case ScrollPart::SecondButton: return MoveTo(to(pos + small), ScrollStepKind::Line);
    case ScrollPart::TrackBefore: return MoveTo(to(pos - large), ScrollStepKind::Page);
    case ScrollPart::TrackAfter: return MoveTo(to(pos + large), ScrollStepKind::Page);
    default: return false;
  }
}

void ScrollBehavior::MouseMove(POINT point) {
  lastMouse_ = point;
  if (!Enabled()) return;
  if (pressed_ == ScrollPart::Thumb) {
    const int free = layout_.TrackLength() - layout_.thumbLength;
    // Moves the thumb by the mouse's travel since the press, kept inside the track. Take
    // trackStart 17, track length 100, thumb 20 (free 80), thumbOrigin_ 40 and a press at 50: a
    // move to 100 gives 40 + 100 - 50 - 17 = 73, so the thumb starts at 90.
    const int start = layout_.trackStart + std::clamp(thumbOrigin_ + Along(point) - dragOrigin_ - layout_.trackStart, 0, std::max(free, 0));
    MoveTo(PositionForThumb(range_, layout_, start), ScrollStepKind::Thumb);
    return;  // the hot part stays while the thumb is dragged
  }
  hot_ = HitTest(layout_, point);
}

void ScrollBehavior::MouseDown(POINT point) {
  lastMouse_ = point;
  if (!Enabled()) return;
  const bool wasRepeating = timer_ != 0;
  timer_ = 0;
  positionAtDown_ = range_.position;
  pressed_ = hot_ = HitTest(layout_, point);
  if (pressed_ == ScrollPart::Thumb) {
    dragOrigin_ = Along(point);
    thumbOrigin_ = layout_.thumbStart;
    return;
  }
  if (pressed_ == ScrollPart::None) return;
  if (wasRepeating) {
    timer_ = kRepeatInterval;  // a press during a repeat continues it without an extra step
    return;
  }
  Step(pressed_);
  timer_ = WaitInterval;
}

void ScrollBehavior::Tick() {
  if (timer_ == 0) return;
  timer_ = kRepeatInterval;
  // Stepping stops once the thumb reaches the mouse, because the hit test then reports the thumb
  // instead of the pressed track part.
  if (pressed_ == ScrollPart::TrackBefore || pressed_ == ScrollPart::TrackAfter)
    hot_ = HitTest(layout_, lastMouse_);  // the thumb may have come under the mouse
  if (pressed_ != ScrollPart::None && pressed_ == hot_) Step(pressed_);
}

void ScrollBehavior::MouseUp(POINT point) {
  lastMouse_ = point;
  timer_ = 0;
  const bool wasPressed = pressed_ != ScrollPart::None;
  pressed_ = ScrollPart::None;
  // OnTrackEnd only fires when a press ends with the position moved from where it was at
  // MouseDown.
  if (wasPressed && range_.position != positionAtDown_ && OnTrackEnd) OnTrackEnd();
  hot_ = Enabled() ? HitTest(layout_, point) : ScrollPart::None;
}

void ScrollBehavior::MouseLeave() { hot_ = ScrollPart::None; }

bool ScrollBehavior::Wheel(int delta) {
  if (!Enabled() || delta == 0) return false;
  // Only the sign of delta counts. With SmallChange 0 and page 50 the small step is 4, so each
  // wheel notch moves 8.
  const long long step = 2LL * SmallStep(range_, SmallChange);
  const long long to = range_.position + (delta > 0 ? -step : step);
  return MoveTo(static_cast<int>(std::clamp<long long>(to, INT32_MIN, INT32_MAX)), ScrollStepKind::Wheel);
}

void ScrollBehavior::Reset() {
  timer_ = 0;
  hot_ = pressed_ = ScrollPart::None;
}

}  // namespace menuvo::controls
