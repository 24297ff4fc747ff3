/*
 * Builds the per-user data folder path from a profile folder and derives Main.ini's path from it.
 */
#include "common/ini/data_folder.h"

#include "common/text/text.h"
#include "common/win/files.h"

namespace menuvo::ini {

std::wstring DataFolderFor(std::wstring_view profileFolder) {
  std::wstring folder = text::Trim(profileFolder);
  // "C:\Users\a" and "C:\Users\a\" give the same result.
  if (!folder.empty() && folder.back() != L'\\') folder += L'\\';
  return folder + std::wstring(kDataSubFolder);
}

std::wstring DataFolder() { return DataFolderFor(win::GetEnv(L"USERPROFILE")); }

std::wstring MainIniPath() { return DataFolder() + L"Main.ini"; }

}  // namespace menuvo::ini
