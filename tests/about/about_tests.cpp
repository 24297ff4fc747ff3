#include <windows.h>

#include <gtest/gtest.h>

#include "about/about_form.h"
#include "about/about_rules.h"
#include "about/about_setup.h"
#include "common/win/files.h"
#include "tests/ui/test_support.h"
#include "controls/notes.h"
#include "ui/label.h"
#include "ui/picture.h"

namespace menuvo::about {
namespace {

// A fresh folder per call (the shared helper gives one per name and process).
std::wstring TempFolder(const std::wstring& stem) {
  static int made = 0;
  return menuvo::testing::TempFolder((stem + std::to_wstring(++made)).c_str());
}

std::wstring Caption(const ui::Component& form, const wchar_t* name) {
  const auto* label = dynamic_cast<const ui::Label*>(form.FindComponent(name));
  return label ? label->Caption() : L"<no label>";
}

TEST(AboutScrolling, OnePixelUpAndBackToTheBottomBelowTheLowestTop) {
  const int cases[][2] = {{0, -1}, {165, 164}, {1, 0}, {-287, -288}, {-288, 165}, {-400, 165}, {500, 499}};
  for (const auto& c : cases) EXPECT_EQ(NextScrollTop(c[0]), c[1]) << c[0];
  // From the start, the list passes through every top once per round of 165 + 288 + 1 ticks.
  int top = 0, ticks = 0;
  do {
    top = NextScrollTop(top);
    ++ticks;
  } while (top != 0 && ticks < 10000);
  EXPECT_EQ(ticks, 165 + 288 + 1);
  EXPECT_EQ(kScrollStepMs, 40u);
  EXPECT_EQ(kScrollDelayMs, 1000);
}

TEST(AboutVersion, CaptionIsVAndTheFileVersion) {
  EXPECT_EQ(VersionCaption(L"1.0.0.0"), L"v1.0.0.0");
  EXPECT_EQ(VersionCaption(L"Unknown"), L"vUnknown");
  EXPECT_EQ(VersionCaption(L""), L"vUnknown");
}

TEST(AboutWindow, ComponentsAtTheirPositions) {
  AboutForm form(L"1.2.3.4");
  EXPECT_EQ(form.Name(), L"frmMenuvo_About");
  EXPECT_EQ(form.WindowClassName(), L"TfrmMenuvo_About");
  EXPECT_EQ(form.Caption(), L"Menuvo About");
  EXPECT_EQ(form.Width(), 560);
  EXPECT_EQ(form.Height(), 330);
  struct Case {
    const wchar_t* name;
    RECT bounds;
  } cases[] = {
      {L"Image_back", {0, 0, 560, 330}},         {L"ImageNote_Close", {526, 9, 549, 32}},
      {L"lbl_Data_Title", {272, 67, 549, 101}},  {L"lbl_About_logo", {21, 150, 244, 190}},
      {L"lbl_version", {21, 192, 244, 205}},     {L"lbl_wring", {21, 224, 244, 237}},
      {L"lbl_wring_data1", {21, 246, 244, 288}}, {L"lbl_wring_data2", {21, 289, 244, 302}},
      {L"lbl_wring_data3", {21, 305, 244, 318}}, {L"Panel_Client", {272, 120, 537, 285}},
      {L"lbl_Data", {0, 0, 265, 379}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.name);
    const auto* control = dynamic_cast<const ui::Control*>(form.FindComponent(c.name));
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(control->BoundsRect() == c.bounds);
  }
  EXPECT_EQ(Caption(form, L"lbl_version"), L"v1.2.3.4");
  EXPECT_EQ(Caption(form, L"lbl_About_logo"), L"Menuvo");
  // The pictures are the program's own resources: the background fills the window and the
  // close button has its three states.
  auto* close = dynamic_cast<controls::TImageNote*>(form.FindComponent(L"ImageNote_Close"));
  ASSERT_NE(close, nullptr);
  ASSERT_EQ(close->Items().Count(), 3);
  EXPECT_EQ(close->ImageIndex(), 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(close->Items()[i].Picture.Width(), 23);
  auto* back = dynamic_cast<ui::Image*>(form.FindComponent(L"Image_back"));
  EXPECT_EQ(back->GetPicture().Width(), 560);
  EXPECT_EQ(back->GetPicture().Height(), 330);
  auto* timer = dynamic_cast<ui::Timer*>(form.FindComponent(L"Timer_Label"));
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->Interval(), 40u);
  EXPECT_FALSE(timer->Enabled());
  EXPECT_NE(form.FindComponent(L"RdTimer_Show"), nullptr);
}

// A program folder with the language files and, when given, a Menuvo.exe; a profile whose
// Main.ini names the language.
struct Installation {
  explicit Installation(const wchar_t* languageSetting) {
    folder = TempFolder(L"about_install_");
    profile = TempFolder(L"about_profile_");
    SetEnvironmentVariableW(L"USERPROFILE", profile.c_str());
    const std::wstring data = profile + L"AppData\\LocalLow\\Zorvik\\Menuvo\\";
    win::ForceDirectories(data);
    if (languageSetting)
      WritePrivateProfileStringW(L"Main", L"Language", languageSetting, (data + L"Main.ini").c_str());
    win::ForceDirectories(folder + L"Language");
  }
  void Language(const wchar_t* name, const std::string& text) {
    ASSERT_TRUE(win::WriteFileAtomic(folder + L"Language\\" + name + L".lng", text));
  }
  std::wstring folder, profile;
};

TEST(AboutWindow, VersionFromTheStartMenuProgramBesideIt) {
  Installation install(nullptr);
  EXPECT_EQ(StartMenuVersion(install.folder), L"Unknown");
  // A file of that name without a version resource.
  ASSERT_TRUE(win::WriteFileAtomic(install.folder + L"Menuvo.exe", "MZ not a program"));
  EXPECT_EQ(StartMenuVersion(install.folder), L"Unknown");
  const std::wstring shipped = win::IncludeTrailingBackslash(win::GetEnv(L"MENUVO_DIST")) + L"Menuvo.exe";
  ASSERT_TRUE(CopyFileW(shipped.c_str(), (install.folder + L"Menuvo.exe").c_str(), FALSE));
  EXPECT_EQ(StartMenuVersion(install.folder), L"1.0.0.0");
}

TEST(AboutWindow, LanguageFileReplacesTextsAndMissingKeysKeepThem) {
  Installation install(L"Deutsch");
  install.Language(L"English", "[Main]\r\nDisplayName=English\r\n");
  install.Language(L"Deutsch",
                   "\xEF\xBB\xBF[Main]\r\nDisplayName=Deutsch\r\n[Menuvo_frmMenuvo_About]\r\n"
                   "frmMenuvo_About.Caption=Menuvo Info\r\nlbl_wring.Caption = WARNUNG \r\n"
                   "lbl_Data_Title.Caption=Dank an\r\n");
  language::TListedLanguage translator(kLanguagePrefix, install.folder + L"Language");
  auto form = CreateAboutWindow(install.folder, translator);
  EXPECT_EQ(translator.CurrentName(), L"Deutsch");
  EXPECT_EQ(form->Caption(), L"Menuvo Info");
  EXPECT_EQ(Caption(*form, L"lbl_wring"), L"WARNUNG");
  EXPECT_EQ(Caption(*form, L"lbl_Data_Title"), L"Dank an");
  EXPECT_EQ(Caption(*form, L"lbl_wring_data3"), L"All rights reserved.");  // no key: kept
  EXPECT_EQ(Caption(*form, L"lbl_version"), L"vUnknown");

  // A language without a file falls back to English, which has none of these keys.
  Installation other(L"Klingon");
  other.Language(L"English", "[Main]\r\nDisplayName=English\r\n");
  language::TListedLanguage english(kLanguagePrefix, other.folder + L"Language");
  auto plain = CreateAboutWindow(other.folder, english);
  EXPECT_EQ(english.CurrentName(), L"English");
  EXPECT_EQ(plain->Caption(), L"Menuvo About");
  EXPECT_EQ(Caption(*plain, L"lbl_wring"), L"WARNING");
}

}  // namespace
}  // namespace menuvo::about
