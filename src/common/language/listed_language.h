#pragma once
// The translator of the search-index and About programs: it knows every language file of its
// folder by name and display name, and loads only languages of that list.
#include <string>
#include <vector>

#include "common/language/language.h"

namespace menuvo::language {

class TListedLanguage : public TLanguage {
 public:
  // Lists every "*.lng" of the folder (sorted by name), loading each in turn to learn its
  // display name; the last one listed stays loaded.
  explicit TListedLanguage(std::wstring prefix);
  TListedLanguage(std::wstring prefix, std::wstring folder);

  // Parallel lists: file names without ".lng", and their display names.
  const std::vector<std::wstring>& Names() const { return names_; }
  const std::vector<std::wstring>& DisplayNames() const { return displayNames_; }

 protected:
  // Only listed languages whose file is still there can be loaded.
  bool Available(const std::wstring& name) const override;

 private:
  void ListFolder();

  std::vector<std::wstring> names_;
  std::vector<std::wstring> displayNames_;
};

}  // namespace menuvo::language
