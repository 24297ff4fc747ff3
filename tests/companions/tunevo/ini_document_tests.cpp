// Main.ini edited in place: what the settings window does not change keeps its bytes, and the
// file keeps its encoding.
#include <gtest/gtest.h>

#include <string>

#include "companions/tunevo/ini_document.h"

namespace menuvo::tunevo {
namespace {

std::string Utf16(const std::wstring& text, bool bom = true) {
  std::string out = bom ? std::string("\xFF\xFE", 2) : std::string();
  for (wchar_t c : text) {
    out += char(c & 0xFF);
    out += char(c >> 8);
  }
  return out;
}

// A file with everything a hand-edited Main.ini holds: comments, blanks, odd spacing, an
// unknown section and key, a line without '=', a repeated section and no final line end.
const std::wstring kMessy =
    L"; my settings\r\n"
    L"[Main]\r\n"
    L"  IconSize =  0 \r\n"
    L"Mystery=keep me\r\n"
    L"no equals here\r\n"
    L"\r\n"
    L"[Extra]\r\n"
    L"A=1\r\n"
    L"[main]\r\n"
    L"IconSize=7";

TEST(IniDocument, UntouchedOrUnchangedValuesKeepEveryByteInEachEncoding) {
  struct Case {
    const char* name;
    std::string bytes;
    FileEncoding encoding;
  };
  const Case cases[] = {
      {"code page", "; caf\xE9\r\n[Main]\r\nIconSize=0\r\nUserAvatar=C:\\caf\xE9.png", FileEncoding::CodePage},
      {"UTF-8", "[Main]\nUserAvatar=C:\\caf\xC3\xA9.png\n", FileEncoding::Utf8},
      {"UTF-8 BOM", "\xEF\xBB\xBF[Main]\r\nIconSize=0\r\n", FileEncoding::Utf8Bom},
      {"UTF-16", Utf16(kMessy), FileEncoding::Utf16LE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IniDocument doc = IniDocument::Parse(c.bytes);
    EXPECT_EQ(doc.Encoding(), c.encoding);
    EXPECT_EQ(doc.Bytes(), c.bytes);
    // Setting a value to what it already is changes nothing, spacing included.
    const auto icon = doc.Get(L"MAIN", L"iconsize");
    if (icon) {
      ASSERT_TRUE(doc.Set(L"Main", L"IconSize", *icon));
    }
    EXPECT_EQ(doc.Bytes(), c.bytes);
  }
}

TEST(IniDocument, AChangeRewritesOnlyItsLineInTheFilesEncoding) {
  IniDocument doc = IniDocument::Parse(Utf16(kMessy));
  EXPECT_EQ(doc.Get(L"Main", L"IconSize"), L"0") << "the first section of a name wins";
  ASSERT_TRUE(doc.Set(L"Main", L"IconSize", L"1"));
  ASSERT_TRUE(doc.Set(L"Main", L"Language", L"Deutsch"));   // new key, after the last key
  ASSERT_TRUE(doc.Set(L"HotKey", L"Run", L"16466"));        // new section, at the end
  std::wstring expected = kMessy;
  expected.replace(expected.find(L"  IconSize =  0 "), 16, L"IconSize=1");
  expected.replace(expected.find(L"no equals"), 0, L"Language=Deutsch\r\n");
  expected += L"\r\n[HotKey]\r\nRun=16466\r\n";
  EXPECT_EQ(doc.Bytes(), Utf16(expected));

  doc.Remove(L"main", L"MYSTERY");
  EXPECT_EQ(doc.Get(L"Main", L"Mystery"), std::nullopt);
  EXPECT_EQ(doc.Keys(L"Extra"), (std::vector<std::wstring>{L"A"}));
}

TEST(IniDocument, CodePageAndLineEndsOfTheFileAreKept) {
  IniDocument doc = IniDocument::Parse("[Main]\nUserAvatar=C:\\a.png\nX=1\n");
  ASSERT_TRUE(doc.Set(L"Main", L"UserAvatar", L"C:\\b.png"));
  ASSERT_TRUE(doc.Set(L"Main", L"Y", L"2"));
  EXPECT_EQ(doc.Bytes(), "[Main]\nUserAvatar=C:\\b.png\nX=1\nY=2\n");
}

TEST(IniDocument, ACodePageFileThatCannotHoldANewValueBecomesUtf16) {
  IniDocument doc = IniDocument::Parse("[Main]\r\nIconSize=0\r\n");
  ASSERT_TRUE(doc.Set(L"Main", L"UserAvatar", L"C:\\\x65E5\x672C.png"));
  EXPECT_EQ(doc.Bytes(), Utf16(L"[Main]\r\nIconSize=0\r\nUserAvatar=C:\\\x65E5\x672C.png\r\n"))
      << "never a '?' in place of the path's characters";
}

TEST(IniDocument, ANewFileIsUtf16AndBrokenNamesAreRefused) {
  IniDocument doc;
  ASSERT_TRUE(doc.Set(L"Main", L"IconSize", L"0"));
  EXPECT_EQ(doc.Bytes(), Utf16(L"[Main]\r\nIconSize=0\r\n"));
  for (auto [section, key, value] : {std::tuple{L"Main", L"A", L"x\r\n[Evil]"},
                                     std::tuple{L"Ma]in", L"A", L"1"},
                                     std::tuple{L"Main", L"A=B", L"1"},
                                     std::tuple{L"Main", L";A", L"1"},
                                     std::tuple{L"Main", L"", L"1"},
                                     std::tuple{L"", L"A", L"1"}}) {
    EXPECT_FALSE(doc.Set(section, key, value)) << section << "." << key;
  }
  EXPECT_EQ(doc.Bytes(), Utf16(L"[Main]\r\nIconSize=0\r\n"));
}

}  // namespace
}  // namespace menuvo::tunevo
