#pragma once
// Text helpers shared by every program: case-insensitive comparison, trimming, integer
// parsing, line splitting and decoding of file bytes into UTF-16.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// Trimming removes blanks and control characters (every code unit up to U+0020).
std::wstring_view TrimView(std::wstring_view text);
std::wstring Trim(std::wstring_view text);
std::wstring TrimLeft(std::wstring_view text);
std::wstring TrimRight(std::wstring_view text);

// Integer in decimal (optional sign), or hexadecimal after "0x"/"0X" or "$"; blanks around
// are allowed. Anything else, or a value outside 32 bits, yields nullopt.
std::optional<int32_t> ParseInt(std::wstring_view text);
std::wstring IntToText(int64_t value);

// Splits at CR LF, LF or a lone CR. A final line without terminator is kept; a trailing
// terminator does not add an empty line.
std::vector<std::wstring> SplitLines(std::wstring_view text);
std::vector<std::wstring_view> SplitLinesView(std::wstring_view text);

enum class Encoding { SystemCodePage, Utf8, Utf16LE, Utf16BE };

// Detects a byte-order mark; returns the encoding and the number of bytes it occupies.
std::pair<Encoding, size_t> DetectBom(std::string_view bytes);
// Decodes file bytes: a byte-order mark selects UTF-8 or UTF-16, else the system code page.
// Invalid sequences become U+FFFD; an odd trailing byte of UTF-16 is dropped.
std::wstring DecodeText(std::string_view bytes);

std::wstring Utf8ToWide(std::string_view utf8);
std::string WideToUtf8(std::wstring_view wide);
std::wstring CodePageToWide(std::string_view bytes, unsigned codePage);
std::string WideToCodePage(std::wstring_view wide, unsigned codePage);

}  // namespace menuvo::text
