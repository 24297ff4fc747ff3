#pragma once
// Colours as the skins store them (the form layer's colour values), plus the sentinel the
// skins give a meaning of their own: the system desktop-background colour, which the start
// menu uses to mean "pictures only".
#include <algorithm>

#include "ui/types.h"

namespace menuvo::controls {

using ui::Color;
using ui::kColorDefault;
using ui::kColorNone;
using ui::kColorWindow;
using ui::kSystemColorFlag;
using ui::SystemColor;
using ui::ToColorRef;

inline constexpr Color kColorDesktop = SystemColor(COLOR_BACKGROUND);

constexpr bool IsSystemColor(Color c) { return (c & kSystemColorFlag) == kSystemColorFlag; }
constexpr Color Rgb(int r, int g, int b) {
  return static_cast<Color>(r) | (static_cast<Color>(g) << 8) | (static_cast<Color>(b) << 16);
}
constexpr int RedOf(Color c) { return static_cast<int>(c & 0xFF); }
constexpr int GreenOf(Color c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int BlueOf(Color c) { return static_cast<int>((c >> 16) & 0xFF); }

// Adds d to each channel (negative darkens), clamped to 0..255. Plain RGB only.
constexpr Color Lighten(Color c, int d) {
  return Rgb(std::clamp(RedOf(c) + d, 0, 255), std::clamp(GreenOf(c) + d, 0, 255),
             std::clamp(BlueOf(c) + d, 0, 255));
}

}  // namespace menuvo::controls
