#include <gtest/gtest.h>

#include "case_fold.h"
#include "name_codec.h"

namespace trovix {
namespace {

struct FoldCase {
  char16_t upper;
  char16_t folded;
};

TEST(CaseFold, FoldsUpperCaseOfTheMainScriptsToTheirSimpleFolding) {
  const FoldCase cases[] = {
      {u'A', u'a'},       {u'Z', u'z'},       {u'a', u'a'},       {u'0', u'0'},
      {u'_', u'_'},       {0x00C0, 0x00E0},   {0x00DE, 0x00FE},   {0x00D7, 0x00D7},  // ×
      {0x00DF, 0x00DF},   {0x00B5, 0x03BC},   {0x0100, 0x0101},   {0x0101, 0x0101},
      {0x0139, 0x013A},   {0x0178, 0x00FF},   {0x017F, u's'},     {0x0130, 0x0130},  // İ
      {0x0391, 0x03B1},   {0x03A3, 0x03C3},   {0x03C2, 0x03C3},   {0x0386, 0x03AC},
      {0x0401, 0x0451},   {0x0416, 0x0436},   {0x0460, 0x0461},   {0x04C1, 0x04C2},
      {0x0531, 0x0561},   {0x10A0, 0x2D00},   {0x1E9E, 0x00DF},   {0x1EA0, 0x1EA1},
      {0x1F08, 0x1F00},   {0x2126, 0x03C9},   {0x212A, u'k'},     {0x212B, 0x00E5},
      {0x2160, 0x2170},   {0x24B6, 0x24D0},   {0x2C00, 0x2C30},   {0xA640, 0xA641},
      {0xFF21, 0xFF41},   {0xFF41, 0xFF41},   {0x4E2D, 0x4E2D},   {0xD800, 0xD800},
  };
  for (const FoldCase& c : cases)
    EXPECT_EQ(int(FoldCodeUnit(c.upper)), int(c.folded)) << std::hex << int(c.upper);
}

TEST(CaseFold, FoldingIsStableAndLowerCaseIsAlreadyFolded) {
  for (uint32_t c = 0; c < 0x10000; ++c) {
    const char16_t once = FoldCodeUnit(char16_t(c));
    ASSERT_EQ(int(FoldCodeUnit(once)), int(once)) << std::hex << c;
  }
}

struct RoundTrip {
  std::u16string original;
  bool restorableFromBits;
};

TEST(NameCodec, RestoresTheOriginalSpellingFromFoldedBytesAndUpperBits) {
  const RoundTrip cases[] = {
      {u"README.TXT", true},
      {u"setup.exe", true},
      {u"MixedCase_File-01.Docx", true},
      {u"caf\u00e9 na\u00efve", true},        // non-ASCII lower case stays as it is
      {u"\u4e2d\u6587\u6587\u4ef6.txt", true},  // no case at all
      {u"Caf\u00c9", false},                    // non-ASCII upper case: kept as exception
      {u"\u212Aelvin", false},                  // Kelvin sign folds to an ASCII k
      {u"emoji \U0001F600 x", true},            // supplementary plane passes through
      {u"lone \xD800 surrogate", false},        // cannot be expressed in UTF-8
  };
  for (const RoundTrip& c : cases) {
    std::string semi;
    EXPECT_EQ(AppendSemiFolded(c.original, semi), c.restorableFromBits);
    if (!c.restorableFromBits) continue;
    std::vector<uint8_t> bits(semi.size() / 8 + 1, 0);
    std::string folded;
    for (size_t i = 0; i < semi.size(); ++i) {
      const char b = semi[i];
      if (b >= 'A' && b <= 'Z') bits[i / 8] |= uint8_t(1u << (i % 8));
      folded += (b >= 'A' && b <= 'Z') ? char(b + 32) : b;
    }
    EXPECT_EQ(folded, FoldedUtf8(c.original));
    EXPECT_TRUE(DecodeName(folded, bits.data(), 0) == c.original);
  }
}

TEST(NameCodec, DecodingDamagedBytesNeverReadsPastThemAndYieldsReplacements) {
  const std::string cases[] = {"\xC3", "\xE2\x82", "\xF0\x9F\x98", "\xFF\xFE", "\xC0\xAF",
                               "\xED\xA0\x80", "a\x80z"};
  for (const std::string& bytes : cases) {
    const std::u16string decoded = DecodeName(bytes, nullptr, 0);
    EXPECT_NE(decoded.find(char16_t(0xFFFD)), std::u16string::npos) << bytes;
    EXPECT_LE(decoded.size(), bytes.size());
  }
}

}  // namespace
}  // namespace trovix
