#pragma once
// A font description (face, character height in pixels, colour, style) with a GDI font made
// on first use. Copies copy the description; each copy makes its own GDI font.
#include <windows.h>

#include <memory>
#include <string>

#include "common/win/handles.h"
#include "ui/types.h"

namespace menuvo::ui {

class Font {
 public:
  Font() = default;
  Font(std::wstring name, int height, Color color = RGB(0, 0, 0));
  Font(const Font& other);
  Font& operator=(const Font& other);
  bool operator==(const Font& other) const;

  const std::wstring& Name() const { return name_; }
  // Character height in pixels (the cell height less internal leading), as a form designer
  // states it; the GDI font is made with -height.
  int Height() const { return height_; }
  Color GetColor() const { return color_; }
  bool Bold() const { return bold_; }
  bool Italic() const { return italic_; }
  bool Underline() const { return underline_; }

  void SetName(std::wstring name);
  void SetHeight(int height);
  void SetColor(Color color) { color_ = color; }
  void SetBold(bool bold);
  void SetItalic(bool italic);
  void SetUnderline(bool underline);

  HFONT Handle() const;

 private:
  void Drop() { handle_.Reset(); }

  std::wstring name_ = L"Tahoma";
  int height_ = 11;
  Color color_ = RGB(0, 0, 0);
  bool bold_ = false;
  bool italic_ = false;
  bool underline_ = false;
  mutable win::UniqueFont handle_;
};

}  // namespace menuvo::ui
