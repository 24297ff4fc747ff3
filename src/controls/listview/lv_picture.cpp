/*
 * Holds a read-only picture as a pixel vector plus a top-down 32-bit DIB that stays selected into
 * its own memory DC. FromFile decodes through the GDI+ flat API into premultiplied pixels and
 * hands them to FromPixels. Pixel reads from the vector, and Draw alpha-blends from the DC. Copies
 * share one Data through the shared pointer. A null data_ is the empty picture, for which every
 * accessor returns 0 or draws nothing.
 */
#include "controls/listview/lv_picture.h"

#include <objidl.h>
#include <gdiplus.h>

#include <mutex>
#include <vector>

#include "common/win/handles.h"

namespace menuvo::controls {

// The pixel vector duplicates the DIB so Pixel reads need no GDI call.
struct LvPicture::Data {
  int width = 0;
  int height = 0;
  std::vector<unsigned> pixels;
  win::UniqueBitmap bitmap;
  win::UniqueMemoryDc dc;
};

namespace {

// Startup runs once per process and the token is never shut down. A failure is remembered, so
// every later call also returns false.
bool StartGdiplus() {
  static std::once_flag once;
  static bool ok = false;
  std::call_once(once, [] {
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartupInput input;
    ok = Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok;  // lives with the process
  });
  return ok;
}

}  // namespace

LvPicture LvPicture::FromPixels(int width, int height, const unsigned* pixels) {
  LvPicture out;
  // Each side is capped at 16384, so width times height, computed in size_t, cannot overflow.
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384 || !pixels) return out;
  auto data = std::make_shared<Data>();
  data->width = width;
  data->height = height;
  data->pixels.assign(pixels, pixels + size_t(width) * height);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  // A negative height makes the DIB top-down, matching the pixel order the caller passes.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  data->bitmap.Reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  // On failure the partly built Data is released and an empty picture returned.
  if (!data->bitmap || !bits) return out;
  memcpy(bits, data->pixels.data(), data->pixels.size() * 4);
  data->dc.Reset(CreateCompatibleDC(nullptr));
  SelectObject(data->dc.Get(), data->bitmap.Get());  // stays selected for the picture's life
  out.data_ = std::move(data);
  return out;
}

LvPicture LvPicture::FromFile(const std::wstring& path) {
  if (!StartGdiplus()) return {};
  Gdiplus::GpBitmap* bitmap = nullptr;
  if (Gdiplus::DllExports::GdipCreateBitmapFromFile(path.c_str(), &bitmap) != Gdiplus::Ok || !bitmap)
    return {};
  LvPicture out;
  UINT w = 0, h = 0;
  Gdiplus::DllExports::GdipGetImageWidth(bitmap, &w);
  Gdiplus::DllExports::GdipGetImageHeight(bitmap, &h);
  // These are the same size limits FromPixels enforces.
  if (w > 0 && h > 0 && w <= 16384 && h <= 16384) {
    Gdiplus::Rect rect(0, 0, INT(w), INT(h));
    Gdiplus::BitmapData locked{};
    if (Gdiplus::DllExports::GdipBitmapLockBits(bitmap, &rect, Gdiplus::ImageLockModeRead,
                                                PixelFormat32bppPARGB, &locked) == Gdiplus::Ok) {
      std::vector<unsigned> pixels(size_t(w) * h);
      // Rows are copied one at a time because Stride may include padding beyond w * 4 bytes.
      for (UINT y = 0; y < h; ++y)
        memcpy(&pixels[size_t(y) * w], static_cast<char*>(locked.Scan0) + ptrdiff_t(y) * locked.Stride, w * 4);
      Gdiplus::DllExports::GdipBitmapUnlockBits(bitmap, &locked);
      out = FromPixels(INT(w), INT(h), pixels.data());
    }
  }
  // The GDI+ bitmap is disposed on every path once created, including a failed lock.
  Gdiplus::DllExports::GdipDisposeImage(bitmap);
  return out;
}

int LvPicture::Width() const { return data_ ? data_->width : 0; }
int LvPicture::Height() const { return data_ ? data_->height : 0; }

unsigned LvPicture::Pixel(int x, int y) const {
  if (!data_ || x < 0 || y < 0 || x >= data_->width || y >= data_->height) return 0;
  return data_->pixels[size_t(y) * data_->width + x];
}

void LvPicture::Draw(HDC dc, const RECT& dst, const RECT* src) const {
  if (!data_ || dst.right <= dst.left || dst.bottom <= dst.top) return;
  const RECT whole{0, 0, data_->width, data_->height};
  const RECT& s = src ? *src : whole;
  if (s.right <= s.left || s.bottom <= s.top) return;
  // Per-pixel alpha is used with constant alpha 255, which suits premultiplied pixels.
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  GdiAlphaBlend(dc, dst.left, dst.top, dst.right - dst.left, dst.bottom - dst.top, data_->dc.Get(),
                s.left, s.top, s.right - s.left, s.bottom - s.top, blend);
}

}  // namespace menuvo::controls
