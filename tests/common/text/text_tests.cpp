#include "common/text/text.h"

#include <gtest/gtest.h>

namespace menuvo::text {
namespace {

TEST(TextCompare, IgnoresCaseIncludingBeyondAscii) {
  EXPECT_TRUE(EqualsNoCase(L"Main.INI", L"main.ini"));
  EXPECT_TRUE(EqualsNoCase(L"\u00C4rger", L"\u00E4RGER"));
  EXPECT_FALSE(EqualsNoCase(L"abc", L"abcd"));
  EXPECT_LT(CompareNoCase(L"abc", L"ABD"), 0);
  EXPECT_GT(CompareNoCase(L"abcd", L"ABC"), 0);
  EXPECT_TRUE(StartsWithNoCase(L"Menuvo_M", L"MENUVO"));
  EXPECT_TRUE(EndsWithNoCase(L"tool.LnK", L".lnk"));
  EXPECT_FALSE(EndsWithNoCase(L"k", L".lnk"));
  EXPECT_EQ(FindNoCase(L"Hello World", L"WORLD"), 6u);
  EXPECT_EQ(FindNoCase(L"Hello", L"xyz"), std::wstring_view::npos);
}

TEST(TextTrim, RemovesBlanksAndControlCharacters) {
  EXPECT_EQ(Trim(L" \t key \r\n"), L"key");
  EXPECT_EQ(Trim(L"   "), L"");
  EXPECT_EQ(TrimLeft(L"  a b "), L"a b ");
  EXPECT_EQ(TrimRight(L"  a b "), L"  a b");
}

TEST(TextParseInt, AcceptsDecimalAndBothHexPrefixes) {
  struct Case { const wchar_t* text; std::optional<int32_t> value; };
  const Case cases[] = {
      {L"10", 10},          {L" -7 ", -7},        {L"0x8053", 0x8053}, {L"$FF", 255},
      {L"0XfF", 255},       {L"$", std::nullopt}, {L"0x", std::nullopt}, {L"", std::nullopt},
      {L"12a", std::nullopt}, {L"abc", std::nullopt}, {L"2147483647", 2147483647},
      {L"2147483648", std::nullopt}, {L"0xFFFFFFFF", -1}, {L"99999999999999999999999", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseInt(c.text), c.value) << c.text;
}

TEST(TextLines, SplitsEveryLineEndingKind) {
  const auto lines = SplitLines(L"a\r\nb\nc\rd\r\n\r\ne");
  const std::vector<std::wstring> expected = {L"a", L"b", L"c", L"d", L"", L"e"};
  EXPECT_EQ(lines, expected);
  EXPECT_TRUE(SplitLines(L"").empty());
  EXPECT_EQ(SplitLines(L"x\n").size(), 1u);
}

TEST(TextDecode, ByteOrderMarkSelectsEncoding) {
  EXPECT_EQ(DecodeText("\xEF\xBB\xBF" "a\xC3\xA4"), L"a\u00E4");
  EXPECT_EQ(DecodeText(std::string("\xFF\xFE" "a\0b\0", 6)), L"ab");
  EXPECT_EQ(DecodeText(std::string("\xFE\xFF\0a\0b", 6)), L"ab");
  EXPECT_EQ(DecodeText(std::string("\xFF\xFE" "a\0b", 5)), L"a");  // odd byte dropped
  EXPECT_EQ(DecodeText("\xFF\xFE"), L"");                            // lone BOM
  EXPECT_EQ(DecodeText("plain"), L"plain");                          // system code page
  EXPECT_EQ(DecodeText(""), L"");
}

TEST(TextDecode, Utf8RoundTrip) {
  const std::wstring text = L"Gr\u00FC\u00DFe \u4E2D\u6587 \U0001F600";
  EXPECT_EQ(Utf8ToWide(WideToUtf8(text)), text);
}

}  // namespace
}  // namespace menuvo::text
