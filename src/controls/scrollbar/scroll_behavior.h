#pragma once
// What the scroll bar does with the mouse, its repeat timer and the wheel, without a window:
// the window feeds it points and timer ticks and repaints what it reports.
#include <functional>

#include "controls/scrollbar/scroll_logic.h"

namespace menuvo::controls {

enum class ScrollStepKind { Line, Page, Thumb, Wheel };

class ScrollBehavior {
 public:
  static constexpr unsigned kRepeatInterval = 50;

  // delta: signed change of position; the sign is the direction.
  std::function<void(int delta, ScrollStepKind kind)> OnScroll;
  std::function<void()> OnChange;
  std::function<void()> OnTrackEnd;

  const ScrollRange& Range() const { return range_; }
  // Clamps, lays out again; returns true when anything changed. No events.
  bool SetRange(ScrollRange range);
  // Clamps and lays out; fires OnChange (when fire is set) if the position changed.
  bool SetPosition(int position, bool fire);
  int SmallChange = 0;
  int LargeChange = 0;
  unsigned WaitInterval = 500;

  const BarGeometry& Geometry() const { return geometry_; }
  void SetGeometry(const BarGeometry& geometry);
  const BarLayout& Layout() const { return layout_; }
  bool Enabled() const { return ScrollEnabled(range_); }

  ScrollPart Hot() const { return hot_; }
  ScrollPart Pressed() const { return pressed_; }
  // The interval the repeat timer should run at; 0 when it should be stopped.
  unsigned TimerInterval() const { return timer_; }

  void MouseMove(POINT point);
  void MouseDown(POINT point);
  void MouseUp(POINT point);
  void MouseLeave();
  void Tick();
  // Wheel up (delta > 0) subtracts, down adds 2 x SmallChange; true when it moved.
  bool Wheel(int delta);
  // Disabling stops repeating and forgets the hot and pressed parts.
  void Reset();

 private:
  bool Step(ScrollPart part);
  bool MoveTo(int position, ScrollStepKind kind);
  int Along(POINT p) const { return geometry_.kind == ScrollKind::Vertical ? p.y : p.x; }

  ScrollRange range_;
  BarGeometry geometry_;
  BarLayout layout_;
  ScrollPart hot_ = ScrollPart::None;
  ScrollPart pressed_ = ScrollPart::None;
  POINT lastMouse_{};
  int dragOrigin_ = 0;
  int thumbOrigin_ = 0;
  int positionAtDown_ = 0;
  unsigned timer_ = 0;
};

}  // namespace menuvo::controls
