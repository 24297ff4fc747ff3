/*
 * Holds the picture control and the paint box. Each Image setter stores its value and repaints. A
 * new picture or turning AutoSize on goes through PictureChanged, which may resize the control
 * first. PaintBox leaves all drawing to its OnPaint handler.
 */
#include "ui/image.h"

#include "ui/canvas.h"

namespace menuvo::ui {

Image::Image(Component* owner) : Control(owner) { SetBounds(0, 0, 105, 105); }

void Image::SetPicture(const Picture& picture) {
  picture_ = picture;
  PictureChanged();
}

void Image::SetPicture(Picture&& picture) {
  picture_ = std::move(picture);
  PictureChanged();
}

// The resize is skipped while the control is loading, for an empty picture, and whenever AutoSize
// is off.
void Image::PictureChanged() {
  if (autoSize_ && !picture_.Empty() && !Loading())
    SetBounds(Left(), Top(), picture_.Width(), picture_.Height());
  Invalidate();
}

void Image::SetAutoSize(bool value) {
  autoSize_ = value;
  // Turning AutoSize off keeps the current size; turning it on fits the control to the picture at
  // once.
  if (value) PictureChanged();
}

void Image::SetStretch(bool value) {
  if (value == stretch_) return;
  stretch_ = value;
  Invalidate();
}

void Image::SetCenter(bool value) {
  if (value == center_) return;
  center_ = value;
  Invalidate();
}

void Image::Paint(Canvas& canvas) {
  if (picture_.Empty()) return;
  if (stretch_) {
    canvas.StretchDraw(ClientRect(), picture_);
    return;
  }
  int x = 0, y = 0;
  if (center_) {
    // A picture larger than the control gets a negative offset, so its centre stays centred and
    // its edges are cut, e.g. a 200-wide picture in 105 starts at x -47.
    x = (Width() - picture_.Width()) / 2;
    y = (Height() - picture_.Height()) / 2;
  }
  canvas.Draw(x, y, picture_);
}

PaintBox::PaintBox(Component* owner) : Control(owner) { SetBounds(0, 0, 105, 105); }

void PaintBox::Paint(Canvas& canvas) {
  if (OnPaint) OnPaint(*this, canvas);
}

}  // namespace menuvo::ui
