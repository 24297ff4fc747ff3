/*
 * Builds the About window as the program shows it. It reads the file version of the start menu
 * program beside the executable, creates the form with it, then loads the language named in the
 * settings and applies its texts to the form, including the window caption.
 */
#include "about/about_setup.h"

#include "common/ini/settings.h"
#include "common/shell/system_queries.h"
#include "common/win/files.h"
#include "controls/translate.h"

namespace menuvo::about {

std::wstring StartMenuVersion(const std::wstring& exeFolder) {
  return shell::GetFileVersionText(win::IncludeTrailingBackslash(exeFolder) + kStartMenuExe);
}

std::unique_ptr<AboutForm> CreateAboutWindow(const std::wstring& exeFolder, language::TListedLanguage& language) {
  auto form = std::make_unique<AboutForm>(StartMenuVersion(exeFolder));
  // The language is applied only after the form exists, because ApplyTo translates the form's
  // already created named components.
  language.LoadLanguage(ini::GetLanguageName());
  controls::ApplyTo(language, *form, controls::ApplyOptions{.windowCaption = true});
  return form;
}

}  // namespace menuvo::about
