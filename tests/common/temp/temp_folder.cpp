#include "tests/common/temp/temp_folder.h"

#include <windows.h>

#include <atomic>
#include <stdexcept>

#include "common/text/text.h"
#include "common/win/files.h"

namespace menuvo::testing {

namespace {

std::wstring TempRoot() {
  wchar_t temp[MAX_PATH] = {};
  const DWORD length = GetTempPathW(MAX_PATH, temp);
  if (length == 0 || length >= MAX_PATH) throw std::runtime_error("no temporary folder");
  win::ForceDirectories(temp);
  return temp;
}

}  // namespace

std::wstring FreshTempFolder(std::wstring_view stem) {
  static std::atomic<int> counter{0};
  const std::wstring prefix =
      TempRoot() + std::wstring(stem) + L"_" + std::to_wstring(GetCurrentProcessId()) + L"_";
  for (;;) {
    // Making the folder is the test for the name: no other process can take it in between.
    const std::wstring folder = prefix + std::to_wstring(++counter);
    if (CreateDirectoryW(folder.c_str(), nullptr)) return folder + L"\\";
    if (GetLastError() != ERROR_ALREADY_EXISTS)
      throw std::runtime_error("cannot make a temporary folder: " + text::WideToUtf8(folder));
  }
}

std::wstring FreshTempFilePath(std::wstring_view stem, std::wstring_view fileName) {
  return FreshTempFolder(stem) + std::wstring(fileName);
}

}  // namespace menuvo::testing
