/*
 * Tests the program's language files in two parts. TLanguage and TListedLanguage read .lng files
 * from a fresh folder per test, or beside the program by default, and answer message and text
 * look-ups from the loaded file or from built-in defaults. Those tests cover case-insensitive
 * sections and keys, falling back to English, refusing names that leave the folder, replacing
 * every text on each load, and partly parsed files. The last tests read the shipped English and
 * German files under MENUVO_SOURCE and check them against the built-in message table and against
 * each other.
 */
#include <gtest/gtest.h>

#include <set>

#include "../ini/damaged_files.h"
#include "../ini/test_support.h"
#include "common/ini/ext_ini_file.h"
#include "common/language/language.h"
#include "common/language/listed_language.h"
#include "common/text/text.h"
#include "common/win/files.h"

namespace menuvo::language {
namespace {

using testing::FreshFolder;
using testing::WriteBytes;

// The English texts end in "(file)" so a test can tell the file's text from the built-in default
// of the same key.
const std::string kEnglish =
    "[Main]\r\nDisplayName=English\r\n[Menuvo_M]\r\nShut_0=Switch user (file)\r\n"
    "[Menuvo_QelStartMenuFrm]\r\nlbl_Music.Caption=Music (file)\r\n";

class Translator : public ::testing::Test {
 protected:
  // Writes name plus ".lng" into the test's own folder; folder_ is used with a name directly
  // appended, so it is expected to end in a separator.
  void Put(const std::wstring& name, const std::string& bytes) {
    ASSERT_TRUE(WriteBytes(folder_ + name + L".lng", bytes));
  }
  // Every language here uses the prefix Menuvo, so its messages live in the section Menuvo_M.
  TLanguage Make() { return TLanguage::CreateIn(L"Menuvo", folder_); }

  std::wstring folder_ = FreshFolder(L"lang");
};

TEST_F(Translator, LoadsAFileAndAnswersLookUps) {
  Put(L"English", kEnglish);
  Put(L"Deutsch", testing::Utf16File(
                      L"; comment\r\n[Main]\r\nDisplayName = Deutsch (Deutschland)\r\n"
                      L"[menuvo_m]\r\n  sHuT_0   =   Benutzer wechseln  \r\n"
                      L"[Menuvo_QelStartMenuFrm]\r\nlbl_Music.Caption=Musik\r\n"
                      L"[Other_M]\r\nShut_1=not ours\r\n"));
  TLanguage language = Make();
  EXPECT_EQ(language.CurrentName(), L"");
  // Nothing is read from disk before LoadLanguage: the built-in default answers even though
  // English.lng exists.
  EXPECT_EQ(language.GetMessage(messages::kShut0), L"Switch user");  // nothing loaded yet
  language.LoadLanguage(L"Deutsch");
  EXPECT_EQ(language.CurrentName(), L"Deutsch");
  EXPECT_EQ(language.DisplayName(), L"Deutsch (Deutschland)");
  // The Deutsch file is UTF-16 with spaces around key and value and a lower-case section name.
  // This look-up shows that values are trimmed and that section and key names match in any case.
  EXPECT_EQ(language.GetMessage(L"Shut_0", L"x"), L"Benutzer wechseln");
  EXPECT_EQ(language.GetMessage(messages::kShut1), L"Log off");  // other prefix: not a message
  EXPECT_EQ(language.ReadText(L"Menuvo_QelStartMenuFrm", L"LBL_MUSIC.CAPTION", L"x"), L"Musik");
  // A key that is absent yields the caller's default.
  EXPECT_EQ(language.ReadText(L"Menuvo_QelStartMenuFrm", L"lbl_Video.Caption", L"Videos"),
            L"Videos");
}

TEST_F(Translator, MissingLanguageFallsBackToEnglish) {
  Put(L"English", kEnglish);
  // Names that would reach outside the language folder count as missing.
  ASSERT_TRUE(WriteBytes(folder_ + L"..\\Outside.lng", "[Menuvo_M]\r\nShut_0=outside\r\n"));
  // The names are an unknown language, an empty name, one that climbs out of the folder, one with
  // a forward-slash subfolder and one with a drive prefix. Each must end with English loaded, and
  // the Outside file written above must never be read.
  for (const wchar_t* name : {L"Klingon", L"", L"..\\Outside", L"sub/English", L"C:English"}) {
    TLanguage language = Make();
    language.LoadLanguage(name);
    EXPECT_EQ(language.CurrentName(), L"English") << text::WideToUtf8(name);
    EXPECT_EQ(language.GetMessage(messages::kShut0), L"Switch user (file)");
  }
}

// With no English file to fall back on, an unknown name changes nothing. The test checks this both
// from the empty start and after Deutsch was loaded.
TEST_F(Translator, WithoutEnglishTheOldTextsStay) {
  Put(L"Deutsch", "[Main]\r\nDisplayName=Deutsch\r\n[Menuvo_M]\r\nShut_0=Benutzer wechseln\r\n");
  TLanguage language = Make();
  language.LoadLanguage(L"Klingon");
  EXPECT_EQ(language.CurrentName(), L"");
  EXPECT_EQ(language.GetMessage(messages::kShut0), L"Switch user");
  language.LoadLanguage(L"Deutsch");
  language.LoadLanguage(L"Klingon");
  EXPECT_EQ(language.CurrentName(), L"Deutsch");
  EXPECT_EQ(language.DisplayName(), L"Deutsch");
  EXPECT_EQ(language.GetMessage(messages::kShut0), L"Benutzer wechseln");
}

// Loading Partial after Full drops everything Full supplied: Shut_1 returns to its built-in text
// and section X is gone. So a load starts from empty rather than merging.
TEST_F(Translator, ASecondLanguageReplacesEveryText) {
  Put(L"English", kEnglish);
  Put(L"Full", "[Main]\r\nDisplayName=Full\r\n[Menuvo_M]\r\nShut_0=a\r\nShut_1=b\r\n[X]\r\nk=1\r\n");
  Put(L"Partial", "[Menuvo_M]\r\nShut_0=c\r\n");
  TLanguage language = Make();
  language.LoadLanguage(L"Full");
  language.LoadLanguage(L"Partial");
  EXPECT_EQ(language.GetMessage(messages::kShut0), L"c");
  EXPECT_EQ(language.GetMessage(messages::kShut1), L"Log off");
  EXPECT_EQ(language.ReadText(L"X", L"k", L"gone"), L"gone");
  EXPECT_EQ(language.DisplayName(), L"Partial");  // no Main section: its own name
}

// For each damaged variant, the language still counts as loaded under its own name and not
// English. Each of its two keys comes from the file only where the variant's flag says that part
// survived, and from the built-in default otherwise.
TEST_F(Translator, DamagedFilesReadAsFarAsTheyParse) {
  Put(L"English", kEnglish);
  for (const auto& damaged : testing::DamagedFiles("Menuvo_M", "Shut_0=eins", "Shut_6=sechs")) {
    SCOPED_TRACE(damaged.name);
    Put(L"Damaged", damaged.bytes);
    TLanguage language = Make();
    language.LoadLanguage(L"Damaged");
    EXPECT_EQ(language.CurrentName(), L"Damaged");
    EXPECT_EQ(language.DisplayName(), L"Damaged");
    EXPECT_EQ(language.GetMessage(messages::kShut0), damaged.keepsFirst ? L"eins" : L"Switch user");
    EXPECT_EQ(language.GetMessage(messages::kShut6), damaged.keepsLast ? L"sechs" : L"Shut down");
  }
}

TEST(TLanguageCreate, DefaultFolderIsBesideTheProgram) {
  // Without a folder, the constructor points at a Language folder beside the executable.
  const TLanguage language(L"Menuvo");
  EXPECT_EQ(language.Prefix(), L"Menuvo");
  EXPECT_EQ(language.Folder(), win::ExeFolder() + L"Language");
}

TEST_F(Translator, ListedVariantKnowsItsFolder) {
  Put(L"English", kEnglish);
  Put(L"Alpha", "[Main]\r\nDisplayName=Alpha Lang\r\n[Menuvo_M]\r\nShut_0=alpha\r\n");
  Put(L"Zulu", "[Menuvo_M]\r\nShut_0=zulu\r\n");
  // A .lngx file and a directory named Folder.lng must both be left out of the list.
  ASSERT_TRUE(WriteBytes(folder_ + L"notes.lngx", "[Main]\r\nDisplayName=no\r\n"));
  ASSERT_TRUE(win::ForceDirectories(folder_ + L"Folder.lng"));
  TListedLanguage language(L"Menuvo", folder_);
  // The names are the file names without extension, in sorted order. A file without a Main section
  // shows its own name as display name, as Zulu does.
  EXPECT_EQ(language.Names(), (std::vector<std::wstring>{L"Alpha", L"English", L"Zulu"}));
  EXPECT_EQ(language.DisplayNames(),
            (std::vector<std::wstring>{L"Alpha Lang", L"English", L"Zulu"}));
  EXPECT_EQ(language.CurrentName(), L"Zulu");  // the last one listed stays loaded
  EXPECT_EQ(language.GetMessage(messages::kShut0), L"zulu");

  // The name is given in lower case and still matches the listed Alpha.
  language.LoadLanguage(L"alpha");
  EXPECT_EQ(language.GetMessage(messages::kShut0), L"alpha");
  Put(L"Late", "[Menuvo_M]\r\nShut_0=late\r\n");  // not listed: English
  // Late.lng exists on disk but was created after listing, so the name is treated as unknown and
  // English is loaded.
  language.LoadLanguage(L"Late");
  EXPECT_EQ(language.CurrentName(), L"English");
  ASSERT_TRUE(DeleteFileW((folder_ + L"Alpha.lng").c_str()));  // listed, file gone: English
  language.LoadLanguage(L"Zulu");
  // Alpha is still listed but its file is gone, so loading it also falls back to English. Zulu is
  // loaded first so the fall-back can be seen as a change.
  language.LoadLanguage(L"Alpha");
  EXPECT_EQ(language.CurrentName(), L"English");
}

TEST_F(Translator, ListedVariantWithoutEnglish) {
  Put(L"Alpha", "[Menuvo_M]\r\nShut_0=alpha\r\n");
  Put(L"Beta", "[Menuvo_M]\r\nShut_0=beta\r\n");
  TListedLanguage language(L"Menuvo", folder_);
  EXPECT_EQ(language.CurrentName(), L"Beta");
  language.LoadLanguage(L"Klingon");  // would need English: nothing changes
  EXPECT_EQ(language.CurrentName(), L"Beta");
  language.LoadLanguage(L"Alpha");  // a listed language still loads
  EXPECT_EQ(language.GetMessage(messages::kShut0), L"alpha");

  // An empty folder lists nothing and loads nothing.
  TListedLanguage empty(L"Menuvo", FreshFolder(L"nolang"));
  EXPECT_TRUE(empty.Names().empty());
  EXPECT_EQ(empty.CurrentName(), L"");
}

// ---- The language files that ship with the program ----

std::wstring ShippedFolder() { return win::GetEnv(L"MENUVO_SOURCE") + L"\\data\\Language\\"; }

// A missing file gives a non-fatal failure and an empty file, so the checks that follow fail one
// by one instead of stopping the test.
ini::TExtIniFile LoadShipped(const wchar_t* name) {
  ini::TExtIniFile file;
  const auto bytes = win::ReadFileBytes(ShippedFolder() + name);
  EXPECT_TRUE(bytes.has_value()) << text::WideToUtf8(name);
  if (bytes) file.LoadFromBytes(*bytes);
  return file;
}

TEST(ShippedLanguages, EnglishMatchesTheBuiltInTexts) {
  const ini::TExtIniFile english = LoadShipped(L"English.lng");
  EXPECT_EQ(english.ReadString(L"Main", L"DisplayName", L""), L"English");
  std::set<std::wstring> keys;
  // Every built-in key must appear in the shipped English file with exactly the built-in text.
  for (const MessageText& message : kMessageDefaults) {
    keys.insert(std::wstring(message.key));
    EXPECT_EQ(english.ReadString(L"Menuvo_M", std::wstring(message.key), L"<missing>"),
              message.text)
        << text::WideToUtf8(message.key);
  }
  const auto fileKeys = english.ReadSection(L"Menuvo_M");
  // The set comparison rules out file keys unknown to the program; comparing sizes as well catches
  // duplicates that a set would hide.
  EXPECT_EQ(std::set<std::wstring>(fileKeys.begin(), fileKeys.end()), keys);
  EXPECT_EQ(fileKeys.size(), keys.size()) << "no key twice";
}

TEST(ShippedLanguages, GermanTranslatesEveryKey) {
  const std::string bytes =
      win::ReadFileBytes(ShippedFolder() + L"Deutsch.lng").value_or(std::string());
  // FF FE is the UTF-16 little-endian byte-order mark the file must begin with.
  EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE") << "UTF-16LE with a byte-order mark";
  const ini::TExtIniFile english = LoadShipped(L"English.lng");
  const ini::TExtIniFile german = LoadShipped(L"Deutsch.lng");
  EXPECT_EQ(german.ReadString(L"Main", L"DisplayName", L""), L"Deutsch");
  // Vectors are compared, so the section order must match English as well as the section names.
  EXPECT_EQ(german.ReadSections(), english.ReadSections());
  for (const std::wstring& section : english.ReadSections()) {
    if (section == L"Main") continue;
    // Each section other than Main must hold the same keys in the same order, and every German
    // value must be non-empty.
    EXPECT_EQ(german.ReadSection(section), english.ReadSection(section))
        << text::WideToUtf8(section);
    for (const std::wstring& key : german.ReadSection(section))
      EXPECT_FALSE(german.ReadString(section, key, L"").empty()) << text::WideToUtf8(key);
  }
  EXPECT_EQ(german.ReadString(L"Menuvo_M", L"lbl_Program_back", L""), L"Zur\u00fcck");

  // Loads the shipped folder through TLanguage to show the German file is read by the real loader.
  TLanguage language = TLanguage::CreateIn(L"Menuvo", ShippedFolder());
  language.LoadLanguage(L"Deutsch");
  EXPECT_EQ(language.GetMessage(messages::kShut6), L"Herunterfahren");
}

}  // namespace
}  // namespace menuvo::language
