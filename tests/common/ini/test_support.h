#pragma once
// A private profile folder per test: USERPROFILE points at it, so every settings read and
// write of the code under test lands there.
#include <windows.h>

#include <string>
#include <string_view>

#include "common/ini/data_folder.h"
#include "common/win/files.h"
#include "tests/common/temp/temp_folder.h"

namespace menuvo::testing {

inline std::wstring FreshFolder(std::wstring_view label) {
  return FreshTempFolder(L"menuvo_" + std::wstring(label));
}

inline bool WriteBytes(const std::wstring& path, std::string_view bytes) {
  win::ForceDirectories(win::ExtractFileDir(path));
  SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok = WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr) &&
                  written == bytes.size();
  CloseHandle(file);
  return ok;
}

inline std::string ReadBytes(const std::wstring& path) {
  return win::ReadFileBytes(path).value_or(std::string("<missing>"));
}

// UTF-16LE bytes with a byte-order mark.
inline std::string Utf16File(std::wstring_view text) {
  std::string bytes = "\xFF\xFE";
  for (wchar_t c : text) {
    bytes += char(c & 0xFF);
    bytes += char((c >> 8) & 0xFF);
  }
  return bytes;
}

// Points USERPROFILE at a fresh folder for the life of the object.
class ProfileScope {
 public:
  ProfileScope() : profile_(FreshFolder(L"profile")) {
    SetEnvironmentVariableW(L"USERPROFILE", profile_.c_str());
  }
  ~ProfileScope() { SetEnvironmentVariableW(L"USERPROFILE", nullptr); }
  ProfileScope(const ProfileScope&) = delete;
  ProfileScope& operator=(const ProfileScope&) = delete;

  const std::wstring& Profile() const { return profile_; }
  std::wstring MainIni() const { return ini::MainIniPath(); }
  bool WriteMainIni(std::string_view bytes) const { return WriteBytes(MainIni(), bytes); }

 private:
  std::wstring profile_;
};

}  // namespace menuvo::testing
