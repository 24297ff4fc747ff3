#include <gtest/gtest.h>

#include <sstream>

#include "common/ini/ext_ini_file.h"
#include "common/text/text.h"
#include "damaged_files.h"
#include "test_support.h"

namespace menuvo::ini {
namespace {

using Lines = std::vector<std::wstring>;

TExtIniFile Parse(std::string_view bytes) {
  TExtIniFile file;
  file.LoadFromBytes(bytes);
  return file;
}

TEST(TExtIniFile, ParsingRules) {
  const TExtIniFile file = Parse(
      "Orphan=before any section\r\n"
      "[Orphans]\r\n"
      "  [ Menuvo_M ]  \r\n"
      "; Shut_0=commented out\r\n"
      "   shut_0   =   Benutzer wechseln   \r\n"
      "\r\n"
      "\t\r\n"
      "Shut_0=second line of the same key\r\n"
      "a line without equals sign\r\n"
      "Formula = a=b=c\r\n"
      "Empty=\r\n"
      "[menuvo_m]\r\n"
      "Shut_1=unreachable: a repeated section\r\n"
      "[Main\r\n"
      "[]\r\n"
      "Nameless=1\r\n");
  EXPECT_EQ(file.ReadSections(), (Lines{L"Orphans", L"Menuvo_M", L"menuvo_m", L""}));
  EXPECT_TRUE(file.ReadSection(L"Orphans").empty());
  EXPECT_EQ(file.ReadString(L"MENUVO_M", L"SHUT_0", L"-"), L"Benutzer wechseln");
  EXPECT_EQ(file.ReadString(L"Menuvo_M", L"Formula", L"-"), L"a=b=c");
  EXPECT_EQ(file.ReadString(L"Menuvo_M", L"Empty", L"-"), L"");
  EXPECT_EQ(file.ReadString(L"Menuvo_M", L"Shut_1", L"default"), L"default");
  EXPECT_EQ(file.ReadString(L"Menuvo_M", L"a line without equals sign", L"-"), L"-");
  EXPECT_EQ(file.ReadSection(L"Menuvo_M"), (Lines{L"shut_0", L"Shut_0", L"Formula", L"Empty"}));
  EXPECT_EQ(file.ReadSectionValues(L"Menuvo_M"),
            (Lines{L"shut_0=Benutzer wechseln", L"Shut_0=second line of the same key",
                   L"a line without equals sign", L"Formula=a=b=c", L"Empty="}));
  EXPECT_EQ(file.ReadInteger(L"", L"Nameless", 0), 1);
  EXPECT_TRUE(file.ReadSectionValues(L"Main").empty());
}

TEST(TExtIniFile, EncodingsAndStreams) {
  const std::wstring text = L"[Main]\r\nDisplayName=\u65e5\u672c\u8a9e \u00e4\r\n";
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"UTF-8 with BOM", "\xEF\xBB\xBF" + text::WideToUtf8(text)},
      {"UTF-16LE with BOM", testing::Utf16File(text)},
      {"UTF-16BE with BOM", [&] {
         std::string le = testing::Utf16File(text);
         for (size_t i = 0; i + 1 < le.size(); i += 2) std::swap(le[i], le[i + 1]);
         return le;
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::istringstream stream(c.bytes);
    TExtIniFile file;
    file.LoadFromStream(stream);
    EXPECT_EQ(file.ReadString(L"main", L"displayname", L""), L"\u65e5\u672c\u8a9e \u00e4");
  }
  // Without a byte-order mark the bytes are in the system code page.
  const TExtIniFile ansi = Parse(text::WideToCodePage(L"[Main]\nName=Gr\u00fc\u00dfe\n", CP_ACP));
  EXPECT_EQ(ansi.ReadString(L"Main", L"Name", L""), L"Gr\u00fc\u00dfe");
}

TEST(TExtIniFile, LoadingForgetsTheOldContents) {
  TExtIniFile file = Parse("[A]\nx=1\n");
  file.LoadFromBytes("[B]\ny=2\n");
  EXPECT_EQ(file.ReadString(L"A", L"x", L"gone"), L"gone");
  EXPECT_EQ(file.ReadInteger(L"B", L"y", 0), 2);
}

TEST(TExtIniFile, WritesEditAndErase) {
  TExtIniFile file = Parse("[A]\nx=1\nx=2\ny=3\n[A]\nz=9\n");
  file.WriteString(L"a", L"X", L"10");
  file.WriteString(L"A", L"w", L"4");
  file.WriteString(L"New", L"k", L"v");
  EXPECT_EQ(file.ReadSectionValues(L"A"), (Lines{L"x=10", L"x=2", L"y=3", L"w=4"}));
  EXPECT_EQ(file.ReadString(L"new", L"K", L""), L"v");
  file.DeleteKey(L"A", L"x");
  EXPECT_FALSE(file.ValueExists(L"A", L"x"));
  EXPECT_EQ(file.ReadInteger(L"A", L"y", 0), 3);
  // Erasing the first of two same-named sections makes the second one reachable.
  file.EraseSection(L"A");
  EXPECT_EQ(file.ReadInteger(L"A", L"z", 0), 9);
  EXPECT_EQ(file.ReadSections(), (Lines{L"A", L"New"}));
  file.UpdateFile();  // nothing to write: the object has no file
  EXPECT_EQ(file.ReadString(L"New", L"k", L""), L"v");
}

TEST(TExtIniFile, DamagedFilesReadAsFarAsTheyParse) {
  for (const auto& damaged : testing::DamagedFiles("Main", "First=one", "Last=two")) {
    SCOPED_TRACE(damaged.name);
    const TExtIniFile file = Parse(damaged.bytes);
    EXPECT_EQ(file.ReadString(L"Main", L"First", L"default"),
              damaged.keepsFirst ? L"one" : L"default");
    EXPECT_EQ(file.ReadString(L"Main", L"Last", L"default"),
              damaged.keepsLast ? L"two" : L"default");
  }
}

TEST(TExtIniFile, HugeInputsLoadWhole) {
  std::string many;
  for (int i = 0; i < 100000; ++i) many += "[S" + std::to_string(i) + "]\nk=" + std::to_string(i) + "\n";
  const TExtIniFile sections = Parse(many);
  EXPECT_EQ(sections.ReadSections().size(), 100000u);
  EXPECT_EQ(sections.ReadInteger(L"s99999", L"K", -1), 99999);
  EXPECT_EQ(sections.ReadInteger(L"S50000", L"k", -1), 50000);

  const TExtIniFile longLine = Parse("[A]\nv=" + std::string(10 * 1024 * 1024, 'x') + "\nw=1\n");
  EXPECT_EQ(longLine.ReadString(L"A", L"v", L"").size(), 10u * 1024 * 1024);
  EXPECT_EQ(longLine.ReadInteger(L"A", L"w", 0), 1);
}

}  // namespace
}  // namespace menuvo::ini
