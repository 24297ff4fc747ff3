#include <windows.h>

#include <gtest/gtest.h>

#include "common/ini/ini_file.h"
#include "common/text/text.h"
#include "test_support.h"

namespace menuvo::ini {
namespace {

using testing::FreshFolder;
using testing::ReadBytes;
using testing::Utf16File;
using testing::WriteBytes;

// One file in each encoding the settings program may write; both must read the same.
struct EncodedFile {
  const char* name;
  std::string bytes;
};

std::vector<EncodedFile> EncodedSettings() {
  const std::wstring text =
      L"[Main]\r\nLanguage=Fran\u00e7ais\r\nUserAvatar=C:\\Bilder\\Gr\u00f6\u00dfe.png\r\n"
      L"IconSize=2\r\n[Doc]\r\nC:\\Users\\A\\Dokumente=1\r\nD:\\M\u00fcll=0\r\n";
  return {
      {"UTF-16 with byte-order mark", Utf16File(text)},
      {"system code page", text::WideToCodePage(text, CP_ACP)},
  };
}

TEST(TIniFile, ReadsUtf16AndCodePageFiles) {
  for (const EncodedFile& encoded : EncodedSettings()) {
    SCOPED_TRACE(encoded.name);
    const std::wstring path = FreshFolder(L"enc") + L"Main.ini";
    ASSERT_TRUE(WriteBytes(path, encoded.bytes));
    TIniFile file(path);
    EXPECT_EQ(file.ReadString(L"Main", L"Language", L"English"), L"Fran\u00e7ais");
    EXPECT_EQ(file.ReadString(L"main", L"useravatar", L""), L"C:\\Bilder\\Gr\u00f6\u00dfe.png");
    EXPECT_EQ(file.ReadInteger(L"Main", L"IconSize", 1), 2);
    EXPECT_EQ(file.ReadSections(), (std::vector<std::wstring>{L"Main", L"Doc"}));
    EXPECT_EQ(file.ReadSection(L"Doc"),
              (std::vector<std::wstring>{L"C:\\Users\\A\\Dokumente", L"D:\\M\u00fcll"}));
    EXPECT_FALSE(file.ReadBool(L"Doc", L"d:\\m\u00fcll", true));
  }
}

TEST(TIniFile, WritingKeepsAUtf16FileUtf16) {
  const std::wstring path = FreshFolder(L"enc16") + L"Main.ini";
  ASSERT_TRUE(WriteBytes(path, Utf16File(L"[Main]\r\nLanguage=Deutsch\r\n")));
  TIniFile(path).WriteString(L"Main", L"UserAvatar", L"C:\\\u00c4rger.png");
  const std::string bytes = ReadBytes(path);
  EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
  TIniFile file(path);
  EXPECT_EQ(file.ReadString(L"Main", L"UserAvatar", L""), L"C:\\\u00c4rger.png");
  EXPECT_EQ(file.ReadString(L"Main", L"Language", L""), L"Deutsch");
}

TEST(TIniFile, AFileAWriteCreatesIsUtf16AndKeepsEveryCharacter) {
  const std::wstring path = FreshFolder(L"new16") + L"Main.ini";
  const std::wstring avatar = L"C:\\\u0424\u043e\u0442\u043e\\\u4e2d\u6587.png";  // outside any code page
  TIniFile(path).WriteString(L"Main", L"HotSidebar", L"1");
  TIniFile(path).WriteString(L"Main", L"UserAvatar", avatar);
  const std::string bytes = ReadBytes(path);
  EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
  EXPECT_NE(bytes.find(Utf16File(L"HotSidebar=1").substr(2)), std::string::npos);
  TIniFile file(path);
  EXPECT_EQ(file.ReadString(L"Main", L"UserAvatar", L""), avatar);
  EXPECT_TRUE(file.ReadBool(L"Main", L"HotSidebar", false));
}

TEST(TIniFile, WritingKeepsACodePageFileInItsCodePage) {
  const std::wstring path = FreshFolder(L"enc8") + L"Main.ini";
  ASSERT_TRUE(WriteBytes(path, "[Main]\r\nLanguage=Deutsch\r\n"));
  TIniFile(path).WriteString(L"Main", L"HotSidebar", L"1");
  const std::string bytes = ReadBytes(path);
  EXPECT_EQ(bytes.rfind("[Main]\r\n", 0), 0u) << "no byte-order mark, no UTF-16";
  EXPECT_NE(bytes.find("HotSidebar=1"), std::string::npos);
  EXPECT_EQ(TIniFile(path).ReadString(L"Main", L"Language", L""), L"Deutsch");
}

TEST(TIniFile, IntegerAndBooleanReads) {
  struct Case {
    const wchar_t* stored;  // nullptr: key missing
    int integer;            // read with default -7
    bool boolean;           // read with default true
  };
  const Case cases[] = {
      {L"12", 12, true},      {L"-5", -5, true},      {L"0x1F", 31, true},
      {L"0X1f", 31, true},    {L"$FF", 255, true},    {L"0", 0, false},
      {L"abc", -7, true},     {L"", -7, true},        {L"12abc", -7, true},
      {L"0x", -7, true},      {nullptr, -7, true},    {L"99999999999", -7, true},
  };
  const std::wstring path = FreshFolder(L"ints") + L"Main.ini";
  TIniFile file(path);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? text::WideToUtf8(c.stored) : "<missing>");
    file.DeleteKey(L"Main", L"Value");
    if (c.stored) file.WriteString(L"Main", L"Value", c.stored);
    EXPECT_EQ(file.ReadInteger(L"Main", L"Value", -7), c.integer);
    EXPECT_EQ(file.ReadBool(L"Main", L"Value", true), c.boolean);
  }
  EXPECT_FALSE(file.ReadBool(L"Main", L"Missing", false));
}

TEST(TIniFile, OpeningMakesTheFolderButNotTheFile) {
  const std::wstring folder = FreshFolder(L"open") + L"a\\b\\c\\";
  TIniFile file(folder + L"Main.ini");
  EXPECT_TRUE(win::DirectoryExists(folder));
  EXPECT_FALSE(win::FileExists(folder + L"Main.ini"));
  EXPECT_EQ(file.ReadString(L"Main", L"Language", L"English"), L"English");
  EXPECT_FALSE(win::FileExists(folder + L"Main.ini"));
}

TEST(TIniFile, OpeningClearsReadOnly) {
  const std::wstring path = FreshFolder(L"ro") + L"Main.ini";
  ASSERT_TRUE(WriteBytes(path, "[Main]\r\nHotSidebar=0\r\n"));
  SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY);
  TIniFile file(path);
  EXPECT_FALSE(GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_READONLY);
  file.WriteBool(L"Main", L"HotSidebar", true);
  EXPECT_TRUE(TIniFile(path).ReadBool(L"Main", L"HotSidebar", false));
}

TEST(TIniFile, FailedWritesAreSilentAndChangeNothing) {
  const std::wstring root = FreshFolder(L"fail");
  // A file stands where the folder would have to be, so the folder can never be made.
  ASSERT_TRUE(WriteBytes(root + L"blocker", "not a folder"));
  TIniFile blocked(root + L"blocker\\sub\\Main.ini");
  blocked.WriteString(L"Main", L"HotSidebar", L"1");
  blocked.WriteBool(L"Main", L"HotSidebar", true);
  EXPECT_EQ(ReadBytes(root + L"blocker"), "not a folder");
  EXPECT_FALSE(win::DirectoryExists(root + L"blocker\\sub"));
  EXPECT_EQ(blocked.ReadString(L"Main", L"HotSidebar", L"none"), L"none");

  // A value that would spill into new lines (and so into other keys) is not written.
  const std::wstring path = root + L"Main.ini";
  const std::string before = "[Main]\r\nSkinName=Rid8avovi\r\n";
  ASSERT_TRUE(WriteBytes(path, before));
  TIniFile file(path);
  file.WriteString(L"Main", L"SkinName", L"x\r\n[HotKey]\r\nRun=0");
  file.WriteString(L"Main\n[HotKey]", L"Run", L"0");
  EXPECT_EQ(ReadBytes(path), before);
  EXPECT_EQ(file.ReadInteger(L"HotKey", L"Run", 0x8052), 0x8052);
}

TEST(TIniFile, SectionOperations) {
  const std::wstring path = FreshFolder(L"sect") + L"Main.ini";
  ASSERT_TRUE(WriteBytes(path, "[Main]\r\nA=1\r\nB = two \r\n[Menu]\r\nMusic=2\r\n[Doc]\r\nC:\\x=1\r\n"));
  TIniFile file(path);
  EXPECT_EQ(file.ReadSectionValues(L"MAIN"), (std::vector<std::wstring>{L"A=1", L"B=two"}));
  EXPECT_TRUE(file.ValueExists(L"main", L"b"));
  EXPECT_FALSE(file.ValueExists(L"Main", L"C"));
  EXPECT_TRUE(file.SectionExists(L"Menu"));
  file.DeleteKey(L"Main", L"A");
  file.EraseSection(L"Menu");
  file.UpdateFile();
  TIniFile reopened(path);
  EXPECT_EQ(reopened.ReadSections(), (std::vector<std::wstring>{L"Main", L"Doc"}));
  EXPECT_EQ(reopened.ReadSection(L"Main"), (std::vector<std::wstring>{L"B"}));
  EXPECT_TRUE(reopened.ReadSectionValues(L"Menu").empty());
  // Each write reaches the disk at once, without UpdateFile.
  reopened.WriteInteger(L"Main", L"C", 0x10);
  EXPECT_NE(ReadBytes(path).find("C=16"), std::string::npos);
}

TEST(TIniFile, LongValuesAreReadWhole) {
  const std::wstring path = FreshFolder(L"long") + L"Main.ini";
  const std::string value(100000, 'v');
  ASSERT_TRUE(WriteBytes(path, "[Main]\r\nUserAvatar=" + value + "\r\nIconSize=2\r\n"));
  TIniFile file(path);
  EXPECT_EQ(file.ReadString(L"Main", L"UserAvatar", L"").size(), value.size());
  EXPECT_EQ(file.ReadInteger(L"Main", L"IconSize", 1), 2);
}

TEST(TIniFile, LongListsAreReadWhole) {
  // Far more names than the first read buffer holds, so the lists must grow to fit.
  std::string content;
  for (int i = 0; i < 20000; ++i) content += "[Section" + std::to_string(i) + "]\r\nk=1\r\n";
  content += "[Doc]\r\n";
  for (int i = 0; i < 5000; ++i) content += "C:\\Folder" + std::to_string(i) + "=1\r\n";
  const std::wstring path = FreshFolder(L"lists") + L"Main.ini";
  ASSERT_TRUE(WriteBytes(path, content));
  TIniFile file(path);
  const auto sections = file.ReadSections();
  ASSERT_EQ(sections.size(), 20001u);
  EXPECT_EQ(sections[19999], L"Section19999");
  EXPECT_EQ(sections.back(), L"Doc");
  const auto keys = file.ReadSection(L"Doc");
  ASSERT_EQ(keys.size(), 5000u);
  EXPECT_EQ(keys.back(), L"C:\\Folder4999");
}

}  // namespace
}  // namespace menuvo::ini
