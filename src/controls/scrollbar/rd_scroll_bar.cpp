/*
 * Connects the scroll bar window to ScrollBehavior. The constructor installs lambdas that turn
 * behaviour events into the public OnScroll, OnChange and OnTrackEnd callbacks. Each size, kind or
 * picture change rebuilds a BarGeometry for the behaviour. Mouse, wheel and capture messages go to
 * the behaviour; then SyncTimer starts, retimes or stops the repeat timer and the bar repaints at
 * once. Range setters go through RangeChanged, so the enabled and auto-hide state follows whether
 * the behaviour can scroll.
 */
#include "controls/scrollbar/rd_scroll_bar.h"

#include <windowsx.h>

#include <algorithm>

namespace menuvo::controls {

namespace {

// Sizes are given along and across the bar: a picture 16 wide and 40 tall gives along 40 and
// across 16 on a vertical bar, and the reverse on a horizontal one. An empty picture gives a
// default PartSize.
PartSize SizeOf(const ui::Picture& p, ScrollKind kind) {
  if (p.Empty()) return {};
  return kind == ScrollKind::Vertical ? PartSize{p.Height(), p.Width()} : PartSize{p.Width(), p.Height()};
}

// Sizes beyond twice the screen are nonsense and count as nothing.
int Sane(int size) {
  // With a 1920x1080 screen the limit is 3840: 5000 becomes 0, -3 becomes 0, and 300 stays.
  const int limit = 2 * std::max(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  return size > limit ? 0 : std::max(size, 0);
}

}  // namespace

TRdScrollBar::TRdScrollBar(ui::Component* owner, ScrollKind kind) : WindowedControl(owner), kind_(kind) {
  SetTabStop(false);
  WireBehavior();
  Relayout();
}

TRdScrollBar::~TRdScrollBar() {
  // The repeat timer is stopped and the lambdas capturing this are dropped, so no late tick or
  // behaviour event reaches a bar being destroyed.
  repeat_.Stop();
  behavior_.OnScroll = nullptr;
  behavior_.OnChange = nullptr;
  behavior_.OnTrackEnd = nullptr;
}

void TRdScrollBar::WireBehavior() {
  behavior_.OnScroll = [this](int delta, ScrollStepKind step) {
    const bool vertical = kind_ == ScrollKind::Vertical;
    // A negative delta points towards the start, Up on a vertical bar and Left on a horizontal
    // one; zero counts as Down or Right.
    const ScrollDirection dir = delta < 0 ? (vertical ? ScrollDirection::Up : ScrollDirection::Left)
                                          : (vertical ? ScrollDirection::Down : ScrollDirection::Right);
    if (OnScroll) OnScroll(*this, delta, dir, step);
  };
  // A user step has moved the position: show it at once, then tell the owner.
  behavior_.OnChange = [this] {
    RepaintNow();
    if (OnChange) OnChange(*this);
  };
  behavior_.OnTrackEnd = [this] {
    if (OnTrackEnd) OnTrackEnd(*this);
  };
}

// The theme needs a window handle, so it is opened here; WM_THEMECHANGED reopens it and WM_DESTROY
// closes it.
void TRdScrollBar::HandleCreated() { theme_.Open(HandleIfCreated()); }

void TRdScrollBar::FillCreateParams(ui::CreateParams& params) {
  params.className = L"TRdScrollBar";
  params.style = WS_CHILD | WS_CLIPSIBLINGS;
}

BarGeometry TRdScrollBar::MakeGeometry() const {
  BarGeometry g;
  g.kind = kind_;
  const bool vertical = kind_ == ScrollKind::Vertical;
  g.length = Sane(vertical ? Height() : Width());
  g.thickness = Sane(vertical ? Width() : Height());
  g.allowArrow = images_.AllowArrow;
  g.autoArrow = images_.AutoArrow;
  g.autoSize = images_.AutoSize;
  g.autoCenter = images_.AutoCenter;
  g.firstButton = SizeOf(images_.BtnLeft, kind_);
  g.secondButton = SizeOf(images_.BtnRight, kind_);
  g.scrollBg = SizeOf(images_.ScrollBg, kind_);
  g.trackCenter = SizeOf(images_.TrackCenter, kind_);
  g.thumbPicturesLength = SizeOf(images_.TrackTop, kind_).along + SizeOf(images_.TrackCenter, kind_).along +
                          SizeOf(images_.TrackBottom, kind_).along;
  g.systemArrowLength = GetSystemMetrics(vertical ? SM_CYVSCROLL : SM_CXHSCROLL);
  g.systemThickness = GetSystemMetrics(vertical ? SM_CXVSCROLL : SM_CYHSCROLL);
  g.systemThumbLength = GetSystemMetrics(vertical ? SM_CYVTHUMB : SM_CXHTHUMB);
  return g;
}

void TRdScrollBar::Relayout() {
  behavior_.SetGeometry(MakeGeometry());
  // Without AutoSize the thickness is left alone; sizingSelf_ stops the SetWidth or SetHeight
  // below from re-entering through BoundsChanged.
  if (!images_.AutoSize || sizingSelf_) return;
  // The bar's own thickness rule: resize across the bar without laying out twice.
  const int thickness = behavior_.Layout().thickness;
  const bool vertical = kind_ == ScrollKind::Vertical;
  if ((vertical ? Width() : Height()) == thickness) return;
  sizingSelf_ = true;
  if (vertical)
    SetWidth(thickness);
  else
    SetHeight(thickness);
  sizingSelf_ = false;
  // The bar's size across has just changed, so the geometry is rebuilt once more with the new
  // thickness.
  behavior_.SetGeometry(MakeGeometry());
}

void TRdScrollBar::BoundsChanged(const RECT& oldBounds) {
  WindowedControl::BoundsChanged(oldBounds);
  // Moves that keep the size, and resizes made by Relayout itself, need no new layout.
  if (sizingSelf_) return;
  if (ui::RectWidth(oldBounds) == Width() && ui::RectHeight(oldBounds) == Height()) return;
  Relayout();
  Invalidate();
}

void TRdScrollBar::SetKind(ScrollKind kind) {
  if (kind == kind_) return;
  kind_ = kind;
  Relayout();
  Invalidate();
}

// ---- range and position ----

void TRdScrollBar::RangeChanged(bool changed) {
  // Enabled and visibility are re-checked even when SetRange reported no change; only a change
  // repaints.
  UpdateEnabled();
  if (changed) Invalidate();
}

void TRdScrollBar::SetMin(int value) {
  // Each single setter copies the whole range, changes one field and lets SetRange report whether
  // anything changed.
  ScrollRange r = behavior_.Range();
  r.min = value;
  RangeChanged(behavior_.SetRange(r));
}

void TRdScrollBar::SetMax(int value) {
  ScrollRange r = behavior_.Range();
  r.max = value;
  RangeChanged(behavior_.SetRange(r));
}

void TRdScrollBar::SetPageSize(int value) {
  ScrollRange r = behavior_.Range();
  r.page = value;
  RangeChanged(behavior_.SetRange(r));
}

void TRdScrollBar::SetParams(int min, int max, int page, int position) {
  RangeChanged(behavior_.SetRange(ScrollRange{min, max, page, position}));
}

void TRdScrollBar::SetPosition(int value) {
  // When the behaviour reports no change, nothing repaints and OnChange is not fired.
  if (!behavior_.SetPosition(value, false)) return;
  // The immediate repaint is skipped while the thumb is dragged and while the parent has no handle
  // or is hidden.
  if (behavior_.Pressed() != ScrollPart::Thumb && Parent() && Parent()->HandleAllocated() &&
      ::IsWindowVisible(Parent()->HandleIfCreated()))
    RepaintNow();
  if (OnChange) OnChange(*this);
}

void TRdScrollBar::MovePosition(int value, bool layoutAndRepaint) {
  // No OnChange is fired and, unless asked, no repaint.
  if (behavior_.SetPosition(value, false) && layoutAndRepaint) RepaintNow();
}

void TRdScrollBar::UpdateEnabled() {
  const bool enabled = behavior_.Enabled();
  if (enabled != Enabled()) SetEnabled(enabled);
  // With AutoHide the bar is visible exactly while the behaviour says it can be used.
  if (images_.AutoHide && Visible() != enabled) SetVisible(enabled);
}

void TRdScrollBar::EnabledChanged() {
  if (!Enabled()) {
    // Disabling drops any press or hot state in the behaviour, and SyncTimer then follows the
    // interval the behaviour asks for after the reset.
    behavior_.Reset();
    SyncTimer();
  }
  WindowedControl::EnabledChanged();
  if (OnEnabledChange) OnEnabledChange(*this);
}

void TRdScrollBar::RepaintNow() {
  if (HWND h = HandleIfCreated()) {
    ::InvalidateRect(h, nullptr, FALSE);
    ::UpdateWindow(h);
  }
}

// ---- pictures and switches ----

void TRdScrollBar::SetAllSkinImage(const TRdScrollBarImages& images) {
  images_ = images;
  // Bumping the version makes both cached thumb bitmaps stale in ThumbImage.
  ++picturesVersion_;
  Relayout();
  UpdateEnabled();
  Invalidate();
}

void TRdScrollBar::AssignImages(const TRdScrollBar* other) {
  if (other) {
    SetColor(other->GetColor());
    SetAllSkinImage(other->images_);
    return;
  }
  // Null keeps the switches, drops the pictures and takes the parent's colour when there is a
  // parent.
  TRdScrollBarImages cleared = images_;
  cleared.ClearPictures();
  if (Parent()) SetColor(Parent()->GetColor());
  SetAllSkinImage(cleared);
}

void TRdScrollBar::SetSwitch(bool TRdScrollBarImages::*field, bool value) {
  // All five switches go through SetAllSkinImage, so a real change relays out, invalidates the
  // thumb cache and repaints; an equal value does nothing.
  if (images_.*field == value) return;
  TRdScrollBarImages changed = images_;
  changed.*field = value;
  SetAllSkinImage(changed);
}

void TRdScrollBar::SetAllowArrow(bool value) { SetSwitch(&TRdScrollBarImages::AllowArrow, value); }
void TRdScrollBar::SetAutoArrow(bool value) { SetSwitch(&TRdScrollBarImages::AutoArrow, value); }
void TRdScrollBar::SetAutoSize(bool value) { SetSwitch(&TRdScrollBarImages::AutoSize, value); }
void TRdScrollBar::SetAutoHide(bool value) { SetSwitch(&TRdScrollBarImages::AutoHide, value); }
void TRdScrollBar::SetAutoCenter(bool value) { SetSwitch(&TRdScrollBarImages::AutoCenter, value); }
void TRdScrollBar::SetOwnerDraw(bool value) {
  ownerDraw_ = value;
  Invalidate();
}

// ---- mouse, repeat and wheel ----

void TRdScrollBar::SyncTimer() {
  const unsigned wanted = behavior_.TimerInterval();
  // Returns when the interval is unchanged and the timer runs exactly when that interval is
  // non-zero; for example, 0 with a stopped timer returns here.
  if (wanted == timerInterval_ && (wanted == 0) == !repeat_.Running()) return;
  timerInterval_ = wanted;
  if (wanted == 0) {
    repeat_.Stop();
    return;
  }
  // Each tick lets the behaviour step, then re-syncs, so a new interval takes effect or 0 stops
  // the timer.
  repeat_.Start(wanted, [this] {
    behavior_.Tick();
    SyncTimer();
    RepaintNow();
  });
}

void TRdScrollBar::MouseDown(ui::MouseButton button, ui::ShiftState shift, int x, int y) {
  if (button != ui::MouseButton::Right) SetFocus();
  if (button == ui::MouseButton::Left) {
    behavior_.MouseDown(POINT{x, y});
    SyncTimer();
    RepaintNow();
  }
  WindowedControl::MouseDown(button, shift, x, y);
}

void TRdScrollBar::MouseUp(ui::MouseButton button, ui::ShiftState shift, int x, int y) {
  if (button == ui::MouseButton::Left) {
    behavior_.MouseUp(POINT{x, y});
    SyncTimer();
    RepaintNow();
  }
  WindowedControl::MouseUp(button, shift, x, y);
}

void TRdScrollBar::MouseMove(ui::ShiftState shift, int x, int y) {
  const ScrollPart hot = behavior_.Hot();
  behavior_.MouseMove(POINT{x, y});
  if (behavior_.Hot() != hot) RepaintNow();
  WindowedControl::MouseMove(shift, x, y);
}

void TRdScrollBar::MouseLeave() {
  // While the thumb is dragged, the hot state is kept when the mouse leaves the window.
  if (behavior_.Hot() != ScrollPart::None && behavior_.Pressed() != ScrollPart::Thumb) {
    behavior_.MouseLeave();
    RepaintNow();
  }
  WindowedControl::MouseLeave();
}

LRESULT TRdScrollBar::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_MOUSEWHEEL:
      // Handled only when it moved the bar; otherwise the parent gets its chance.
      if (behavior_.Wheel(GET_WHEEL_DELTA_WPARAM(wParam))) return 0;
      break;
    case WM_CAPTURECHANGED:
      // When capture is lost to another window while a part is pressed, the press ends as a
      // mouse-up at the current cursor position.
      if (reinterpret_cast<HWND>(lParam) != HandleIfCreated() && behavior_.Pressed() != ScrollPart::None) {
        POINT p;
        ::GetCursorPos(&p);
        behavior_.MouseUp(ScreenToClient(p));
        SyncTimer();
        RepaintNow();
      }
      break;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS;
    case WM_THEMECHANGED:
      theme_.Open(HandleIfCreated());
      Invalidate();
      break;
    case WM_DESTROY:
      theme_.Close();
      break;
  }
  return WindowedControl::WndProc(msg, wParam, lParam);
}

ScrollPartState TRdScrollBar::PartState(ScrollPart part) const {
  if (!Enabled()) return ScrollPartState::Disabled;
  const ScrollPart pressed = behavior_.Pressed();
  // With the second button pressed and the mouse moved off it, every part draws Normal; a pressed
  // thumb stays Pressed wherever the mouse goes.
  if (pressed != ScrollPart::None) {
    if (part != pressed) return ScrollPartState::Normal;
    const bool button = part == ScrollPart::FirstButton || part == ScrollPart::SecondButton;
    // An arrow button looks pressed only while the mouse is still over it.
    return !button || behavior_.Hot() == part ? ScrollPartState::Pressed : ScrollPartState::Normal;
  }
  return part == behavior_.Hot() ? ScrollPartState::Hot : ScrollPartState::Normal;
}

}  // namespace menuvo::controls
