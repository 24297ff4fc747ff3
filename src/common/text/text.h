#pragma once
// Text helpers shared by every program: case-insensitive comparison, conversions through the
// system's code pages, and (text_core.h) trimming, integer parsing, line splitting and
// decoding of file bytes into UTF-16.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/text/text_core.h"

namespace menuvo::text {

// Ordinal comparison ignoring case (the system's simple upper-casing), as names and paths
// compare. Returns <0, 0 or >0.
int CompareNoCase(std::wstring_view a, std::wstring_view b);
bool EqualsNoCase(std::wstring_view a, std::wstring_view b);
bool StartsWithNoCase(std::wstring_view text, std::wstring_view prefix);
bool EndsWithNoCase(std::wstring_view text, std::wstring_view suffix);
// Index of the first occurrence of needle ignoring case, or npos.
size_t FindNoCase(std::wstring_view haystack, std::wstring_view needle);
std::wstring ToUpper(std::wstring_view text);
std::wstring ToLower(std::wstring_view text);

// Decodes file bytes: a byte-order mark selects UTF-8 or UTF-16, else the system code page.
// Invalid sequences become U+FFFD; an odd trailing byte of UTF-16 is dropped.
std::wstring DecodeText(std::string_view bytes);
// The system's decoding of UTF-8 or code-page bytes, for DecodeTextWith.
std::wstring DecodeNarrow(std::string_view bytes, Encoding encoding);

std::wstring Utf8ToWide(std::string_view utf8);
std::string WideToUtf8(std::wstring_view wide);
std::wstring CodePageToWide(std::string_view bytes, unsigned codePage);
std::string WideToCodePage(std::wstring_view wide, unsigned codePage);

}  // namespace menuvo::text
