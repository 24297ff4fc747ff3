#pragma once
// Controls: components with bounds (in the parent's client pixels), a parent, visibility,
// enabled state, font, colour, hint, popup menu and mouse events. A windowless control has
// no HWND: its parent paints it into its back buffer and routes the mouse to it.
#include <windows.h>

#include <functional>
#include <string>

#include "ui/component.h"
#include "ui/font.h"
#include "ui/types.h"

namespace menuvo::ui {

class Canvas;
class PopupMenu;
class WindowedControl;

class Control : public Component {
 public:
  explicit Control(Component* owner);
  ~Control() override;

  Kind GetKind() const override { return Kind::Control; }
  bool IsKindOf(Kind kind) const override { return kind == Kind::Control || Component::IsKindOf(kind); }
  virtual bool IsWindowed() const { return false; }

  // Geometry.
  int Left() const { return bounds_.left; }
  int Top() const { return bounds_.top; }
  int Width() const { return RectWidth(bounds_); }
  int Height() const { return RectHeight(bounds_); }
  const RECT& BoundsRect() const { return bounds_; }
  // The drawing area in client coordinates (a bordered window's is smaller than its bounds).
  virtual RECT ClientRect() const { return RECT{0, 0, Width(), Height()}; }
  void SetBounds(int left, int top, int width, int height);
  void SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
  void SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
  void SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
  void SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }
  // Limits every later size change (SetBounds and alignment alike).
  const SizeConstraints& Constraints() const { return constraints_; }
  void SetConstraints(const SizeConstraints& constraints);
  Align GetAlign() const { return align_; }
  void SetAlign(Align align);

  WindowedControl* Parent() const { return parent_; }
  void SetParent(WindowedControl* parent);
  // Screen position of a point in this control's client coordinates, and back.
  POINT ClientToScreen(POINT p) const;
  POINT ScreenToClient(POINT p) const;

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible itself and every parent visible (forms: their window is shown).
  virtual bool Showing() const;
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  const Font& GetFont() const { return font_; }
  void SetFont(const Font& font);
  bool ParentFont() const { return parentFont_; }
  void SetParentFont(bool value);
  Color GetColor() const { return color_; }
  void SetColor(Color color);

  const std::wstring& Hint() const { return hint_; }
  void SetHint(std::wstring hint);
  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool show) { showHint_ = show; }
  PopupMenu* GetPopupMenu() const { return popupMenu_; }
  void SetPopupMenu(PopupMenu* menu) { popupMenu_ = menu; }

  // Z-order among the parent's controls (windowless ones are painted back to front).
  void BringToFront();
  void SendToBack();
  virtual void Invalidate();
  // Paints invalid parts now.
  void Update();

  // Hit test in client coordinates: the parent routes the mouse to the topmost visible
  // control that answers true. Default: inside the client rectangle.
  virtual bool HitTest(int x, int y) const;
  // Windowless drawing, with the origin at the control's top-left corner.
  virtual void Paint(Canvas& canvas);
  // The mouse is held captured by this control while a button is down on it.
  bool MouseInside() const { return mouseInside_; }

  // Events.
  std::function<void(Control&)> OnClick, OnDblClick, OnMouseEnter, OnMouseLeave, OnResize;
  std::function<void(Control&, MouseButton, ShiftState, int x, int y)> OnMouseDown, OnMouseUp;
  std::function<void(Control&, ShiftState, int x, int y)> OnMouseMove;
  // Before the popup menu opens at a right click; set handled to keep it closed.
  std::function<void(Control&, POINT clientPoint, bool& handled)> OnContextPopup;

  // Entry points of the mouse routing (called by the parent for windowless controls and by
  // the window procedure for windowed ones). Overrides call the base to fire the events.
  virtual void MouseDown(MouseButton button, ShiftState shift, int x, int y);
  virtual void MouseUp(MouseButton button, ShiftState shift, int x, int y);
  virtual void MouseMove(ShiftState shift, int x, int y);
  virtual void Click();
  virtual void DblClick();
  virtual void MouseEnter();
  virtual void MouseLeave();
  // Right click: OnContextPopup, then the popup menu at the screen point.
  virtual void ContextPopup(POINT clientPoint);

 protected:
  virtual void BoundsChanged(const RECT& oldBounds);
  virtual void EnabledChanged() { Invalidate(); }
  virtual void FontChanged() { Invalidate(); }
  virtual void ColorChanged() { Invalidate(); }
  virtual void VisibleChanged();
  virtual void ParentChanged() {}
  // Internal: the parent font changed.
  void ParentFontChanged(const Font& font);
  // For overrides of MouseEnter/MouseLeave that decide themselves which events fire.
  void SetMouseInside(bool inside) { mouseInside_ = inside; }

  friend class WindowedControl;

 private:
  RECT bounds_{0, 0, 0, 0};
  SizeConstraints constraints_;
  Align align_ = Align::None;
  WindowedControl* parent_ = nullptr;
  bool visible_ = true;
  bool enabled_ = true;
  Font font_;
  bool parentFont_ = true;
  Color color_ = kColorBtnFace;
  std::wstring hint_;
  bool showHint_ = false;
  PopupMenu* popupMenu_ = nullptr;
  bool mouseInside_ = false;
};

}  // namespace menuvo::ui
