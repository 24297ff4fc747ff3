#include "startmenu/menu/skin/dwm_colors.h"

#include "common/shell/accent_color.h"
#include "common/win/handles.h"
#include "common/win/registry.h"
#include "startmenu/menu/skin/skin_colors.h"

namespace menuvo::menu::skin {
namespace {

struct Colorization {
  bool answered = false;
  uint32_t argb = 0;
};

// The window manager's answer; nullopt when dwmapi.dll or the call is missing or fails
// (Wine has no DwmGetColorizationColor), so the registry is asked instead.
std::optional<Colorization> AskWindowManager() {
  using ColorizationFn = HRESULT(WINAPI*)(DWORD*, BOOL*);
  win::UniqueModule dwm(LoadLibraryW(L"dwmapi.dll"));
  if (!dwm) return std::nullopt;
  const auto query = reinterpret_cast<ColorizationFn>(
      reinterpret_cast<void*>(GetProcAddress(dwm.Get(), "DwmGetColorizationColor")));
  if (!query) return std::nullopt;
  DWORD colour = 0;
  BOOL opaque = FALSE;
  const HRESULT hr = query(&colour, &opaque);
  if (hr == S_FALSE) return Colorization{false, 0};
  if (FAILED(hr)) return std::nullopt;
  return Colorization{true, colour};
}

std::optional<Colorization> AskRegistry() {
  const auto key = win::RegKey::Open(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\DWM");
  if (!key.Valid()) return std::nullopt;
  const auto value = key.ReadDword(L"ColorizationColor");
  if (!value) return std::nullopt;
  return Colorization{true, *value};
}

}  // namespace

std::optional<COLORREF> GetDwmTint() {
  auto answer = AskWindowManager();
  if (!answer) answer = AskRegistry();
  if (!answer) return std::nullopt;
  return DwmTintFromColorization(answer->answered, answer->argb);
}

COLORREF CurrentMenuBackgroundColor(bool followsSystem) {
  if (!followsSystem) return MenuBackgroundColor(false, std::nullopt, std::nullopt);
  std::optional<COLORREF> accent;
  COLORREF colour = 0;
  if (shell::GetSystemAccentColor(colour)) accent = colour;
  return MenuBackgroundColor(true, GetDwmTint(), accent);
}

COLORREF CurrentBackdropTint(bool followsSystem) {
  return BackdropTintColor(followsSystem, followsSystem ? GetDwmTint() : std::nullopt);
}

}  // namespace menuvo::menu::skin
