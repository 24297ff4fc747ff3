#pragma once
// The picture control: draws one picture with its alpha at the top-left corner, centred, or
// stretched over the control; with AutoSize it takes the picture's size when it changes.
#include "ui/control.h"
#include "ui/picture.h"

namespace menuvo::ui {

class Image : public Control {
 public:
  explicit Image(Component* owner);

  Kind GetKind() const override { return Kind::Image; }
  bool IsKindOf(Kind kind) const override { return kind == Kind::Image || Control::IsKindOf(kind); }

  const Picture& GetPicture() const { return picture_; }
  // Copies the picture.
  void SetPicture(const Picture& picture);
  void SetPicture(Picture&& picture);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool value);
  bool Stretch() const { return stretch_; }
  void SetStretch(bool value);
  bool Center() const { return center_; }
  void SetCenter(bool value);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool value) { transparent_ = value; }

  void Paint(Canvas& canvas) override;

 protected:
  virtual void PictureChanged();

 private:
  Picture picture_;
  bool autoSize_ = false;
  bool stretch_ = false;
  bool center_ = false;
  bool transparent_ = true;
};

// A windowless control whose drawing is its OnPaint handler.
class PaintBox : public Control {
 public:
  explicit PaintBox(Component* owner);
  Kind GetKind() const override { return Kind::PaintBox; }
  bool IsKindOf(Kind kind) const override { return kind == Kind::PaintBox || Control::IsKindOf(kind); }
  void Paint(Canvas& canvas) override;

  std::function<void(PaintBox&, Canvas&)> OnPaint;
};

}  // namespace menuvo::ui
