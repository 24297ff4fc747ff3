/*
 * Case-insensitive comparison and search, case conversion and code-page conversion of wide text,
 * built on the system's character functions. Every comparison goes through CompareNoCase, which
 * upper-cases one code unit at a time with UpperUnit; the equals, prefix, suffix and find helpers
 * narrow the views and reuse it. Conversions ask for the size first, then fill a string of that
 * size.
 */
#include "text.h"

#include <windows.h>

#include <algorithm>
#include <limits>

namespace menuvo::text {

namespace {

// Upper-cases one code unit the way the system's ordinal case-insensitive compare does.
wchar_t UpperUnit(wchar_t c) {
  // ASCII letters are shifted directly, e.g. 'q' (0x71) becomes 'Q' (0x51); other units go through
  // CharUpperBuffW one at a time.
  if (c < 0x80) return (c >= L'a' && c <= L'z') ? wchar_t(c - 32) : c;
  wchar_t buffer[2] = {c, 0};
  CharUpperBuffW(buffer, 1);
  return buffer[0];
}

int Clamp(int value) { return value < 0 ? -1 : (value > 0 ? 1 : 0); }

}  // namespace

int CompareNoCase(std::wstring_view a, std::wstring_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const wchar_t x = UpperUnit(a[i]);
    const wchar_t y = UpperUnit(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  // After an equal common prefix the shorter text sorts first: "ab" against "ABC" gives -1, and
  // equal lengths give 0.
  return Clamp(int(a.size() > b.size()) - int(a.size() < b.size()));
}

bool EqualsNoCase(std::wstring_view a, std::wstring_view b) {
  return a.size() == b.size() && CompareNoCase(a, b) == 0;
}

bool StartsWithNoCase(std::wstring_view text, std::wstring_view prefix) {
  return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

bool EndsWithNoCase(std::wstring_view text, std::wstring_view suffix) {
  return text.size() >= suffix.size() &&
         EqualsNoCase(text.substr(text.size() - suffix.size()), suffix);
}

size_t FindNoCase(std::wstring_view haystack, std::wstring_view needle) {
  // An empty needle matches at 0, even in an empty haystack; otherwise each start where the needle
  // still fits is tried in order.
  if (needle.empty()) return 0;
  if (needle.size() > haystack.size()) return std::wstring_view::npos;
  for (size_t i = 0; i + needle.size() <= haystack.size(); ++i) {
    if (EqualsNoCase(haystack.substr(i, needle.size()), needle)) return i;
  }
  return std::wstring_view::npos;
}

std::wstring ToUpper(std::wstring_view text) {
  std::wstring result(text);
  if (!result.empty()) CharUpperBuffW(result.data(), DWORD(result.size()));
  return result;
}

std::wstring ToLower(std::wstring_view text) {
  std::wstring result(text);
  if (!result.empty()) CharLowerBuffW(result.data(), DWORD(result.size()));
  return result;
}

std::wstring CodePageToWide(std::string_view bytes, unsigned codePage) {
  if (bytes.empty()) return {};
  // The API takes int counts, so longer input gives an empty result rather than a truncated one; a
  // failed size query also gives empty.
  if (bytes.size() > size_t(std::numeric_limits<int>::max())) return {};
  const int count = MultiByteToWideChar(codePage, 0, bytes.data(), int(bytes.size()), nullptr, 0);
  if (count <= 0) return {};
  std::wstring result(size_t(count), L'\0');
  MultiByteToWideChar(codePage, 0, bytes.data(), int(bytes.size()), result.data(), count);
  return result;
}

std::string WideToCodePage(std::wstring_view wide, unsigned codePage) {
  if (wide.empty() || wide.size() > size_t(std::numeric_limits<int>::max())) return {};
  const int count =
      WideCharToMultiByte(codePage, 0, wide.data(), int(wide.size()), nullptr, 0, nullptr, nullptr);
  if (count <= 0) return {};
  std::string result(size_t(count), '\0');
  WideCharToMultiByte(codePage, 0, wide.data(), int(wide.size()), result.data(), count, nullptr,
                      nullptr);
  return result;
}

std::wstring Utf8ToWide(std::string_view utf8) { return CodePageToWide(utf8, CP_UTF8); }
std::string WideToUtf8(std::wstring_view wide) { return WideToCodePage(wide, CP_UTF8); }

std::wstring DecodeNarrow(std::string_view bytes, Encoding encoding) {
  return encoding == Encoding::Utf8 ? Utf8ToWide(bytes) : CodePageToWide(bytes, CP_ACP);
}

std::wstring DecodeText(std::string_view bytes) { return DecodeTextWith(bytes, DecodeNarrow); }

}  // namespace menuvo::text
