/*
 * Implements the typed members of TCustomIniFile on top of its abstract string operations:
 * integers and booleans travel through ReadString and WriteString as decimal text, and both
 * existence checks go through ReadSection, so each concrete file gets them unchanged.
 */
#include "common/ini/custom_ini_file.h"

#include "common/text/text.h"

namespace menuvo::ini {

bool TCustomIniFile::ValueExists(const std::wstring& section, const std::wstring& key) const {
  for (const std::wstring& name : ReadSection(section)) {
    // Compares against every key name of the section without regard to case, so each call costs a
    // full ReadSection.
    if (text::EqualsNoCase(name, key)) return true;
  }
  return false;
}

bool TCustomIniFile::SectionExists(const std::wstring& section) const {
  // A section that is present but yields no key names from ReadSection reports false.
  return !ReadSection(section).empty();
}

int TCustomIniFile::ReadInteger(const std::wstring& section, const std::wstring& key,
                                int def) const {
  return text::ParseInt(ReadString(section, key, std::wstring())).value_or(def);
}

bool TCustomIniFile::ReadBool(const std::wstring& section, const std::wstring& key,
                              bool def) const {
  // Passing def as 1 or 0 makes a missing or unparsable value return def; any other integer, such
  // as 2 or -3, reads as true.
  return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void TCustomIniFile::WriteInteger(const std::wstring& section, const std::wstring& key,
                                  int value) {
  WriteString(section, key, text::IntToText(value));
}

void TCustomIniFile::WriteBool(const std::wstring& section, const std::wstring& key, bool value) {
  // Writes "1" or "0", which ReadBool reads back through ReadInteger.
  WriteString(section, key, value ? L"1" : L"0");
}

}  // namespace menuvo::ini
