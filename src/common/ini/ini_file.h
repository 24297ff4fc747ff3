#pragma once
// The safe INI file every settings file of the system is opened with. It works through the
// Windows profile functions, so each write reaches the disk at once and the file keeps the
// encoding it has (system code page or UTF-16 with a byte-order mark). A file that a write
// creates is UTF-16 with a byte-order mark.
#include <string>

#include "common/ini/custom_ini_file.h"

namespace menuvo::ini {

class TIniFile : public TCustomIniFile {
 public:
  // Makes the file's folder exist (up to 101 attempts, then goes on regardless) and clears
  // a read-only attribute of the file. The file itself is not created.
  explicit TIniFile(std::wstring fileName);

  const std::wstring& FileName() const { return fileName_; }

  std::wstring ReadString(const std::wstring& section, const std::wstring& key,
                          const std::wstring& def) const override;
  // Ignores the outcome: a failed write is silent and changes nothing.
  void WriteString(const std::wstring& section, const std::wstring& key,
                   const std::wstring& value) override;
  std::vector<std::wstring> ReadSection(const std::wstring& section) const override;
  std::vector<std::wstring> ReadSections() const override;
  std::vector<std::wstring> ReadSectionValues(const std::wstring& section) const override;
  void EraseSection(const std::wstring& section) override;
  void DeleteKey(const std::wstring& section, const std::wstring& key) override;
  // Flushes the system's cached copy of the file.
  void UpdateFile() override;

 private:
  std::wstring fileName_;
};

}  // namespace menuvo::ini
