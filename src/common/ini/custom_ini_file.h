#pragma once
// The operations every INI file of the system offers, whatever stores it. Integer and boolean
// values are conversions on top of the string operations, shared by both kinds of file.
#include <string>
#include <vector>

namespace menuvo::ini {

class TCustomIniFile {
 public:
  virtual ~TCustomIniFile() = default;

  // The value of key in section, or def when either is missing.
  virtual std::wstring ReadString(const std::wstring& section, const std::wstring& key,
                                  const std::wstring& def) const = 0;
  // Writes never raise; a failed write leaves what was stored before.
  virtual void WriteString(const std::wstring& section, const std::wstring& key,
                           const std::wstring& value) = 0;
  // Key names of a section, in file order.
  virtual std::vector<std::wstring> ReadSection(const std::wstring& section) const = 0;
  // Section names, in file order.
  virtual std::vector<std::wstring> ReadSections() const = 0;
  // The section's lines as "key=value" (empty when the section is missing).
  virtual std::vector<std::wstring> ReadSectionValues(const std::wstring& section) const = 0;
  virtual void EraseSection(const std::wstring& section) = 0;
  virtual void DeleteKey(const std::wstring& section, const std::wstring& key) = 0;
  virtual void UpdateFile() = 0;
  virtual bool ValueExists(const std::wstring& section, const std::wstring& key) const;
  bool SectionExists(const std::wstring& section) const;

  // Decimal, or hexadecimal after "0x" or "$"; anything else, or a missing key, yields def.
  int ReadInteger(const std::wstring& section, const std::wstring& key, int def) const;
  // Any integer other than 0 is true; a missing or non-numeric value yields def.
  bool ReadBool(const std::wstring& section, const std::wstring& key, bool def) const;
  void WriteInteger(const std::wstring& section, const std::wstring& key, int value);
  void WriteBool(const std::wstring& section, const std::wstring& key, bool value);
};

}  // namespace menuvo::ini
