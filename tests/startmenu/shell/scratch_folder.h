#pragma once
// A fresh folder of this test run under the temporary folder, with a trailing backslash.
#include <windows.h>

#include <string>

#include "common/win/files.h"

namespace menuvo::startmenu::test {

inline std::wstring ScratchFolder(const std::wstring& stem) {
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  const std::wstring folder = win::IncludeTrailingBackslash(temp) + stem + L"_" +
                              std::to_wstring(GetCurrentProcessId()) + L"_" +
                              std::to_wstring(GetTickCount64()) + L"\\";
  win::ForceDirectories(folder);
  return folder;
}

}  // namespace menuvo::startmenu::test
