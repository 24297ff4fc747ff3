#include "common/shell/accent_color.h"

#include "common/shell/shell_logic.h"
#include "common/shell/system_queries.h"
#include "common/win/handles.h"
#include "common/win/registry.h"

namespace menuvo::shell {
namespace {

// The window manager's colour, looked up by name (dwmapi.dll may be absent). The library
// comes from the system folder by full path, never from beside the program.
std::optional<uint32_t> DwmColorization() {
  using ColorizationFn = HRESULT(WINAPI*)(DWORD*, BOOL*);
  win::UniqueModule dwm(LoadLibraryW(SystemFilePath(L"dwmapi.dll").c_str()));
  if (!dwm) return std::nullopt;
  const auto query = reinterpret_cast<ColorizationFn>(
      reinterpret_cast<void*>(GetProcAddress(dwm.Get(), "DwmGetColorizationColor")));
  DWORD color = 0;
  BOOL opaque = FALSE;
  if (!query || FAILED(query(&color, &opaque))) return std::nullopt;
  return color;
}

}  // namespace

bool GetSystemAccentColor(COLORREF& color) {
  if (const auto argb = DwmColorization()) {
    if (const auto accent = AccentFromColorization(*argb)) {
      color = *accent;
      return true;
    }
  }
  const auto key = win::RegKey::Open(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\DWM");
  if (!key.Valid()) return false;
  const auto value = key.ReadDword(L"ColorizationColor");
  if (!value) return false;
  color = AccentFromRegistry(*value, key.ReadDword(L"ColorizationColorBalance").value_or(100));
  return true;
}

}  // namespace menuvo::shell
