#pragma once
// An INI file held in memory and parsed from a byte stream; the language files are read with
// it. It has no file name and never writes one.
#include <istream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/ini/custom_ini_file.h"
#include "common/ini/ini_section.h"

namespace menuvo::ini {

class TExtIniFile : public TCustomIniFile {
 public:
  // Forgets everything, then parses the bytes: a byte-order mark selects UTF-8 or UTF-16,
  // else the system code page. Lines before the first section header are ignored, ';' starts
  // a comment line, keys and values are trimmed, lines without '=' are kept as they are, and
  // a repeated section is stored but cannot be reached by name (the first one wins).
  void LoadFromBytes(std::string_view bytes);
  void LoadFromStream(std::istream& stream);
  void LoadFromText(std::wstring_view text);
  void Clear();

  std::wstring ReadString(const std::wstring& section, const std::wstring& key,
                          const std::wstring& def) const override;
  void WriteString(const std::wstring& section, const std::wstring& key,
                   const std::wstring& value) override;
  std::vector<std::wstring> ReadSection(const std::wstring& section) const override;
  std::vector<std::wstring> ReadSections() const override;
  std::vector<std::wstring> ReadSectionValues(const std::wstring& section) const override;
  void EraseSection(const std::wstring& section) override;
  void DeleteKey(const std::wstring& section, const std::wstring& key) override;
  void UpdateFile() override {}

  // The first section of that name, or nullptr.
  const IniSection* Section(std::wstring_view name) const;

 private:
  IniSection* FindSection(std::wstring_view name);
  IniSection& AddSection(const std::wstring& name);
  void Reindex();

  std::vector<IniSection> sections_;
  std::unordered_map<std::wstring, size_t> byName_;  // upper-cased name -> first section
};

}  // namespace menuvo::ini
