#include "startmenu/menu/search_box_logic.h"

#include "common/text/text.h"

namespace menuvo::menu {

bool IsPlaceholderText(std::wstring_view text, std::wstring_view placeholder) {
  return text::ToLower(text::Trim(text)) == text::ToLower(text::Trim(placeholder));
}

bool WantsSearchView(std::wstring_view text, std::wstring_view placeholder) {
  return !text::Trim(text).empty() && !IsPlaceholderText(text, placeholder);
}

COLORREF PowerCaptionColor(bool searchView, COLORREF rightFontColor) {
  return searchView ? RGB(0, 0, 0) : rightFontColor;
}

std::wstring PercentEncodeQuery(std::wstring_view query) {
  static const wchar_t kHex[] = L"0123456789ABCDEF";
  std::wstring encoded;
  for (unsigned char byte : text::WideToUtf8(std::wstring(query))) {
    const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                       (byte >= '0' && byte <= '9') || byte == '-' || byte == '_' ||
                       byte == '.' || byte == '~';
    if (plain) {
      encoded += wchar_t(byte);
    } else {
      encoded += L'%';
      encoded += kHex[byte >> 4];
      encoded += kHex[byte & 15];
    }
  }
  return encoded;
}

std::wstring MoreResultsAddress(std::wstring_view query) {
  return L"search:query=" + PercentEncodeQuery(query) +
         L"&crumb=location:%3A%3A{20D04FE0-3AEA-1069-A2D8-08002B30309D}";
}

}  // namespace menuvo::menu
