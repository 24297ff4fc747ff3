#include "test_support.h"

#include <gtest/gtest.h>

#include "common/win/files.h"
#include "common/win/handles.h"
#include "tests/common/temp/temp_folder.h"

namespace menuvo::testing {

std::wstring NewScratchFolder(std::wstring_view label) {
  return FreshTempFolder(L"menuvo_" + std::wstring(label));
}

void WriteBytes(const std::wstring& path, std::string_view bytes) {
  win::ForceDirectories(win::ExtractFileDir(path));
  win::UniqueFile file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_TRUE(file.Valid()) << "cannot write " << win::ExtractFileName(path).size();
  DWORD written = 0;
  ASSERT_TRUE(WriteFile(file.Get(), bytes.data(), DWORD(bytes.size()), &written, nullptr));
  ASSERT_EQ(written, bytes.size());
}

std::string ReadBytes(const std::wstring& path) {
  return win::ReadFileBytes(path).value_or(std::string());
}

bool WaitForFile(const std::wstring& path, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < timeoutMs) {
    if (!ReadBytes(path).empty()) return true;
    Sleep(50);
  }
  return false;
}

std::wstring ChildExePath() { return win::ExeFolder() + L"shell_test_child.exe"; }

void SetCreationTime(const std::wstring& path, int64_t utcTicks) {
  win::UniqueFile file(CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                   FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  ASSERT_TRUE(file.Valid());
  FILETIME time{DWORD(uint64_t(utcTicks)), DWORD(uint64_t(utcTicks) >> 32)};
  ASSERT_TRUE(SetFileTime(file.Get(), &time, nullptr, nullptr));
}

int64_t NowUtcTicks() {
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  return int64_t((uint64_t(now.dwHighDateTime) << 32) | now.dwLowDateTime);
}

}  // namespace menuvo::testing
