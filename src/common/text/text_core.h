#pragma once
// The text helpers that need no system call: trimming, integer parsing, line splitting and
// decoding of file bytes into UTF-16 code units. No Windows headers, so the parsers built on
// them also build natively (tests and fuzzing). Code units are held in wchar_t, which is
// 16 bits on Windows and wider elsewhere; only UTF-16 values are ever stored.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace menuvo::text {

// Trimming removes blanks and control characters (every code unit up to U+0020).
std::wstring_view TrimView(std::wstring_view text);
std::wstring Trim(std::wstring_view text);
std::wstring TrimLeft(std::wstring_view text);
std::wstring TrimRight(std::wstring_view text);

// Letters A-Z and a-z rotated by 13; everything else unchanged. Its own inverse.
std::wstring Rot13(std::wstring_view text);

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
// UTF-16 bytes as code units; an odd trailing byte is dropped.
std::wstring DecodeUtf16(std::string_view bytes, bool bigEndian);

// Decodes bytes of UTF-8 or of the system code page (the encoding says which); the system's
// conversion on Windows.
using NarrowDecoder = std::wstring (*)(std::string_view bytes, Encoding encoding);
// Decodes file bytes: a byte-order mark selects UTF-8 or UTF-16, else the system code page;
// narrow selects how UTF-8 and code-page bytes become text.
std::wstring DecodeTextWith(std::string_view bytes, NarrowDecoder narrow);

}  // namespace menuvo::text
