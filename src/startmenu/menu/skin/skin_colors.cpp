/*
 * Turns the window manager's colourisation values, given as 0xAARRGGBB, into the menu's background
 * colour and the tint over its blurred backdrop. Each choice is made between the fixed blue, the
 * DWM tint and the accent colour, depending on whether the menu follows the system.
 */
#include "startmenu/menu/skin/skin_colors.h"

#include <algorithm>

#include "common/shell/shell_logic.h"

namespace menuvo::menu::skin {
namespace {

// Alpha is the top byte, then red, green and blue, from high to low.
int Red(uint32_t argb) { return int((argb >> 16) & 0xFF); }
int Green(uint32_t argb) { return int((argb >> 8) & 0xFF); }
int Blue(uint32_t argb) { return int(argb & 0xFF); }
int Alpha(uint32_t argb) { return int(argb >> 24); }

}  // namespace

std::optional<COLORREF> DwmTintFromColorization(bool answered, uint32_t argb) {
  if (!answered) return std::nullopt;
  // d is negative when alpha is above 215. Example: alpha 196 gives d = 19, so red 48 becomes 67;
  // alpha 0 gives 215, and any channel above 40 leaves the range.
  const int d = 215 - Alpha(argb);
  const int r = Red(argb) + d, g = Green(argb) + d, b = Blue(argb) + d;
  const auto inRange = [](int v) { return v >= 0 && v <= 255; };
  // If even one channel leaves 0..255, none is shifted.
  if (inRange(r) && inRange(g) && inRange(b)) return RGB(r, g, b);
  return RGB(Red(argb), Green(argb), Blue(argb));
}

COLORREF ColorFromColorizationMessage(bool followsSystem, uint32_t argb) {
  if (!followsSystem) return kDefaultMenuColor;
  const COLORREF colour = RGB(Red(argb), Green(argb), Blue(argb));
  const bool black = (argb & 0xFFFFFF) == 0;
  // A fully transparent colour is used as it is unless it is black. Otherwise the shift amount
  // falls as alpha rises: alpha 200 gives 30, and alpha 230 or above gives 0.
  if (Alpha(argb) == 0 && !black) return colour;
  return shell::ShiftColor(colour, 230 - std::min(Alpha(argb), 230));
}

COLORREF MenuBackgroundColor(bool followsSystem, std::optional<COLORREF> dwmTint,
                             std::optional<COLORREF> accent) {
  if (!followsSystem) return kDefaultMenuColor;
  // With no colour from anywhere the window would keep the light grey it is created with,
  // on which the right column's white captions cannot be read.
  return accent ? *accent : dwmTint.value_or(kDefaultMenuColor);
}

COLORREF BackdropTintColor(bool followsSystem, std::optional<COLORREF> dwmTint) {
  return followsSystem && dwmTint ? *dwmTint : kDefaultMenuColor;
}

}  // namespace menuvo::menu::skin
