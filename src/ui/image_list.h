#pragma once
// Image lists: our own (32-bit with alpha, destroyed with the component) or one of the
// shell's shared system image lists (never destroyed by us).
#include <windows.h>
#include <commctrl.h>

#include "ui/bitmap32.h"
#include "ui/component.h"

namespace menuvo::ui {

enum class SystemImageSize { Small, Large, ExtraLarge, Jumbo };

class ImageList : public Component {
 public:
  explicit ImageList(Component* owner, int width = 16, int height = 16);
  ~ImageList() override;

  Kind GetKind() const override { return Kind::ImageList; }
  bool IsKindOf(Kind kind) const override { return kind == Kind::ImageList || Component::IsKindOf(kind); }

  HIMAGELIST Handle() const { return handle_; }
  bool Shared() const { return shared_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  int Count() const;

  // Makes this a new empty list of its own of the given size.
  void Reset(int width, int height);
  // Uses a list owned elsewhere (not destroyed here).
  void AssignShared(HIMAGELIST list);
  // The shell's system image list of that size (shared); false when unavailable.
  bool AssignSystem(SystemImageSize size);

  // Adds a premultiplied bitmap (scaled when its size differs); index or -1.
  int Add(const Bitmap32& bitmap);
  int AddIcon(HICON icon);
  void Clear();
  // Draws image index at (x, y) with alpha; ILD_* style flags may be added.
  void Draw(HDC dc, int index, int x, int y, UINT style = ILD_TRANSPARENT) const;

 private:
  void Free();

  HIMAGELIST handle_ = nullptr;
  bool shared_ = false;
  int width_ = 16;
  int height_ = 16;
};

}  // namespace menuvo::ui
