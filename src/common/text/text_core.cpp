/*
 * Turns text and file bytes into the forms the parsers use, with no system calls. Trimming, line
 * splitting and integer parsing work on string views. TrimView and SplitLinesView return views
 * into their argument, so their results live only as long as the input. File bytes go through
 * DetectBom first. DecodeTextWith decodes UTF-16 itself and hands UTF-8 and code-page bodies, with
 * the mark already removed, to the caller's NarrowDecoder.
 */
#include "common/text/text_core.h"

#include <limits>

namespace menuvo::text {

namespace {

// Every code unit up to U+0020 counts as blank, so NUL, tab, CR and LF are trimmed along with
// spaces.
bool IsBlank(wchar_t c) { return c <= L' '; }

}  // namespace

std::wstring_view TrimView(std::wstring_view text) {
  size_t first = 0;
  size_t last = text.size();
  while (first < last && IsBlank(text[first])) ++first;
  while (last > first && IsBlank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

std::wstring Trim(std::wstring_view text) { return std::wstring(TrimView(text)); }

std::wstring TrimLeft(std::wstring_view text) {
  size_t first = 0;
  while (first < text.size() && IsBlank(text[first])) ++first;
  return std::wstring(text.substr(first));
}

std::wstring TrimRight(std::wstring_view text) {
  size_t last = text.size();
  while (last > 0 && IsBlank(text[last - 1])) --last;
  return std::wstring(text.substr(0, last));
}

namespace {

// No sign, blank or prefix is allowed here, and an empty string fails. At most 20 digits are
// accepted, and parsing stops as soon as the running value passes 0xFFFFFFFF, so the int64 never
// overflows: "4294967296" fails on its last digit.
std::optional<int64_t> ParseDigits(std::wstring_view digits, int base) {
  if (digits.empty() || digits.size() > 20) return std::nullopt;
  int64_t value = 0;
  for (wchar_t c : digits) {
    int digit;
    if (c >= L'0' && c <= L'9') digit = c - L'0';
    else if (base == 16 && c >= L'a' && c <= L'f') digit = c - L'a' + 10;
    else if (base == 16 && c >= L'A' && c <= L'F') digit = c - L'A' + 10;
    else return std::nullopt;
    value = value * base + digit;
    if (value > 0xFFFFFFFFLL) return std::nullopt;
  }
  return value;
}

}  // namespace

std::optional<int32_t> ParseInt(std::wstring_view text) {
  std::wstring_view t = TrimView(text);
  bool negative = false;
  // A single sign comes before any prefix, so "-$10" gives -16. Blanks after the sign are not
  // skipped and make the parse fail.
  if (!t.empty() && (t[0] == L'-' || t[0] == L'+')) {
    negative = t[0] == L'-';
    t.remove_prefix(1);
  }
  std::optional<int64_t> magnitude;
  // At least one digit must follow the prefix. A bare "0x" falls through to the decimal parse and
  // fails at the x.
  if (t.size() > 2 && t[0] == L'0' && (t[1] == L'x' || t[1] == L'X')) {
    magnitude = ParseDigits(t.substr(2), 16);
    // Hexadecimal spells a 32-bit pattern: 0xFFFFFFFF is -1.
    if (magnitude) return int32_t(uint32_t(negative ? -*magnitude : *magnitude));
    return std::nullopt;
  }
  if (!t.empty() && t[0] == L'$') {
    magnitude = ParseDigits(t.substr(1), 16);
    if (magnitude) return int32_t(uint32_t(negative ? -*magnitude : *magnitude));
    return std::nullopt;
  }
  magnitude = ParseDigits(t, 10);
  if (!magnitude) return std::nullopt;
  // Decimal input is range-checked as a signed value: "-2147483648" passes, while "2147483648"
  // gives nullopt.
  const int64_t value = negative ? -*magnitude : *magnitude;
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
    return std::nullopt;
  return int32_t(value);
}

std::wstring IntToText(int64_t value) { return std::to_wstring(value); }

std::vector<std::wstring_view> SplitLinesView(std::wstring_view text) {
  std::vector<std::wstring_view> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != L'\r' && text[i] != L'\n') continue;
    lines.push_back(text.substr(start, i - start));
    // A CR directly followed by LF ends one line, not two. "a\n\nb" still gives a, an empty line
    // and b.
    if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') ++i;
    start = i + 1;
  }
  // Empty text yields no lines at all.
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

std::vector<std::wstring> SplitLines(std::wstring_view text) {
  std::vector<std::wstring> lines;
  for (auto line : SplitLinesView(text)) lines.emplace_back(line);
  return lines;
}

std::pair<Encoding, size_t> DetectBom(std::string_view bytes) {
  // A shorter input compares unequal to a longer mark, so bytes too short for a mark fall through
  // to the system code page.
  auto starts = [&](std::string_view bom) { return bytes.substr(0, bom.size()) == bom; };
  if (starts("\xEF\xBB\xBF")) return {Encoding::Utf8, 3};
  if (starts("\xFF\xFE")) return {Encoding::Utf16LE, 2};
  if (starts("\xFE\xFF")) return {Encoding::Utf16BE, 2};
  return {Encoding::SystemCodePage, 0};
}

std::wstring DecodeUtf16(std::string_view bytes, bool bigEndian) {
  // Each pair of bytes becomes one code unit, surrogates included, and an odd last byte is left
  // out by the division.
  std::wstring result(bytes.size() / 2, L'\0');
  for (size_t i = 0; i < result.size(); ++i) {
    const auto lo = uint8_t(bytes[2 * i + (bigEndian ? 1 : 0)]);
    const auto hi = uint8_t(bytes[2 * i + (bigEndian ? 0 : 1)]);
    result[i] = wchar_t(lo | (hi << 8));
  }
  return result;
}

std::wstring DecodeTextWith(std::string_view bytes, NarrowDecoder narrow) {
  const auto [encoding, bomSize] = DetectBom(bytes);
  const std::string_view body = bytes.substr(bomSize);
  switch (encoding) {
    case Encoding::Utf16LE: return DecodeUtf16(body, false);
    case Encoding::Utf16BE: return DecodeUtf16(body, true);
    case Encoding::Utf8:
    case Encoding::SystemCodePage: break;
  }
  // Without a narrow decoder, UTF-8 and code-page input decode to an empty string.
  return narrow ? narrow(body, encoding) : std::wstring();
}

std::wstring Rot13(std::wstring_view text) {
  std::wstring result(text);
  for (wchar_t& c : result) {
    // Only ASCII letters rotate: 'N' gives 'A' because (13 + 13) % 26 = 0.
    if (c >= L'A' && c <= L'Z') c = wchar_t(L'A' + (c - L'A' + 13) % 26);
    else if (c >= L'a' && c <= L'z') c = wchar_t(L'a' + (c - L'a' + 13) % 26);
  }
  return result;
}

}  // namespace menuvo::text
