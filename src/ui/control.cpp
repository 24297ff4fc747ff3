/*
 * Base control behaviour: the setters store the new value, most return early when nothing changed,
 * and they call a virtual hook whose default invalidates the control's area in the parent. An
 * aligned control also makes the parent lay out its children again. The base Invalidate and Update
 * work through parent_, because windowless controls are drawn by their parent. ClientToScreen
 * climbs the parent chain, adding each control's offset, until it reaches a created window that
 * can convert by itself. The mouse entry points only fire the matching events.
 */
#include "ui/control.h"

#include "ui/popup_menu.h"
#include "ui/windowed_control.h"

namespace menuvo::ui {

Control::Control(Component* owner) : Component(owner) {}

Control::~Control() {
  if (parent_) parent_->RemoveChild(this);
  parent_ = nullptr;
}

void Control::SetBounds(int left, int top, int width, int height) {
  // Negative sizes become 0 first, then the constraints get the final say over width and height.
  if (width < 0) width = 0;
  if (height < 0) height = 0;
  width = constraints_.Width(width);
  height = constraints_.Height(height);
  RECT next = MakeRect(left, top, width, height);
  // Unchanged bounds stop here, so BoundsChanged and OnResize run only on a real change.
  if (next == bounds_) return;
  RECT old = bounds_;
  bounds_ = next;
  BoundsChanged(old);
}

void Control::BoundsChanged(const RECT& oldBounds) {
  if (parent_) {
    if (visible_) {
      // Both the old and the new area are repainted, so the control disappears from where it was.
      parent_->InvalidateRect(oldBounds);
      parent_->InvalidateRect(bounds_);
    }
    // Any alignment other than None or Custom makes the parent recompute the layout of its
    // children.
    if (align_ != Align::None && align_ != Align::Custom) parent_->RealignControls();
  }
  // OnResize fires only when width or height differ; a pure move does not fire it.
  if ((RectWidth(oldBounds) != Width() || RectHeight(oldBounds) != Height()) && OnResize)
    OnResize(*this);
}

void Control::SetConstraints(const SizeConstraints& constraints) {
  constraints_ = constraints;
  // Reapplying the current bounds clamps the present size to the new constraints at once.
  SetBounds(Left(), Top(), Width(), Height());
}

void Control::SetAlign(Align align) {
  if (align == align_) return;
  align_ = align;
  if (parent_) parent_->RealignControls();
}

void Control::SetParent(WindowedControl* parent) {
  if (parent == parent_ || parent == this) return;
  if (parent_) {
    // The old area is repainted while this is still a child of the old parent.
    if (visible_) parent_->InvalidateRect(bounds_);
    parent_->RemoveChild(this);
  }
  parent_ = parent;
  if (parent_) {
    parent_->AddChild(this);
    // A control that follows its parent's font takes the new parent's font directly, without
    // FontChanged.
    if (parentFont_) font_ = parent_->GetFont();
  }
  ParentChanged();
  if (parent_) {
    if (align_ != Align::None && align_ != Align::Custom) parent_->RealignControls();
    Invalidate();
  }
}

POINT Control::ClientToScreen(POINT p) const {
  // A window knows where its client area is (below a caption, inside an edge).
  if (IsWindowed())
    if (HWND h = static_cast<const WindowedControl*>(this)->HandleIfCreated()) {
      ::ClientToScreen(h, &p);
      return p;
    }
  // Windowless, or windowed without a handle yet: shift by this control's position and ask the
  // parent. For example, point (3,4) in a control at (10,20) becomes (13,24) in the parent.
  if (parent_) return parent_->ClientToScreen(POINT{p.x + Left(), p.y + Top()});
  // Without a parent, the position in the parent is taken as screen coordinates.
  return POINT{p.x + Left(), p.y + Top()};
}

POINT Control::ScreenToClient(POINT p) const {
  // Subtracting the screen position of the client origin keeps this the exact inverse of
  // ClientToScreen.
  POINT origin = ClientToScreen(POINT{0, 0});
  return POINT{p.x - origin.x, p.y - origin.y};
}

void Control::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  VisibleChanged();
}

void Control::VisibleChanged() {
  if (!parent_) return;
  parent_->InvalidateRect(bounds_);
  // A hidden control cannot remain its parent's hover target.
  if (!visible_ && parent_->HoverControl() == this) parent_->SetHover(nullptr);
  if (align_ != Align::None && align_ != Align::Custom) parent_->RealignControls();
}

// Without a parent the base answer is false; overrides may answer otherwise.
bool Control::Showing() const { return visible_ && parent_ && parent_->Showing(); }

void Control::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  EnabledChanged();
}

void Control::SetFont(const Font& font) {
  // Setting any font explicitly stops following the parent, even when the font is equal.
  parentFont_ = false;
  if (font == font_) return;
  font_ = font;
  FontChanged();
}

void Control::SetParentFont(bool value) {
  parentFont_ = value;
  // Turning this on copies the parent's font at once; turning it off keeps the current font.
  if (value && parent_) ParentFontChanged(parent_->GetFont());
}

void Control::ParentFontChanged(const Font& font) {
  // Ignored unless the control follows its parent's font.
  if (!parentFont_ || font == font_) return;
  font_ = font;
  FontChanged();
}

void Control::SetColor(Color color) {
  if (color == color_) return;
  color_ = color;
  ColorChanged();
}

void Control::SetHint(std::wstring hint) { hint_ = std::move(hint); }

void Control::BringToFront() {
  if (parent_) parent_->ChildZOrder(this, true);
}

void Control::SendToBack() {
  if (parent_) parent_->ChildZOrder(this, false);
}

void Control::Invalidate() {
  if (parent_ && visible_) parent_->InvalidateRect(bounds_);
}

void Control::Update() {
  if (!parent_) return;
  if (HWND hwnd = parent_->HandleIfCreated()) ::UpdateWindow(hwnd);
}

// The right and bottom edges are outside; for example, width 10 accepts x from 0 to 9.
bool Control::HitTest(int x, int y) const { return x >= 0 && y >= 0 && x < Width() && y < Height(); }

void Control::Paint(Canvas&) {}

void Control::MouseDown(MouseButton button, ShiftState shift, int x, int y) {
  if (OnMouseDown) OnMouseDown(*this, button, shift, x, y);
}
void Control::MouseUp(MouseButton button, ShiftState shift, int x, int y) {
  if (OnMouseUp) OnMouseUp(*this, button, shift, x, y);
}
void Control::MouseMove(ShiftState shift, int x, int y) {
  if (OnMouseMove) OnMouseMove(*this, shift, x, y);
}
void Control::Click() {
  if (OnClick) OnClick(*this);
}
void Control::DblClick() {
  if (OnDblClick) OnDblClick(*this);
}
void Control::MouseEnter() {
  mouseInside_ = true;
  if (OnMouseEnter) OnMouseEnter(*this);
}
void Control::MouseLeave() {
  mouseInside_ = false;
  if (OnMouseLeave) OnMouseLeave(*this);
}

void Control::ContextPopup(POINT clientPoint) {
  bool handled = false;
  if (OnContextPopup) OnContextPopup(*this, clientPoint, handled);
  // The handler may veto the menu, and without a popup menu nothing opens.
  if (handled || !popupMenu_) return;
  POINT screen = ClientToScreen(clientPoint);
  // The menu is told which control it was opened for before it shows at screen coordinates.
  popupMenu_->SetPopupComponent(this);
  popupMenu_->Popup(screen.x, screen.y);
}

}  // namespace menuvo::ui
