#pragma once
// The system side of the colour rules: the window manager's colourisation colour (looked up
// by name in dwmapi.dll, which may lack it) with the DWM registry values as fallback.
#include <windows.h>

#include <optional>

namespace menuvo::menu::skin {

// DwmTintFromColorization over the window manager's answer; when the call is missing or
// fails, over "ColorizationColor" of HKCU\Software\Microsoft\Windows\DWM. nullopt when the
// window manager answers S_FALSE or neither source has a colour.
std::optional<COLORREF> GetDwmTint();

// MenuBackgroundColor with the current DWM tint and the system accent colour.
COLORREF CurrentMenuBackgroundColor(bool followsSystem);

// BackdropTintColor with the current DWM tint.
COLORREF CurrentBackdropTint(bool followsSystem);

}  // namespace menuvo::menu::skin
