#pragma once
// Stop-gap picture for the list's skins until the form layer's picture type is available:
// a PNG decoded through GDI+ into a premultiplied 32-bit DIB, drawn with alpha blending.
// Copies share the immutable pixels.
#include <windows.h>

#include <memory>
#include <string>

namespace menuvo::controls {

class LvPicture {
 public:
  LvPicture() = default;
  // An empty picture when the file is missing or cannot be decoded.
  static LvPicture FromFile(const std::wstring& path);
  // A picture made from premultiplied 0xAARRGGBB pixels, row by row from the top.
  static LvPicture FromPixels(int width, int height, const unsigned* pixels);

  bool Empty() const { return !data_; }
  int Width() const;
  int Height() const;
  // Pixel at (x, y) as premultiplied 0xAARRGGBB, 0 outside.
  unsigned Pixel(int x, int y) const;
  // Stretches src (picture pixels; the whole picture when null) into dst with alpha.
  void Draw(HDC dc, const RECT& dst, const RECT* src = nullptr) const;

 private:
  struct Data;
  std::shared_ptr<const Data> data_;
};

}  // namespace menuvo::controls
