#pragma once
// A 32-bit top-down DIB section with premultiplied alpha (BGRA in memory), usable both as
// pixels and, through its own memory DC, as a GDI drawing surface.
#include <windows.h>

#include <cstdint>

#include "common/win/handles.h"

namespace menuvo::ui {

class Bitmap32 {
 public:
  Bitmap32() = default;
  // A transparent (all zero) bitmap; an empty one when the size is not positive or too big.
  Bitmap32(int width, int height);
  Bitmap32(const Bitmap32& other);
  Bitmap32& operator=(const Bitmap32& other);
  Bitmap32(Bitmap32&& other) noexcept;
  Bitmap32& operator=(Bitmap32&& other) noexcept;
  ~Bitmap32();

  bool Empty() const { return pixels_ == nullptr; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Pixels row by row from the top, 0xAARRGGBB with premultiplied colour.
  uint32_t* Pixels() { return pixels_; }
  const uint32_t* Pixels() const { return pixels_; }
  uint32_t Pixel(int x, int y) const;
  void SetPixel(int x, int y, uint32_t argb);

  HBITMAP Handle() const { return bitmap_.Get(); }
  // A memory DC with this bitmap selected, made on first use and kept.
  HDC Dc() const;

  void Fill(uint32_t argb);
  // GDI drawing leaves alpha at 0; this makes every pixel opaque again.
  void MakeOpaque();
  // Largest side and area accepted, so a hostile picture header cannot ask for gigabytes.
  static constexpr int kMaxSide = 16384;
  static constexpr int64_t kMaxPixels = 64ll * 1024 * 1024;

 private:
  void Free();
  void Allocate(int width, int height);

  win::UniqueBitmap bitmap_;
  mutable win::UniqueMemoryDc dc_;
  mutable HGDIOBJ oldBitmap_ = nullptr;
  uint32_t* pixels_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};

// Premultiplies one straight-alpha ARGB pixel.
uint32_t Premultiply(uint32_t argb);

}  // namespace menuvo::ui
