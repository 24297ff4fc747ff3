// Libravo.exe stand-in: opens the library folder named by its argument ("Doc", "Pic",
// "Mic") and records the request.
#include <windows.h>
#include <knownfolders.h>
#include <shellapi.h>
#include <shlobj.h>

#include <string>

#include "common/protocol/names.h"
#include "companions/common/companion_app.h"
#include "companions/common/companion_log.h"

namespace {

constexpr wchar_t kProgram[] = L"Libravo";

const KNOWNFOLDERID* FolderFor(const std::wstring& arg) {
  using namespace menuvo::protocol;
  if (arg == kArgLibraryDocuments) return &FOLDERID_Documents;
  if (arg == kArgLibraryPictures) return &FOLDERID_Pictures;
  if (arg == kArgLibraryMusic) return &FOLDERID_Music;
  return nullptr;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
  using namespace menuvo::companions;
  const auto args = CommandArgs();
  const KNOWNFOLDERID* id = args.empty() ? nullptr : FolderFor(args[0]);
  if (!id) {
    LogEvent(kProgram, L"refused " + JoinArgs(args));
    return 2;
  }
  wchar_t* path = nullptr;
  if (FAILED(SHGetKnownFolderPath(*id, 0, nullptr, &path))) {
    LogEvent(kProgram, args[0] + L" no folder");
    return 1;
  }
  const std::wstring folder = path;
  CoTaskMemFree(path);
  LogEvent(kProgram, args[0] + L" " + folder);
  ShellExecuteW(nullptr, L"open", folder.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  return 0;
}
