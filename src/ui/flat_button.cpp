#include "ui/flat_button.h"

#include "ui/canvas.h"
#include "ui/windowed_control.h"

namespace menuvo::ui {

namespace {

// A shade of the background for the sunken look.
COLORREF Darker(COLORREF c) {
  return RGB(GetRValue(c) * 4 / 5, GetGValue(c) * 4 / 5, GetBValue(c) * 4 / 5);
}

}  // namespace

FlatButton::FlatButton(Component* owner) : Control(owner) {
  SetBounds(0, 0, 23, 22);
  SetColor(kColorDefault);
}

void FlatButton::SetCaption(std::wstring caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  CaptionChanged();
}

void FlatButton::SetGroupIndex(int index) {
  groupIndex_ = index < 0 ? 0 : index;
  if (groupIndex_ == 0 && down_) {
    down_ = false;
    Invalidate();
  }
}

void FlatButton::SetDown(bool down) {
  if (groupIndex_ == 0) down = false;
  if (down == down_) return;
  if (down_ && !allowAllUp_) return;  // the group's one down button is raised by another
  down_ = down;
  if (down_) RaiseGroupSiblings();
  Invalidate();
}

void FlatButton::RaiseGroupSiblings() {
  if (!Parent()) return;
  for (Control* sibling : Parent()->Controls()) {
    auto* other = dynamic_cast<FlatButton*>(sibling);
    if (!other || other == this || other->GetKind() != GetKind() || other->groupIndex_ != groupIndex_ || !other->down_) continue;
    other->down_ = false;
    other->Invalidate();
  }
}

void FlatButton::Click() {
  if (groupIndex_ > 0) SetDown(!down_ || !allowAllUp_);
  Control::Click();
}

void FlatButton::MouseDown(MouseButton button, ShiftState shift, int x, int y) {
  if (button == MouseButton::Left) {
    pressed_ = true;
    Invalidate();
  }
  Control::MouseDown(button, shift, x, y);
}

void FlatButton::MouseUp(MouseButton button, ShiftState shift, int x, int y) {
  if (button == MouseButton::Left && pressed_) {
    pressed_ = false;
    Invalidate();
  }
  Control::MouseUp(button, shift, x, y);
}

void FlatButton::MouseEnter() {
  Control::MouseEnter();
  Invalidate();
}

void FlatButton::MouseLeave() {
  Control::MouseLeave();
  Invalidate();
}

void FlatButton::Paint(Canvas& canvas) {
  RECT r = ClientRect();
  Color own = GetColor();
  if (own == kColorDefault && Parent()) own = Parent()->GetColor();
  bool sunken = down_ || (pressed_ && MouseInside());
  if (sunken) {
    canvas.FillRect(r, Darker(ToColorRef(own)));
    ::DrawEdge(canvas.Dc(), &r, BDR_SUNKENOUTER, BF_RECT);
  } else if (MouseInside() && Enabled()) {
    ::DrawEdge(canvas.Dc(), &r, BDR_RAISEDINNER, BF_RECT);
  }
  if (caption_.empty()) return;
  canvas.SetFont(GetFont());
  if (!Enabled()) canvas.SetTextColor(kColorGrayText);
  canvas.SetTransparentText(true);
  RECT text = r;
  if (sunken) ::OffsetRect(&text, 1, 1);
  canvas.DrawText(caption_, text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

SpeedButton::SpeedButton(Component* owner) : FlatButton(owner) {}

}  // namespace menuvo::ui
