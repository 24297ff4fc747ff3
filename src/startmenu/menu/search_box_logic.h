#pragma once
// The search box's small rules, apart from the window: when its text counts as the
// placeholder, which colour the power caption takes, and the address that opens the
// Explorer search over the Computer folder for "See more results".
#include <windows.h>

#include <string>
#include <string_view>

namespace menuvo::menu {

inline constexpr COLORREF kPlaceholderColor = RGB(128, 128, 128);

// Trimmed and compared without regard to case: typing the placeholder itself is an empty
// search.
bool IsPlaceholderText(std::wstring_view text, std::wstring_view placeholder);
// A search is asked for when the trimmed text is not empty and is not the placeholder.
bool WantsSearchView(std::wstring_view text, std::wstring_view placeholder);

// Black in the search view, the right column's text colour elsewhere.
COLORREF PowerCaptionColor(bool searchView, COLORREF rightFontColor);

// "search:query=<text>&crumb=location:%3A%3A{20D04FE0-...}". The text is percent-encoded
// (UTF-8), so what the user typed stays the query and cannot add parameters to the address.
std::wstring MoreResultsAddress(std::wstring_view query);
// UTF-8 percent-encoding of every byte but the unreserved ones, for search addresses.
std::wstring PercentEncodeQuery(std::wstring_view query);

}  // namespace menuvo::menu
