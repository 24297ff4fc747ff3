#include "startmenu/menu/skin/backdrop.h"

#include "common/win/handles.h"
#include "startmenu/menu/skin/gaussian_blur.h"
#include "startmenu/menu/skin/skin_colors.h"

namespace menuvo::menu::skin {

void TintPixels(uint8_t* pixels, int width, int height, int stride, COLORREF colour,
                uint8_t opacity) {
  const int keep = 255 - opacity;
  // Every result of a channel, worked out once: a table look-up per byte instead of a
  // division (the same bytes; about a quarter of the backdrop's work before).
  const int tint[3] = {opacity * GetBValue(colour), opacity * GetGValue(colour),
                       opacity * GetRValue(colour)};
  uint8_t table[3][256];
  for (int c = 0; c < 3; ++c)
    for (int v = 0; v < 256; ++v) table[c][v] = uint8_t((tint[c] + v * keep + 127) / 255);
  // Bytes are blue, green, red, alpha.
  for (int y = 0; y < height; ++y) {
    uint8_t* p = pixels + size_t(y) * stride;
    for (int x = 0; x < width; ++x, p += 4) {
      p[0] = table[0][p[0]];
      p[1] = table[1][p[1]];
      p[2] = table[2][p[2]];
      p[3] = 255;
    }
  }
}

bool CopyScreenInto(ui::Bitmap32& target, int left, int top) {
  if (target.Empty() || !target.Dc()) return false;
  {
    win::WindowDc screen(nullptr);
    if (!screen.Get()) return false;
    if (!BitBlt(target.Dc(), 0, 0, target.Width(), target.Height(), screen.Get(), left, top, SRCCOPY))
      return false;
  }
  GdiFlush();
  return true;
}

void BlurAndTint(ui::Bitmap32& target, COLORREF tint) {
  const int width = target.Width(), height = target.Height();
  // The copy is already a 32-bit top-down surface at the window's size, so the blurred
  // picture is "drawn scaled" onto the backdrop by blurring it where it lies.
  auto* bytes = reinterpret_cast<uint8_t*>(target.Pixels());
  GaussianBlur(bytes, width, height, width * 4, kBackdropSigma);
  TintPixels(bytes, width, height, width * 4, tint, kBackdropTintOpacity);
}

bool CaptureBlurredBackdropInto(ui::Bitmap32& target, int left, int top, COLORREF tint) {
  if (!CopyScreenInto(target, left, top)) return false;
  BlurAndTint(target, tint);
  return true;
}

ui::Bitmap32 CaptureBlurredBackdrop(int left, int top, int width, int height, COLORREF tint) {
  if (width <= 0 || height <= 0) return {};
  ui::Bitmap32 backdrop(width, height);
  if (!CaptureBlurredBackdropInto(backdrop, left, top, tint)) return {};
  return backdrop;
}

}  // namespace menuvo::menu::skin
