/*
 * Converts UTF-16 names into the UTF-8 forms the index stores and decodes stored UTF-8 back into
 * UTF-16. Both encoders share AppendWith, which folds every non-ASCII BMP unit through
 * FoldCodeUnit, joins surrogate pairs and writes U+FFFD for lone surrogates. The two encoders
 * differ only in how they treat ASCII units. DecodeName works the other way: it raises ASCII
 * letters whose case bit is set and replaces each malformed byte with U+FFFD.
 */
#include "name_codec.h"

#include "case_fold.h"

namespace trovix {
namespace {

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Writes one code point as 1 to 4 bytes. For example, U+00E9 gives 0xC0|(0xE9>>6) = 0xC3, then
// 0x80|(0xE9&0x3F) = 0xA9.
void AppendUtf8(char32_t cp, std::string& out) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

// Walks text code point by code point; fold decides what is appended for BMP code units.
// Returns false when a lone surrogate was met.
template <typename FoldUnit>
bool AppendWith(std::u16string_view text, std::string& out, FoldUnit fold) {
  // Fast path: a name of ASCII only is written in one pass without growing per byte.
  size_t ascii = 0;
  while (ascii < text.size() && text[ascii] < 0x80) ++ascii;
  const size_t old = out.size();
  out.resize(old + ascii);
  char* w = out.data() + old;
  // Here fold maps one ASCII unit to one byte, so the slots sized above are filled in place.
  for (size_t i = 0; i < ascii; ++i) w[i] = char(fold(text[i]));
  bool restorable = true;
  for (size_t i = ascii; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c < 0x80) {
      out += char(fold(c));
    } else if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      // Joins the pair into one code point. For example, D83D DE00 gives 0x10000 + (0x3D<<10) +
      // 0x200 = 0x1F600, written as four bytes.
      AppendUtf8(0x10000 + ((char32_t(c) - 0xD800) << 10) + (text[i + 1] - 0xDC00), out);
      ++i;
    } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
      AppendUtf8(0xFFFD, out);
      restorable = false;
    } else {
      const char16_t folded = FoldCodeUnit(c);
      // If folding changed a non-ASCII unit, its original case cannot be recovered from the stored
      // form.
      if (folded != c) restorable = false;
      AppendUtf8(folded, out);
    }
  }
  return restorable;
}

}  // namespace

void AppendFoldedUtf8(std::u16string_view text, std::string& out) {
  // The restorable flag does not matter when the name is fully folded, so it is dropped.
  AppendWith(text, out, [](char16_t c) { return FoldCodeUnit(c); });
}

std::string FoldedUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  AppendFoldedUtf8(text, out);
  return out;
}

bool AppendSemiFolded(std::u16string_view text, std::string& out) {
  // Passing ASCII through unchanged keeps its case, so the caller can still read the upper-case
  // bits from these bytes.
  return AppendWith(text, out, [](char16_t c) { return c; });
}

std::u16string DecodeName(std::string_view bytes, const uint8_t* upperBits, uint64_t firstBit) {
  std::u16string out;
  out.reserve(bytes.size());
  const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
  const size_t n = bytes.size();
  size_t i = 0;
  // With no case bits, no letter is raised, so the leading ASCII run can be copied in one step.
  if (!upperBits) {  // fast path for plain ASCII without case bits
    while (i < n && p[i] < 0x80) ++i;
    out.assign(p, p + i);
  }
  while (i < n) {
    const uint8_t b = p[i];
    if (b < 0x80) {
      const uint64_t bit = firstBit + i;
      // Bit index firstBit + i picks byte bit>>3 and bit bit&7. For example, bit 10 is bit 2 of
      // byte 1.
      const bool upper = upperBits && (upperBits[bit >> 3] >> (bit & 7)) & 1;
      out += (upper && b >= 'a' && b <= 'z') ? char16_t(b - 0x20) : char16_t(b);
      ++i;
      continue;
    }
    // Lead bytes below 0xC2 are continuation bytes or the always-overlong 0xC0/0xC1, and 0xF5 and
    // above exceed U+10FFFF, so all of these count as invalid.
    int extra = b >= 0xF5 ? -1 : b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC2 ? 1 : -1;
    char32_t cp = extra == 3 ? (b & 0x07) : extra == 2 ? (b & 0x0F) : (b & 0x1F);
    // The last continuation byte must lie inside the buffer.
    bool ok = extra > 0 && i + size_t(extra) < n;
    for (int k = 1; ok && k <= extra; ++k) {
      const uint8_t cont = p[i + k];
      if ((cont & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (cont & 0x3F);
    }
    // Rejects overlong forms. For example, E0 80 80 decodes to 0, which is below 0x800.
    const char32_t minimum = extra == 3 ? 0x10000 : extra == 2 ? 0x800 : 0x80;
    if (!ok || cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out += char16_t(0xFFFD);
      // Only the bad lead byte is skipped, so decoding picks up again at the next byte.
      ++i;
      continue;
    }
    if (cp >= 0x10000) {
      out += char16_t(0xD800 + ((cp - 0x10000) >> 10));
      out += char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      out += char16_t(cp);
    }
    i += size_t(extra) + 1;
  }
  return out;
}

}  // namespace trovix
