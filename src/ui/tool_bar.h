#pragma once
// The tool bar: a windowed strip (aligned to the top by default) that lines its tool buttons
// up from the left, each as wide as its caption needs, and lines them up again whenever a
// caption, a font or the set of buttons changes.
#include "ui/flat_button.h"
#include "ui/windowed_control.h"

namespace menuvo::ui {

class ToolBar : public WindowedControl {
 public:
  explicit ToolBar(Component* owner);
  Kind GetKind() const override { return Kind::ToolBar; }
  bool IsKindOf(Kind kind) const override { return kind == Kind::ToolBar || WindowedControl::IsKindOf(kind); }

  // Places the visible tool buttons side by side.
  void ArrangeButtons();

 protected:
  void FillCreateParams(CreateParams& params) override;
  void PaintWindow(Canvas& canvas) override;
  void FontChanged() override;
  void BoundsChanged(const RECT& oldBounds) override;
};

class ToolButton : public FlatButton {
 public:
  explicit ToolButton(Component* owner);
  Kind GetKind() const override { return Kind::ToolButton; }
  bool IsKindOf(Kind kind) const override { return kind == Kind::ToolButton || Control::IsKindOf(kind); }
  // The width the caption needs, padding included.
  int PreferredWidth() const;

 protected:
  void CaptionChanged() override;
  void ParentChanged() override;
  void FontChanged() override;
  void VisibleChanged() override;

 private:
  void Rearrange();
};

}  // namespace menuvo::ui
