#pragma once
// Building the About window as the program shows it: the start menu program's version from
// the file beside it, the texts of the language named in Main.ini.
#include <memory>
#include <string>

#include "about/about_form.h"
#include "common/language/listed_language.h"

namespace menuvo::about {

inline constexpr wchar_t kStartMenuExe[] = L"Menuvo.exe";
inline constexpr wchar_t kLanguagePrefix[] = L"Menuvo";

// The "FileVersion" of Menuvo.exe in the folder; "Unknown" when it is missing or has none.
std::wstring StartMenuVersion(const std::wstring& exeFolder);

// The window for a program in exeFolder, translated into the language of Main.ini (English
// when that cannot be read or has no file).
std::unique_ptr<AboutForm> CreateAboutWindow(const std::wstring& exeFolder, language::TListedLanguage& language);

}  // namespace menuvo::about
