// The window's texts: the translator over every named component, the language texts the
// window keeps, and what a change of language redoes.
#include <algorithm>

#include "common/ini/settings.h"
#include "common/language/language.h"
#include "common/language/messages.h"
#include "common/shell/system_queries.h"
#include "controls/translate.h"
#include "startmenu/menu/menu_layout.h"
#include "startmenu/menu/menu_window.h"
#include "startmenu/shell/start_button.h"

namespace menuvo::menu {

namespace {
std::wstring Message(const language::TLanguage* translator, const language::MessageText& text) {
  return translator ? translator->GetMessage(text) : std::wstring(text.text);
}
}  // namespace

void MenuWindow::TranslateComponents() {
  if (app_.translator) controls::ApplyTo(*app_.translator, *form_);
}

void MenuWindow::ApplyTexts() {
  namespace m = language::messages;
  const language::TLanguage* t = app_.translator;
  allProgramsText_ = Message(t, m::kAllPrograms);
  backText_ = Message(t, m::kBack);
  searchPlaceholder_ = Message(t, m::kSearchPlaceholder);
  c_.metroLabel->SetCaption(Message(t, m::kSwitchToMetro));
  c_.computerLabel->SetCaption(
      Message(t, shell::GetWindowsRelease() == 1 ? m::kComputerWin81 : m::kComputerWin8));
  // The power button names the command it runs.
  const int index = std::clamp(ini::GetShutdownIndex(), 0, int(language::kShutdownTexts.size()) - 1);
  c_.powerCaption->SetCaption(Message(t, language::kShutdownTexts[size_t(index)]));
}

void MenuWindow::RefreshTexts() {
  const bool heldPlaceholder = SearchBoxHoldsPlaceholder();
  ApplyTexts();
  c_.programCaption->SetCaption(allProgramsShown_ ? backText_ : allProgramsText_);
  if (heldPlaceholder) c_.searchEdit->SetText(searchPlaceholder_);
  c_.searchEdit->SetHint(c_.searchEdit->Text());
  if (OnTextsRefreshed) OnTextsRefreshed();
}

void MenuWindow::ApplyLanguage() {
  if (app_.translator) app_.translator->LoadLanguage(ini::GetLanguageName());
  TranslateComponents();
  ApplyTexts();
  if (app_.button && app_.translator) app_.button->ApplyLanguage(*app_.translator);
  RefreshTexts();
  const bool large = ini::IsLargeFont();
  if (large != largeText_) {
    largeText_ = large;
    ApplyTextSizes(large);
    c_.powerCaption->SetTop(c_.powerButton->Top() + (large ? 4 : 6));
  }
  FitRightColumnWidth();
}

}  // namespace menuvo::menu
