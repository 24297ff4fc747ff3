#pragma once
// The backdrop of style 1: a blurred copy of the screen behind the window, tinted.
#include <windows.h>

#include <cstdint>

#include "ui/bitmap32.h"

namespace menuvo::menu::skin {

// Lays colour over every pixel at opacity/255: v = (colour * opacity + v * (255 - opacity)
// + 127) / 255 per channel; alpha becomes 255.
void TintPixels(uint8_t* pixels, int width, int height, int stride, COLORREF colour,
                uint8_t opacity);

// The screen rectangle (left, top, width x height) copied, made 32-bit, blurred with
// GaussianBlur (sigma 3) and tinted with tint at opacity 200/255. An opaque bitmap of
// width x height; empty when the size is not positive or the screen cannot be read.
ui::Bitmap32 CaptureBlurredBackdrop(int left, int top, int width, int height, COLORREF tint);
// The same into an existing bitmap, at its size (no new bitmap per show); false, with the
// pixels undefined, when the screen cannot be read.
bool CaptureBlurredBackdropInto(ui::Bitmap32& target, int left, int top, COLORREF tint);
// Its two steps: the screen rectangle at (left, top) of target's size copied into target
// (false when the screen cannot be read), then the blur and the tint of what was copied.
bool CopyScreenInto(ui::Bitmap32& target, int left, int top);
void BlurAndTint(ui::Bitmap32& target, COLORREF tint);

}  // namespace menuvo::menu::skin
