#pragma once
// Conversion between UTF-16 names and the index's stored form. Names are stored folded, in
// UTF-8, so that one byte scan over all names finds every match (UTF-8 is self-synchronising,
// so a byte match of a folded query is a code point match). The original spelling is restored
// from the folded bytes plus one bit per byte ("this ASCII letter was upper case"); a name
// whose case differs in any other way is kept whole in an exception table.
#include <cstdint>
#include <string>
#include <string_view>

namespace trovix {

// Appends the folded UTF-8 of text to out. Lone surrogates become U+FFFD.
void AppendFoldedUtf8(std::u16string_view text, std::string& out);
std::string FoldedUtf8(std::u16string_view text);

// Appends UTF-8 of text to out, folding only non-ASCII code points; ASCII keeps its case so the
// upper-case bits can be taken from it. Returns false when the original cannot be restored
// from that form (a non-ASCII letter changed under folding, or a lone surrogate).
bool AppendSemiFolded(std::u16string_view text, std::string& out);

// Decodes UTF-8 into UTF-16, upper-casing the ASCII letters whose bit is set in upperBits
// (bit i of the bitmap belongs to byte firstBit + i of the buffer). Invalid sequences become
// U+FFFD; reading never leaves bytes.
std::u16string DecodeName(std::string_view bytes, const uint8_t* upperBits, uint64_t firstBit);

}  // namespace trovix
