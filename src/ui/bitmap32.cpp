/*
 * Owns a GDI DIB section and the pointer to its pixels, plus a memory DC that Dc() makes on first
 * use. Every pixel accessor flushes GDI first, so drawing done through the DC is in memory before
 * the pixels are read or written. A copy allocates a new section and copies the bytes; a move
 * takes over the handles and leaves the source empty. Premultiply converts straight alpha to
 * premultiplied, one channel at a time, with rounding.
 */
#include "ui/bitmap32.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace menuvo::ui {

Bitmap32::Bitmap32(int width, int height) { Allocate(width, height); }

// Any rejected size, or a failed CreateDIBSection, leaves the object empty with no handles. For
// example, 16384 x 4097 passes both side checks, but its area of 67125248 pixels exceeds
// kMaxPixels.
void Bitmap32::Allocate(int width, int height) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
      int64_t(width) * height > kMaxPixels)
    return;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP made = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!made || !bits) {
    if (made) ::DeleteObject(made);
    return;
  }
  bitmap_.Reset(made);
  pixels_ = static_cast<uint32_t*>(bits);
  width_ = width;
  height_ = height;
  // Zeroed so the new bitmap is fully transparent; a 100 x 50 bitmap clears 20000 bytes.
  std::memset(pixels_, 0, size_t(width) * height * 4);
}

Bitmap32::Bitmap32(const Bitmap32& other) {
  if (other.Empty()) return;
  ::GdiFlush();
  Allocate(other.width_, other.height_);
  if (pixels_) std::memcpy(pixels_, other.pixels_, size_t(width_) * height_ * 4);
}

Bitmap32& Bitmap32::operator=(const Bitmap32& other) {
  // Copy, then move: a failed allocation leaves this object empty rather than half-copied.
  if (this != &other) *this = Bitmap32(other);
  return *this;
}

// The members start at their defaults, so the Free inside the move assignment has nothing to
// release.
Bitmap32::Bitmap32(Bitmap32&& other) noexcept { *this = std::move(other); }

Bitmap32& Bitmap32::operator=(Bitmap32&& other) noexcept {
  if (this == &other) return *this;
  Free();
  bitmap_ = std::move(other.bitmap_);
  dc_ = std::move(other.dc_);
  oldBitmap_ = std::exchange(other.oldBitmap_, nullptr);
  pixels_ = std::exchange(other.pixels_, nullptr);
  width_ = std::exchange(other.width_, 0);
  height_ = std::exchange(other.height_, 0);
  return *this;
}

Bitmap32::~Bitmap32() { Free(); }

void Bitmap32::Free() {
  // The DC gets its original bitmap back before the DC and the bitmap are destroyed, so the
  // section is no longer selected when it is deleted.
  if (dc_ && oldBitmap_) ::SelectObject(dc_.Get(), oldBitmap_);
  oldBitmap_ = nullptr;
  dc_.Reset();
  bitmap_.Reset();
  pixels_ = nullptr;
  width_ = height_ = 0;
}

HDC Bitmap32::Dc() const {
  if (!dc_ && bitmap_) {
    // The DC is made on the first call, even on a const object, hence the mutable members; the
    // bitmap it displaced is kept for Free.
    dc_.Reset(::CreateCompatibleDC(nullptr));
    if (dc_) oldBitmap_ = ::SelectObject(dc_.Get(), bitmap_.Get());
  }
  return dc_.Get();
}

uint32_t Bitmap32::Pixel(int x, int y) const {
  // Outside the bitmap, or on an empty one, reads give 0 and writes are ignored.
  if (!pixels_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  ::GdiFlush();
  return pixels_[size_t(y) * width_ + x];
}

void Bitmap32::SetPixel(int x, int y, uint32_t argb) {
  if (!pixels_ || x < 0 || y < 0 || x >= width_ || y >= height_) return;
  ::GdiFlush();
  pixels_[size_t(y) * width_ + x] = argb;
}

void Bitmap32::Fill(uint32_t argb) {
  if (!pixels_) return;
  ::GdiFlush();
  std::fill(pixels_, pixels_ + size_t(width_) * height_, argb);
}

void Bitmap32::MakeOpaque() {
  if (!pixels_) return;
  ::GdiFlush();
  // Only the alpha byte is set; the colour bits stay as they are.
  for (size_t i = 0, n = size_t(width_) * height_; i < n; ++i) pixels_[i] |= 0xFF000000u;
}

uint32_t Premultiply(uint32_t argb) {
  uint32_t a = argb >> 24;
  // Rounds to nearest. For 0x80FF0000, a = 128 and red becomes (255 * 128 + 127) / 255 = 128,
  // giving 0x80800000. Alpha 255 leaves the channels unchanged, and alpha 0 clears them.
  auto channel = [a](uint32_t c) { return (c * a + 127) / 255; };
  return (a << 24) | (channel((argb >> 16) & 0xFF) << 16) | (channel((argb >> 8) & 0xFF) << 8) |
         channel(argb & 0xFF);
}

}  // namespace menuvo::ui
