#pragma once
// TRdScrollBar: a scroll bar window drawn from skin pictures (or in system looks where a
// picture is missing). The arithmetic lives in ScrollBehavior; this class feeds it the
// mouse, the wheel and repeat ticks, keeps its enabled and auto-hide state, and paints.
#include <windows.h>

#include <cstdint>
#include <functional>

#include "controls/scrollbar/scroll_bar_images.h"
#include "controls/scrollbar/scroll_bar_theme.h"
#include "controls/scrollbar/scroll_behavior.h"
#include "ui/canvas.h"
#include "ui/timer.h"
#include "ui/windowed_control.h"

namespace menuvo::controls {

enum class ScrollDirection { Up, Down, Left, Right };
enum class ScrollPartState { Normal, Hot, Pressed, Disabled };
enum class ScrollDrawStage { Before, After };

class TRdScrollBar : public ui::WindowedControl {
 public:
  explicit TRdScrollBar(ui::Component* owner, ScrollKind kind = ScrollKind::Vertical);
  ~TRdScrollBar() override;

  ui::Kind GetKind() const override { return ui::Kind::ScrollBar; }
  bool IsKindOf(ui::Kind kind) const override {
    return kind == ui::Kind::ScrollBar || WindowedControl::IsKindOf(kind);
  }

  ScrollKind Kind() const { return kind_; }
  void SetKind(ScrollKind kind);

  int Min() const { return behavior_.Range().min; }
  int Max() const { return behavior_.Range().max; }
  int PageSize() const { return behavior_.Range().page; }
  int Position() const { return behavior_.Range().position; }
  void SetMin(int value);
  void SetMax(int value);
  void SetPageSize(int value);
  // Clamps, lays out, repaints (not while the thumb is dragged) and fires OnChange.
  void SetPosition(int value);
  // Min, max, page and position at once, clamped in that order; repaints only on a change.
  void SetParams(int min, int max, int page, int position);
  // Clamps without events; lays out and repaints when asked (the list view moves its bars so).
  void MovePosition(int value, bool layoutAndRepaint);

  uint16_t SmallChange() const { return static_cast<uint16_t>(behavior_.SmallChange); }
  uint16_t LargeChange() const { return static_cast<uint16_t>(behavior_.LargeChange); }
  void SetSmallChange(uint16_t value) { behavior_.SmallChange = value; }
  void SetLargeChange(uint16_t value) { behavior_.LargeChange = value; }
  // The steps in effect (0 stands for automatic).
  int EffectiveSmallChange() const { return SmallStep(behavior_.Range(), behavior_.SmallChange); }
  int EffectiveLargeChange() const { return LargeStep(behavior_.Range(), behavior_.LargeChange); }
  uint32_t WaitInterval() const { return behavior_.WaitInterval; }
  void SetWaitInterval(uint32_t ms) { behavior_.WaitInterval = ms; }

  // The pictures and switches: setting copies them (and never keeps the caller's object).
  const TRdScrollBarImages& AllSkinImage() const { return images_; }
  void SetAllSkinImage(const TRdScrollBarImages& images);
  // Copies another bar's pictures, switches and colour; null clears the pictures and takes
  // the parent's colour.
  void AssignImages(const TRdScrollBar* other);
  bool AllowArrow() const { return images_.AllowArrow; }
  bool AutoArrow() const { return images_.AutoArrow; }
  bool AutoSize() const { return images_.AutoSize; }
  bool AutoHide() const { return images_.AutoHide; }
  bool AutoCenter() const { return images_.AutoCenter; }
  void SetAllowArrow(bool value);
  void SetAutoArrow(bool value);
  void SetAutoSize(bool value);
  void SetAutoHide(bool value);
  void SetAutoCenter(bool value);
  bool OwnerDraw() const { return ownerDraw_; }
  void SetOwnerDraw(bool value);

  // Run-time state, for whoever draws or tests the bar.
  const BarLayout& Layout() const { return behavior_.Layout(); }
  ScrollPart HotPart() const { return behavior_.Hot(); }
  ScrollPart PressedPart() const { return behavior_.Pressed(); }
  bool Repeating() const { return repeat_.Running(); }
  ScrollPartState PartState(ScrollPart part) const;

  std::function<void(TRdScrollBar&, int delta, ScrollDirection, ScrollStepKind)> OnScroll;
  std::function<void(TRdScrollBar&)> OnChange, OnTrackEnd, OnEnabledChange;
  std::function<void(TRdScrollBar&, ui::Canvas&, ScrollPart, bool& continueDrawing,
                     ScrollPartState, const RECT&, ScrollDrawStage)>
      OnDrawControl;

  void MouseDown(ui::MouseButton button, ui::ShiftState shift, int x, int y) override;
  void MouseUp(ui::MouseButton button, ui::ShiftState shift, int x, int y) override;
  void MouseMove(ui::ShiftState shift, int x, int y) override;
  void MouseLeave() override;

 protected:
  void FillCreateParams(ui::CreateParams& params) override;
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void PaintWindow(ui::Canvas& canvas) override;
  void BoundsChanged(const RECT& oldBounds) override;
  void EnabledChanged() override;
  void HandleCreated() override;

 private:
  void WireBehavior();
  void Relayout();
  void RangeChanged(bool changed);
  void SetSwitch(bool TRdScrollBarImages::*field, bool value);
  void UpdateEnabled();
  void SyncTimer();
  void RepaintNow();
  BarGeometry MakeGeometry() const;

  // Painting (scroll_bar_paint.cpp).
  void PaintBackground(ui::Canvas& canvas);
  void PaintTrack(ui::Canvas& canvas);
  void PaintThumb(ui::Canvas& canvas);
  void PaintButton(ui::Canvas& canvas, ScrollPart part);
  void DrawPart(ui::Canvas& canvas, ScrollPart part, const std::function<void()>& builtIn);
  const ui::Picture& ThumbImage(bool hot);
  RECT AcrossCentred(const RECT& along, int pictureAcross, bool centre) const;

  ScrollKind kind_;
  ScrollBehavior behavior_;
  TRdScrollBarImages images_;
  bool ownerDraw_ = false;
  bool sizingSelf_ = false;
  unsigned timerInterval_ = 0;
  ui::ThreadTimer repeat_;
  ScrollBarTheme theme_;
  // Thumb bitmaps, rebuilt when the thumb's size or the pictures change.
  ui::Picture thumbCache_[2];
  SIZE thumbCacheSize_[2]{};
  unsigned picturesVersion_ = 1;
  unsigned thumbCacheVersion_[2]{};
};

}  // namespace menuvo::controls
