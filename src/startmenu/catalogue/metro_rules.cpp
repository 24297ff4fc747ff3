/*
 * Pure string rules that the Metro catalogue applies to registry and manifest values. None of them
 * touches the registry or files, except through the exists callback given to ChooseLogoPath.
 */
#include "startmenu/catalogue/metro_rules.h"

#include <cwctype>
#include <vector>

#include "common/text/text.h"

namespace menuvo::catalogue {

namespace {

bool IsIndirect(const std::wstring& value) { return !value.empty() && value[0] == L'@'; }

std::wstring ReplaceFirstNoCase(const std::wstring& text, const std::wstring& what, const std::wstring& with) {
  if (what.empty()) return text;
  const size_t at = text::FindNoCase(text, what);
  if (at == std::wstring::npos) return text;
  return text.substr(0, at) + with + text.substr(at + what.size());
}

std::wstring ParentFolder(const std::wstring& path) {
  const size_t slash = path.find_last_of(L'\\');
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

}  // namespace

// Every "#" is dropped and up to eight hex digits are read; the low 24 bits are taken as RRGGBB.
// For example, "#FF0078D7" gives R 0x00, G 0x78, B 0xD7, that is RGB(0, 120, 215). Nine or more
// digits, or a non-hex character, give black.
COLORREF ParseTileColor(const std::wstring& text) {
  if (!text.empty() && text[0] == L'#') {
    std::wstring digits;
    for (wchar_t c : text)
      if (c != L'#') digits += c;
    if (digits.empty() || digits.size() > 8) return RGB(0, 0, 0);
    unsigned long value = 0;
    for (wchar_t c : digits) {
      if (!std::iswxdigit(c)) return RGB(0, 0, 0);
      value = value * 16 + (std::iswdigit(c) ? c - L'0' : (std::towlower(c) - L'a' + 10));
    }
    return RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
  }
  if (text::EqualsNoCase(text, L"white")) return RGB(255, 255, 255);
  return RGB(0, 0, 0);
}

std::wstring MetroDisplayName(const std::wstring& appId, const std::wstring& appName,
                              const std::wstring& resolved) {
  // For an indirect name the resolved text wins even when empty, so a failed lookup never shows
  // the raw reference.
  if (IsIndirect(appName)) return resolved;
  if (text::EqualsNoCase(appId, kInternetExplorerAppId)) return L"Internet Explorer";
  return appName;
}

std::wstring ApplicationIdOf(const std::wstring& appId) {
  const size_t bang = appId.find(L'!');
  return bang == std::wstring::npos ? std::wstring() : appId.substr(bang + 1);
}

std::wstring PackageFolderFromImage(const std::wstring& v) {
  // An indirect value has its first two characters skipped. If it contains "resources.pri", the
  // text between those characters and that name is returned. Otherwise the text up to "?" is
  // placed under the WindowsApps folder: "@{Pkg_1.0__id?ms-resource:x}" gives "C:\Program
  // Files\WindowsApps\Pkg_1.0__id\".
  if (IsIndirect(v)) {
    if (v.size() < 3) return {};
    if (const size_t pri = v.find(L"resources.pri"); pri != std::wstring::npos)
      return pri > 2 ? v.substr(2, pri - 2) : std::wstring();
    if (const size_t question = v.find(L'?'); question != std::wstring::npos && question > 2)
      return L"C:\\Program Files\\WindowsApps\\" + v.substr(2, question - 2) + L"\\";
    return {};
  }
  std::wstring folder = ParentFolder(v);
  // A plain path climbs at most ten folders looking for the first name containing "_". For
  // "D:\Apps\Pkg_1_x64__id\Assets\Splash.png" it checks "Assets", then returns
  // "D:\Apps\Pkg_1_x64__id\".
  for (int level = 0; level < 10 && !folder.empty(); ++level) {
    while (!folder.empty() && folder.back() == L'\\') folder.pop_back();
    const size_t slash = folder.find_last_of(L'\\');
    const std::wstring name = slash == std::wstring::npos ? folder : folder.substr(slash + 1);
    if (name.empty()) break;
    if (name.find(L'_') != std::wstring::npos) return folder + L"\\";
    if (slash == std::wstring::npos) break;
    folder = folder.substr(0, slash);
  }
  return {};
}

std::wstring LogoFromImage(const std::wstring& image, std::wstring logo, std::wstring splash) {
  // Indirect references use forward slashes, so the manifest paths are converted before they are
  // looked for inside the image.
  if (IsIndirect(image)) {
    for (wchar_t& c : logo) if (c == L'\\') c = L'/';
    for (wchar_t& c : splash) if (c == L'\\') c = L'/';
  }
  // Only the first case-insensitive occurrence is replaced; an empty or absent splash leaves the
  // image unchanged.
  return ReplaceFirstNoCase(image, splash, logo);
}

std::wstring ChooseLogoPath(const std::wstring& logos, const std::function<bool(const std::wstring&)>& exists) {
  std::vector<std::wstring> pieces;
  size_t start = 0;
  while (true) {
    const size_t bar = logos.find(L'|', start);
    // Pieces are trimmed. Empty pieces, such as those from "a||b" or a trailing bar, are kept in
    // place but never chosen.
    pieces.push_back(text::Trim(logos.substr(start, bar == std::wstring::npos ? std::wstring::npos : bar - start)));
    if (bar == std::wstring::npos) break;
    start = bar + 1;
  }
  // With "a.png | b.png" where only a.png exists, a.png is returned; when neither exists, a.png is
  // still returned as the first non-empty piece.
  for (auto it = pieces.rbegin(); it != pieces.rend(); ++it)
    if (!it->empty() && exists(*it)) return *it;
  for (const std::wstring& piece : pieces)
    if (!piece.empty()) return piece;
  return {};
}

// "R&D" becomes "R&&D".
std::wstring MenuCaptionOf(const std::wstring& name) {
  std::wstring out;
  for (wchar_t c : name) {
    out += c;
    if (c == L'&') out += L'&';
  }
  return out;
}

}  // namespace menuvo::catalogue
