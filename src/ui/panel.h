#pragma once
// A plain container window: fills itself with its colour (unless kColorNone), then its
// OnPaint handler draws, then its windowless children are painted over it.
#include <functional>

#include "ui/windowed_control.h"

namespace menuvo::ui {

class Canvas;

class Panel : public WindowedControl {
 public:
  explicit Panel(Component* owner);

  Kind GetKind() const override { return Kind::Panel; }
  bool IsKindOf(Kind kind) const override { return kind == Kind::Panel || WindowedControl::IsKindOf(kind); }

  std::function<void(Panel&, Canvas&)> OnPaint;

 protected:
  void FillCreateParams(CreateParams& params) override;
  void PaintWindow(Canvas& canvas) override;
};

}  // namespace menuvo::ui
