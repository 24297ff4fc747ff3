/*
 * Resolves small folder numbers to existing folders without trailing backslashes. Per-user numbers
 * 0 to 2 come from the Windows, system and temporary-folder functions; the other per-user numbers
 * and every all-users number go through a table of shell special-folder ids to SHGetFolderPathW.
 * Each result passes through Existing, which drops the trailing backslash (keeping it on a drive
 * root) and returns empty unless the folder exists. The constructor fills the two application-data
 * paths and the program folder once, and those three are not checked for existence.
 */
#include "common/shell/app_frame.h"

#include <windows.h>
#include <shlobj.h>

#include <array>
#include <utility>

#include "common/win/files.h"

namespace menuvo::shell {
namespace {

// Marks a per-user number that has no special-folder id; UserFolder returns empty for it.
constexpr int kNone = -1;

// Shell special-folder ids of the per-user numbers; 0 to 2 come from the directory functions.
constexpr std::array<int, 36> kUserCsidl = {
    kNone,                         // 0 Windows directory
    kNone,                         // 1 system directory
    kNone,                         // 2 temporary folder
    CSIDL_INTERNET_CACHE,          // 3
    CSIDL_COOKIES,                 // 4
    CSIDL_HISTORY,                 // 5
    CSIDL_RECENT,                  // 6
    CSIDL_DESKTOPDIRECTORY,        // 7
    CSIDL_PROGRAMS,                // 8
    CSIDL_FAVORITES,               // 9
    CSIDL_STARTUP,                 // 10
    CSIDL_PROFILE,                 // 11
    CSIDL_APPDATA,                 // 12
    CSIDL_LOCAL_APPDATA,           // 13
    kNone,                         // 14 not in the table
    CSIDL_PROGRAM_FILES,           // 15
    CSIDL_PROGRAM_FILES_COMMON,    // 16
    CSIDL_STARTMENU,               // 17
    CSIDL_COMMON_APPDATA,          // 18
    CSIDL_LOCAL_APPDATA,           // 19
    CSIDL_FONTS,                   // 20
    CSIDL_TEMPLATES,               // 21
    CSIDL_NETHOOD,                 // 22
    CSIDL_SENDTO,                  // 23
    CSIDL_MYMUSIC,                 // 24
    CSIDL_MYVIDEO,                 // 25
    CSIDL_PRINTHOOD,               // 26
    CSIDL_MYPICTURES,              // 27
    CSIDL_SYSTEM,                  // 28
    CSIDL_PROGRAM_FILESX86,        // 29
    CSIDL_PROGRAM_FILES_COMMON,    // 30
    CSIDL_PROGRAM_FILES_COMMONX86, // 31
    CSIDL_ADMINTOOLS,              // 32
    CSIDL_RESOURCES,               // 33
    CSIDL_CDBURN_AREA,             // 34
    CSIDL_PERSONAL,                // 35
};

// The index into this table is the all-users number passed to CommonFolder.
constexpr std::array<int, 13> kCommonCsidl = {
    CSIDL_COMMON_APPDATA,          // 0
    CSIDL_COMMON_DESKTOPDIRECTORY, // 1
    CSIDL_COMMON_PROGRAMS,         // 2
    CSIDL_COMMON_STARTMENU,        // 3
    CSIDL_COMMON_FAVORITES,        // 4
    CSIDL_COMMON_STARTMENU,        // 5
    CSIDL_COMMON_STARTUP,          // 6
    CSIDL_COMMON_TEMPLATES,        // 7
    CSIDL_COMMON_DOCUMENTS,        // 8
    CSIDL_COMMON_ADMINTOOLS,       // 9
    CSIDL_COMMON_MUSIC,            // 10
    CSIDL_COMMON_PICTURES,         // 11
    CSIDL_COMMON_VIDEO,            // 12
};

// Empty when the shell call fails; the buffer is MAX_PATH long, as SHGetFolderPathW requires.
std::wstring SpecialFolder(int csidl) {
  wchar_t buffer[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, buffer))) return {};
  return buffer;
}

std::wstring FromBuffer(UINT (*query)(LPWSTR, UINT)) {
  wchar_t buffer[MAX_PATH] = {};
  const UINT length = query(buffer, MAX_PATH);
  // The directory functions return the length copied, a needed size of MAX_PATH or more when the
  // buffer is too small, or 0 on failure; only the first case yields text.
  return length > 0 && length < MAX_PATH ? std::wstring(buffer, length) : std::wstring();
}

// Swaps GetTempPathW's argument order into the (buffer, size) shape FromBuffer calls with.
UINT TempPath(LPWSTR buffer, UINT size) { return GetTempPathW(size, buffer); }

// An existing folder without its trailing backslash, else empty.
std::wstring Existing(const std::wstring& folder) {
  if (folder.empty()) return {};
  std::wstring result = win::ExcludeTrailingBackslash(folder);
  // Without this, "C:\" would become "C:", which names the drive's current folder rather than its
  // root.
  if (result.size() == 2 && result[1] == L':') result += L'\\';  // a drive root keeps it
  return win::DirectoryExists(result) ? result : std::wstring();
}

}  // namespace

// SpecialFolder returns empty when the shell call fails, so the two application-data members can
// be empty.
TAppFrame::TAppFrame()
    : commonAppData_(SpecialFolder(CSIDL_COMMON_APPDATA)),
      userAppData_(SpecialFolder(CSIDL_APPDATA)),
      programFolder_(win::ExeFolder()) {}

std::wstring TAppFrame::UserFolder(int number) const {
  switch (number) {
    case 0: return Existing(FromBuffer(GetWindowsDirectoryW));
    case 1: return Existing(FromBuffer(GetSystemDirectoryW));
    case 2: return Existing(FromBuffer(TempPath));
    default: break;
  }
  // Bounds are checked before indexing, so negative numbers and numbers of 36 or more return
  // empty.
  if (number < 0 || number >= int(kUserCsidl.size()) || kUserCsidl[number] == kNone) return {};
  return Existing(SpecialFolder(kUserCsidl[number]));
}

std::wstring TAppFrame::CommonFolder(int number) const {
  if (number < 0 || number >= int(kCommonCsidl.size())) return {};
  return Existing(SpecialFolder(kCommonCsidl[number]));
}

}  // namespace menuvo::shell
