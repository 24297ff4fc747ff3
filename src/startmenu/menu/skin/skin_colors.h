#pragma once
// Colour rules of the menu window: its background colour, the colour that follows a
// colourisation change of the system, and the tint laid over the blurred backdrop. Pure
// functions; the system queries live in dwm_colors.h.
#include <windows.h>

#include <cstdint>
#include <optional>

namespace menuvo::menu::skin {

// The fixed blue of the menu when it does not follow the system.
inline constexpr COLORREF kDefaultMenuColor = RGB(100, 159, 240);
// Opacity of the tint over the blurred backdrop, of 255.
inline constexpr uint8_t kBackdropTintOpacity = 200;

// The tint from the window manager's colourisation colour (0xAARRGGBB). answered is false
// when the window manager had no colour (S_FALSE): no colour (nullopt). Otherwise each
// channel is lightened by 215 - alpha when all three stay within 0..255, else the colour is
// kept as it is.
std::optional<COLORREF> DwmTintFromColorization(bool answered, uint32_t argb);

// The background after WM_DWMCOLORIZATIONCOLORCHANGED (wParam 0xAARRGGBB): the fixed blue
// when the background does not follow the system; else R, G, B, shifted by
// 230 - min(alpha, 230) when alpha is not 0 or the colour is black.
COLORREF ColorFromColorizationMessage(bool followsSystem, uint32_t argb);

// The window's colour: with followsSystem the accent colour when there is one, else the
// DWM tint, else (no colour from the system at all) the fixed blue, as the backdrop's tint;
// without followsSystem the fixed blue.
COLORREF MenuBackgroundColor(bool followsSystem, std::optional<COLORREF> dwmTint,
                             std::optional<COLORREF> accent);

// The colour laid over the blurred backdrop: the DWM tint when following the system and
// there is one, else the fixed blue.
COLORREF BackdropTintColor(bool followsSystem, std::optional<COLORREF> dwmTint);

}  // namespace menuvo::menu::skin
