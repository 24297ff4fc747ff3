#pragma once
// The Metro apps catalogue's rules over plain values: tile colours, display names, the
// package folder behind a splash image, the logo path, the application id part of an
// identity. The registry and the manifests are read in metro_catalogue.cpp.
#include <windows.h>

#include <functional>
#include <string>

namespace menuvo::catalogue {

inline constexpr wchar_t kInternetExplorerAppId[] = L"DefaultBrowser_NOPUBLISHERID!Microsoft.InternetExplorer.Default";

// "#RRGGBB" (read as hexadecimal), "white" (any case); anything else, unparsable text
// included, is black. The result is red + 256 green + 65536 blue.
COLORREF ParseTileColor(const std::wstring& text);
// The name for the registry's AppName: the resolved text when it was indirect (resolved is
// then the loader's answer, empty when it failed), the browser's fixed name, or the value.
std::wstring MetroDisplayName(const std::wstring& appId, const std::wstring& appName,
                              const std::wstring& resolved);
// The text after "!" (empty without one).
std::wstring ApplicationIdOf(const std::wstring& appId);
// The package folder (with a trailing backslash) from the raw "Image" value.
std::wstring PackageFolderFromImage(const std::wstring& image);
// The logo from the raw "Image" value v: the splash image S replaced by the logo L (slashes
// for indirect references, which the caller then resolves).
std::wstring LogoFromImage(const std::wstring& image, std::wstring logo, std::wstring splash);
// Of the "|"-separated paths, from the last to the first, the first that exists; otherwise the
// first non-empty one; empty when all are empty.
std::wstring ChooseLogoPath(const std::wstring& logos, const std::function<bool(const std::wstring&)>& exists);
// Every "&" doubled, so a menu shows it once.
std::wstring MenuCaptionOf(const std::wstring& name);

}  // namespace menuvo::catalogue
