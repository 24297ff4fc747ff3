#pragma once
// An off-screen 32-bit surface of a fixed size whose pixels the tests can read.
#include <windows.h>

#include "common/win/handles.h"

namespace menuvo::controls::testing {

template <int W, int H>
struct PixelSurface {
  static constexpr int kW = W, kH = H;
  win::UniqueMemoryDc dc{CreateCompatibleDC(nullptr)};
  win::UniqueBitmap bitmap;
  unsigned* bits = nullptr;
  PixelSurface() {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), kW, -kH, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* p = nullptr;
    bitmap.Reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &p, nullptr, 0));
    bits = static_cast<unsigned*>(p);
    SelectObject(dc.Get(), bitmap.Get());
  }
  COLORREF At(int x, int y) const {
    GdiFlush();
    const unsigned v = bits[y * kW + x];
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
  }
};

}  // namespace menuvo::controls::testing
