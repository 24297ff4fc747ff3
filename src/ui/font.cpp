#include "ui/font.h"

namespace menuvo::ui {

Font::Font(std::wstring name, int height, Color color)
    : name_(std::move(name)), height_(height), color_(color) {}

Font::Font(const Font& other)
    : name_(other.name_), height_(other.height_), color_(other.color_), bold_(other.bold_),
      italic_(other.italic_), underline_(other.underline_) {}

Font& Font::operator=(const Font& other) {
  if (this == &other) return *this;
  bool same = name_ == other.name_ && height_ == other.height_ && bold_ == other.bold_ &&
              italic_ == other.italic_ && underline_ == other.underline_;
  name_ = other.name_;
  height_ = other.height_;
  color_ = other.color_;
  bold_ = other.bold_;
  italic_ = other.italic_;
  underline_ = other.underline_;
  if (!same) Drop();
  return *this;
}

bool Font::operator==(const Font& other) const {
  return name_ == other.name_ && height_ == other.height_ && color_ == other.color_ &&
         bold_ == other.bold_ && italic_ == other.italic_ && underline_ == other.underline_;
}

void Font::SetName(std::wstring name) {
  if (name == name_) return;
  name_ = std::move(name);
  Drop();
}
void Font::SetHeight(int height) {
  if (height == height_) return;
  height_ = height;
  Drop();
}
void Font::SetBold(bool bold) {
  if (bold == bold_) return;
  bold_ = bold;
  Drop();
}
void Font::SetItalic(bool italic) {
  if (italic == italic_) return;
  italic_ = italic;
  Drop();
}
void Font::SetUnderline(bool underline) {
  if (underline == underline_) return;
  underline_ = underline;
  Drop();
}

HFONT Font::Handle() const {
  if (!handle_) {
    LOGFONTW lf{};
    lf.lfHeight = -height_;
    lf.lfWeight = bold_ ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = italic_;
    lf.lfUnderline = underline_;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = DEFAULT_QUALITY;
    lstrcpynW(lf.lfFaceName, name_.c_str(), LF_FACESIZE);
    handle_.Reset(::CreateFontIndirectW(&lf));
  }
  return handle_.Get();
}

}  // namespace menuvo::ui
