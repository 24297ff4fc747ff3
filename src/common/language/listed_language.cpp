/*
 * Builds the list of language files in a folder at construction, and then allows loading only from
 * that list. LanguageFileNames finds the folder's ".lng" files, strips the extension and sorts the
 * names without regard to case. ListFolder loads each file through LoadFile to record its display
 * name, in a list parallel to the names. Available then requires a listed name as well as the base
 * class check.
 */
#include "common/language/listed_language.h"

#include <algorithm>

#include "common/text/text.h"
#include "common/win/files.h"
#include "common/win/handles.h"

namespace menuvo::language {

namespace {

constexpr std::wstring_view kExtension = L".lng";

std::vector<std::wstring> LanguageFileNames(const std::wstring& folder) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found{};
  const std::wstring pattern = win::IncludeTrailingBackslash(folder) + L"*.lng";
  win::UniqueFind search(FindFirstFileW(pattern.c_str(), &found));
  // A missing folder, or a folder with no match, gives an empty list.
  if (!search) return names;
  do {
    const std::wstring file = found.cFileName;
    // The pattern also matches longer extensions through short names; keep real ".lng" files.
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
        !text::EndsWithNoCase(file, kExtension) || file.size() == kExtension.size())
      continue;
    names.push_back(file.substr(0, file.size() - kExtension.size()));
  } while (FindNextFileW(search.Get(), &found));
  std::sort(names.begin(), names.end(), [](const std::wstring& a, const std::wstring& b) {
    return text::CompareNoCase(a, b) < 0;
  });
  return names;
}

}  // namespace

TListedLanguage::TListedLanguage(std::wstring prefix) : TLanguage(std::move(prefix)) {
  ListFolder();
}

TListedLanguage::TListedLanguage(std::wstring prefix, std::wstring folder)
    : TLanguage(std::move(prefix), std::move(folder)) {
  ListFolder();
}

void TListedLanguage::ListFolder() {
  for (const std::wstring& name : LanguageFileNames(Folder())) {
    LoadFile(name);
    names_.push_back(name);
    displayNames_.push_back(DisplayName());
  }
}

bool TListedLanguage::Available(const std::wstring& name) const {
  // Matching ignores case; for example "english" finds the listed "English".
  const bool listed = std::any_of(names_.begin(), names_.end(), [&](const std::wstring& known) {
    return text::EqualsNoCase(known, name);
  });
  return listed && TLanguage::Available(name);
}

}  // namespace menuvo::language
