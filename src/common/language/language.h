#pragma once
// The translator: loads one language file and answers look-ups of its texts, each with a
// built-in default, so a missing or partial file never blanks the interface.
// <windows.h> comes first on purpose: it renames GetMessage, and every user of this header
// must see the same name.
#include <windows.h>

#include <string>

#include "common/ini/ext_ini_file.h"
#include "common/ini/ini_section.h"
#include "common/language/messages.h"

namespace menuvo::language {

inline constexpr wchar_t kFallbackLanguage[] = L"English";

class TLanguage {
 public:
  // The language folder is "Language" beside the program.
  explicit TLanguage(std::wstring prefix);
  TLanguage(std::wstring prefix, std::wstring folder);
  static TLanguage CreateIn(std::wstring prefix, std::wstring folder);
  virtual ~TLanguage() = default;
  TLanguage(TLanguage&&) = default;
  TLanguage& operator=(TLanguage&&) = default;

  // Loads folder\name.lng; a language without a file falls back to English, and without
  // English.lng everything loaded before stays.
  void LoadLanguage(const std::wstring& name);

  // The text of key in the message section (prefix + "_M"), or def.
  std::wstring GetMessage(const std::wstring& key, const std::wstring& def) const;
  std::wstring GetMessage(const MessageText& message) const;
  // Any text of the loaded file, or def.
  std::wstring ReadText(const std::wstring& section, const std::wstring& key,
                        const std::wstring& def) const;

  const std::wstring& Prefix() const { return prefix_; }
  const std::wstring& Folder() const { return folder_; }
  const std::wstring& CurrentName() const { return currentName_; }
  const std::wstring& DisplayName() const { return displayName_; }

 protected:
  std::wstring FilePath(const std::wstring& name) const;
  // Whether name can be loaded: a plain file name (no folder parts) whose file exists.
  virtual bool Available(const std::wstring& name) const;
  // Replaces every text with those of the named file (which is taken to exist).
  void LoadFile(const std::wstring& name);

 private:
  std::wstring prefix_;
  std::wstring folder_;
  std::wstring currentName_;
  std::wstring displayName_;
  ini::TExtIniFile texts_;
  ini::IniSection messages_;
};

}  // namespace menuvo::language
