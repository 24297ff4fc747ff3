#pragma once
// A fresh folder of this test run under the temporary folder, with a trailing backslash.
#include <windows.h>

#include <string>

#include "common/win/files.h"
#include "tests/common/temp/temp_folder.h"

namespace menuvo::startmenu::test {

inline std::wstring ScratchFolder(const std::wstring& stem) {
  return menuvo::testing::FreshTempFolder(stem);
}

}  // namespace menuvo::startmenu::test
