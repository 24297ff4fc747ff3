#pragma once
// Colours as the skins store them: red + 256 x green + 65536 x blue, plus the sentinels the
// skins give meaning to (none, the default colour, system colours such as the desktop
// background, which the start menu uses to mean "pictures only").
#include <algorithm>
#include <cstdint>

namespace menuvo::controls {

using Color = std::uint32_t;

inline constexpr Color kColorNone = 0x1FFFFFFF;
inline constexpr Color kColorDefault = 0x20000000;
inline constexpr Color kSystemColorFlag = 0xFF000000;
// System colour by GetSysColor index (COLOR_BACKGROUND is 1).
constexpr Color SystemColor(int index) { return kSystemColorFlag | static_cast<Color>(index); }
inline constexpr Color kColorDesktop = SystemColor(1);
inline constexpr Color kColorWindow = SystemColor(5);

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
