/*
 * A container window registered under its own class, whose OnPaint handler draws after the base
 * painting.
 */
#include "ui/panel.h"

#include "ui/canvas.h"

namespace menuvo::ui {

Panel::Panel(Component* owner) : WindowedControl(owner) { SetBounds(0, 0, 185, 41); }

void Panel::FillCreateParams(CreateParams& params) {
  WindowedControl::FillCreateParams(params);
  // The base parameters are kept; only the window class name is replaced.
  params.className = L"MenuvoPanel";
}

void Panel::PaintWindow(Canvas& canvas) {
  WindowedControl::PaintWindow(canvas);
  if (OnPaint) OnPaint(*this, canvas);
}

}  // namespace menuvo::ui
