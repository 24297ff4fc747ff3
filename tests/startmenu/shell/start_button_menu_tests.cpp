// The Start button's context menu: the captions the shipped language files give its items,
// read back from the popup menu that is built for showing.
#include "startmenu/shell/start_button_menu.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/text/text.h"
#include "common/win/files.h"
#include "tests/startmenu/shell/scratch_folder.h"

namespace menuvo::startmenu {
namespace {

std::wstring ShippedLanguages() { return win::GetEnv(L"MENUVO_SOURCE") + L"\\data\\Language\\"; }

// Item texts of the popup, separators as "-".
std::vector<std::wstring> PopupTexts(HMENU menu) {
  std::vector<std::wstring> texts;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    wchar_t text[128] = {};
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STRING | MIIM_FTYPE;
    info.dwTypeData = text;
    info.cch = 128;
    EXPECT_TRUE(GetMenuItemInfoW(menu, UINT(i), TRUE, &info));
    texts.push_back(info.fType & MFT_SEPARATOR ? L"-" : text);
  }
  return texts;
}

win::UniqueMenu PopupIn(const std::wstring& folder, const std::wstring& language) {
  language::TLanguage translator = language::TLanguage::CreateIn(L"Menuvo", folder);
  translator.LoadLanguage(language);
  StartButtonMenu menu;
  menu.Translate(translator);
  return menu.BuildPopup();
}

std::vector<std::wstring> TextsIn(const std::wstring& folder, const std::wstring& language) {
  return PopupTexts(PopupIn(folder, language).Get());
}

// The submenu of the item captioned "Power" in the language's own word.
HMENU PowerSubmenu(HMENU popup) {
  const int power = GetMenuItemCount(popup) - 3;  // before the separator and Exit
  return GetSubMenu(popup, power);
}

const std::vector<std::wstring> kEnglish = {
    L"Settings", L"-", L"Switch to Metro", L"Open Windows Explorer", L"-",
    L"Check for updates", L"Technical Support", L"About", L"What's new", L"-", L"Run...",
    L"Power", L"-", L"Exit"};

TEST(StartButtonMenu, ShippedLanguagesCaptionEveryItem) {
  struct Case {
    const wchar_t* language;
    std::vector<std::wstring> texts;
  };
  const Case cases[] = {
      {L"English", kEnglish},
      {L"Deutsch",
       {L"Einstellungen", L"-", L"Zu Metro wechseln", L"Windows-Explorer \u00f6ffnen", L"-",
        L"Nach Updates suchen", L"Technischer Support", L"Info", L"Neuigkeiten", L"-",
        L"Ausf\u00fchren...", L"Energie", L"-", L"Beenden"}},
  };
  for (const Case& c : cases) EXPECT_EQ(TextsIn(ShippedLanguages(), c.language), c.texts) << c.language;
}

TEST(StartButtonMenu, AFileWithoutTheButtonsSectionLeavesTheBuiltInCaptions) {
  const std::wstring folder = test::ScratchFolder(L"start_button_menu");
  std::ofstream(text::WideToUtf8(folder + L"English.lng"))
      << "[Main]\nDisplayName=English\n[Menuvo_frmStartMenu]\nMenu_Exit.Caption=Quit\n";
  std::vector<std::wstring> expected = kEnglish;
  expected.back() = L"Quit";
  EXPECT_EQ(TextsIn(folder, L"English"), expected);
}

TEST(StartButtonMenu, ShortcutsStandBesideTheirItemsAndSettingsIsTheDefault) {
  StartButtonMenu menu;
  menu.SetShortcut(kCmdSwitchToMetro, 0x8058);  // Alt+X
  menu.SetShortcut(kCmdRun, 0);                 // none
  win::UniqueMenu popup = menu.BuildPopup();
  const std::vector<std::wstring> texts = PopupTexts(popup.Get());
  EXPECT_EQ(texts[2], L"Switch to Metro\tAlt+X");
  EXPECT_EQ(texts[10], L"Run...");
  EXPECT_EQ(texts[11], L"Power");
  EXPECT_EQ(GetMenuDefaultItem(popup.Get(), FALSE, 0), UINT(kCmdSettings));
}

TEST(StartButtonMenu, PowerSubmenuListsTheSevenCommandsInEachLanguage) {
  struct Case {
    const wchar_t* language;
    std::vector<std::wstring> texts;
  };
  const Case cases[] = {
      {L"English",
       {L"Shutdown", L"Restart", L"Log off", L"Switch user", L"Lock", L"Sleep", L"Hibernate"}},
      {L"Deutsch",
       {L"Herunterfahren", L"Neu starten", L"Abmelden", L"Benutzer wechseln", L"Sperren",
        L"Energie sparen", L"Ruhezustand"}},
  };
  for (const Case& c : cases) {
    win::UniqueMenu popup = PopupIn(ShippedLanguages(), c.language);
    HMENU power = PowerSubmenu(popup.Get());
    ASSERT_NE(power, nullptr) << c.language;
    EXPECT_EQ(PopupTexts(power), c.texts) << c.language;
  }
}

TEST(StartButtonMenu, EachPowerItemRunsItsCommandAndNoOtherItemRunsOne) {
  StartButtonMenu menu;
  win::UniqueMenu popup = menu.BuildPopup();
  HMENU power = PowerSubmenu(popup.Get());
  ASSERT_NE(power, nullptr);
  const PowerCommand expected[] = {PowerCommand::ShutDown, PowerCommand::Restart,
                                   PowerCommand::LogOff,   PowerCommand::SwitchUser,
                                   PowerCommand::Lock,     PowerCommand::Sleep,
                                   PowerCommand::Hibernate};
  ASSERT_EQ(GetMenuItemCount(power), int(std::size(expected)));
  for (int i = 0; i < GetMenuItemCount(power); ++i) {
    EXPECT_EQ(PowerCommandOf(GetMenuItemID(power, i)), expected[i]) << i;
  }
  for (int i = 0; i < GetMenuItemCount(popup.Get()); ++i) {
    const UINT id = GetMenuItemID(popup.Get(), i);
    if (id != UINT(-1)) {
      EXPECT_FALSE(PowerCommandOf(id).has_value()) << i;
    }
  }
}

}  // namespace
}  // namespace menuvo::startmenu
