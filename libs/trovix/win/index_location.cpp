/*
 * Finds the index file's location, the roots to index and the folder that holds user profiles.
 * Each public function first asks menuvo::win::TestSeam for its variable and, when that gives an
 * empty string, falls back to the system: the folder of the module containing this code, the fixed
 * drives, the registry's profile list. ThisModule and ExpandEnvironment are local helpers for
 * these fallbacks, and SplitRoots turns a seam value into a list of roots.
 */
#include "index_location.h"

#include <windows.h>

#include "common/text/text.h"
#include "common/win/files.h"
#include "common/win/registry.h"
#include "common/win/token.h"

namespace trovix::win {
namespace {

// FROM_ADDRESS with this function's own address yields the module that contains this code rather
// than the executable; UNCHANGED_REFCOUNT means the handle needs no FreeLibrary. If the call
// fails, module stays nullptr, and GetModuleFileNameW then names the executable.
HMODULE ThisModule() {
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                         GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&ThisModule), &module);
  return module;
}

// Uses the two-call pattern: the first call returns the size including the terminator. If either
// call fails, or the second needs more than was allocated, the input comes back unexpanded.
std::wstring ExpandEnvironment(const std::wstring& text) {
  const DWORD needed = ExpandEnvironmentStringsW(text.c_str(), nullptr, 0);
  if (!needed) return text;
  std::wstring out(needed, L'\0');
  const DWORD got = ExpandEnvironmentStringsW(text.c_str(), out.data(), needed);
  if (!got || got > needed) return text;
  // The count includes the terminating null, so one character is dropped; for example, a result of
  // "C:\Users" gives got 9 and leaves 8 characters.
  out.resize(got - 1);
  return out;
}

}  // namespace

std::wstring IndexFilePath() {
  const std::wstring configured = menuvo::win::TestSeam(L"MENUVO_INDEX_FILE");
  if (!configured.empty()) return configured;
  // The buffer holds 520 characters; a return equal to its size means the path was truncated, and
  // the function then returns an empty path rather than a wrong one.
  wchar_t path[MAX_PATH * 2] = {};
  const DWORD length = GetModuleFileNameW(ThisModule(), path, DWORD(std::size(path)));
  if (!length || length >= std::size(path)) return {};
  return menuvo::win::IncludeTrailingBackslash(menuvo::win::ExtractFileDir(path)) +
         L"VolumeIndex.dat";
}

std::vector<std::wstring> SplitRoots(const std::wstring& list) {
  std::vector<std::wstring> roots;
  size_t start = 0;
  // Using <= lets the piece after the last ';' be handled. For "a; b;": "a" comes from 0..1, "b"
  // from 2..4 after trimming, and the empty piece at 5 is dropped, so the result is {"a", "b"}. An
  // empty list gives {}.
  while (start <= list.size()) {
    size_t end = list.find(L';', start);
    if (end == std::wstring::npos) end = list.size();
    std::wstring root = menuvo::text::Trim(std::wstring_view(list).substr(start, end - start));
    if (!root.empty()) roots.push_back(root);
    start = end + 1;
  }
  return roots;
}

std::vector<std::wstring> IndexRoots() {
  const std::wstring configured = menuvo::win::TestSeam(L"MENUVO_INDEX_ROOTS");
  if (!configured.empty()) return SplitRoots(configured);
  std::vector<std::wstring> roots;
  const DWORD drives = GetLogicalDrives();
  for (int i = 0; i < 26; ++i) {
    // Bit i of the mask stands for drive letter 'A' + i, so a mask of 0b1100 checks C: and D:.
    // Only DRIVE_FIXED volumes are kept; removable, network and optical drives are skipped.
    if (!(drives & (1u << i))) continue;
    const std::wstring root = std::wstring(1, wchar_t(L'A' + i)) + L":\\";
    if (GetDriveTypeW(root.c_str()) == DRIVE_FIXED) roots.push_back(root);
  }
  return roots;
}

std::wstring ProfilesFolder() {
  const std::wstring configured = menuvo::win::TestSeam(L"MENUVO_INDEX_PROFILES");
  if (!configured.empty()) return menuvo::win::ExcludeTrailingBackslash(configured);
  const auto key = menuvo::win::RegKey::Open(
      HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList");
  if (key.Valid())
    if (auto value = key.ReadString(L"ProfilesDirectory"); value && !value->empty())
      return menuvo::win::ExcludeTrailingBackslash(ExpandEnvironment(*value));
  // This is the last resort: the parent of the user's profile folder, read through the same seam
  // function. If it is empty too, the function returns an empty string.
  const std::wstring profile = menuvo::win::TestSeam(L"USERPROFILE");
  return profile.empty() ? std::wstring() : menuvo::win::ExtractFileDir(profile);
}

}  // namespace trovix::win
