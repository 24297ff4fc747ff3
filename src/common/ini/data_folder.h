#pragma once
// The per-user data folder that holds Main.ini, UserPinData.dat and UserData.ini.
#include <string>
#include <string_view>

namespace menuvo::ini {

inline constexpr std::wstring_view kDataSubFolder = L"AppData\\LocalLow\\Zorvik\\Menuvo\\";

// USERPROFILE (trimmed) + "AppData\LocalLow\Zorvik\Menuvo\", always with a trailing
// backslash; the bare relative path when USERPROFILE is empty. No known-folder lookup.
std::wstring DataFolder();
// The same rule for a given profile folder; DataFolder() applies it to USERPROFILE.
std::wstring DataFolderFor(std::wstring_view profileFolder);
// DataFolder() + "Main.ini".
std::wstring MainIniPath();

}  // namespace menuvo::ini
