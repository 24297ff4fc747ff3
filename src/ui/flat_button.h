#pragma once
// Windowless flat buttons: a caption, raised while the mouse is over it, sunken while pressed
// or down. Buttons with the same group index (above 0) under one parent are mutually
// exclusive: a click puts one down and raises the others; a down button goes up by a click
// only when AllowAllUp is set. Group index 0 buttons never stay down.
#include <string>

#include "ui/captioned.h"
#include "ui/control.h"

namespace menuvo::ui {

class FlatButton : public Control, public Captioned {
 public:
  explicit FlatButton(Component* owner);

  const std::wstring& Caption() const override { return caption_; }
  void SetCaption(std::wstring caption) override;
  bool Down() const { return down_; }
  void SetDown(bool down);
  int GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(int index);
  bool AllowAllUp() const { return allowAllUp_; }
  void SetAllowAllUp(bool value) { allowAllUp_ = value; }
  // Held down by the mouse right now.
  bool Pressed() const { return pressed_; }

  void Paint(Canvas& canvas) override;
  void MouseDown(MouseButton button, ShiftState shift, int x, int y) override;
  void MouseUp(MouseButton button, ShiftState shift, int x, int y) override;
  void Click() override;
  void MouseEnter() override;
  void MouseLeave() override;

 protected:
  virtual void CaptionChanged() { Invalidate(); }

 private:
  void RaiseGroupSiblings();

  std::wstring caption_;
  bool down_ = false;
  int groupIndex_ = 0;
  bool allowAllUp_ = false;
  bool pressed_ = false;
};

class SpeedButton : public FlatButton {
 public:
  explicit SpeedButton(Component* owner);
  Kind GetKind() const override { return Kind::SpeedButton; }
  bool IsKindOf(Kind kind) const override { return kind == Kind::SpeedButton || Control::IsKindOf(kind); }
};

}  // namespace menuvo::ui
