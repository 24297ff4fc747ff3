/*
 * Tests the line rules of the pinned data file. IsPlainFileName accepts only bare file names.
 * IsSpecialLine spots the uninstaller entry by its extension. EncodePinnedLines and
 * ParsePinnedLines convert the list to bytes and back. Names that fit the system code page are
 * written plainly. A name that needs more switches the whole file to UTF-8 with a byte-order mark,
 * and the parser also reads UTF-16 with a mark.
 */
#include <gtest/gtest.h>

#include "common/text/text.h"
#include "startmenu/catalogue/pinned_file.h"

namespace menuvo::catalogue {
namespace {

TEST(PinnedFile, PlainFileNamesOnly) {
  // Any path separator, drive, tab, or a name made only of dots and spaces is refused, so no line
  // can reach outside the pinned folder.
  const std::pair<const wchar_t*, bool> cases[] = {
      {L"Alpha.lnk", true},     {L"My App (x64).lnk", true}, {L"", false},
      {L"  ", false},           {L"..", false},              {L"..\\x.lnk", false},
      {L"a/b.lnk", false},      {L"sub\\x.lnk", false},      {L"C:\\x.lnk", false},
      {L"a\tb.lnk", false},     {L".", false},               {L"...", false},
      {L". .", false},
      // Dots inside a name are ordinary characters.
      {L"x..lnk", true},        {L"Tools..Extra.lnk", true}, {L"..Hidden.lnk", true},
  };
  for (const auto& [line, plain] : cases)
    EXPECT_EQ(IsPlainFileName(line), plain) << text::WideToUtf8(line);
}

TEST(PinnedFile, SpecialLinesByExtension) {
  EXPECT_TRUE(IsSpecialLine(L"Uninstall Programs.uninstallerdat"));
  EXPECT_TRUE(IsSpecialLine(L"Other.UninstallerDat"));
  // The special extension must be the last one; a shortcut to such a file is an ordinary line.
  EXPECT_FALSE(IsSpecialLine(L"Uninstall Programs.uninstallerdat.lnk"));
}

TEST(PinnedFile, CodePageUnlessANameNeedsMore) {
  const std::vector<std::wstring> plain = {L"Alpha.lnk", L"Beta.lnk"};
  // Every line, the last one included, ends in "\r\n".
  EXPECT_EQ(EncodePinnedLines(plain), "Alpha.lnk\r\nBeta.lnk\r\n");
  const std::vector<std::wstring> wide = {L"Alpha.lnk", L"\u0416\u4e2d.lnk"};
  const std::string encoded = EncodePinnedLines(wide);
  EXPECT_EQ(encoded.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_EQ(ParsePinnedLines(encoded), wide);
  // 12 bytes: the UTF-16 mark plus five 2-byte characters with no line ending, which still gives
  // one line.
  EXPECT_EQ(ParsePinnedLines(std::string("\xFF\xFE" "A\0.\0l\0n\0k\0", 12)), (std::vector<std::wstring>{L"A.lnk"}));
}

}  // namespace
}  // namespace menuvo::catalogue
