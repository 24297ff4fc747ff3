// Libravo.exe stand-in: opens the user's library named by its argument ("Doc", "Pic",
// "Mic"), or the plain folder where the system has no libraries, and records what it opened.
// Any other argument is refused and opens nothing.
#include <windows.h>
#include <knownfolders.h>
#include <shellapi.h>
#include <shlobj.h>

#include <optional>
#include <string>

#include "common/protocol/names.h"
#include "companions/common/companion_app.h"
#include "companions/common/companion_log.h"

namespace {

constexpr wchar_t kProgram[] = L"Libravo";

struct Place {
  const KNOWNFOLDERID* library;
  const KNOWNFOLDERID* folder;
};

std::optional<Place> PlaceFor(const std::wstring& arg) {
  using namespace menuvo::protocol;
  if (arg == kArgLibraryDocuments) return Place{&FOLDERID_DocumentsLibrary, &FOLDERID_Documents};
  if (arg == kArgLibraryPictures) return Place{&FOLDERID_PicturesLibrary, &FOLDERID_Pictures};
  if (arg == kArgLibraryMusic) return Place{&FOLDERID_MusicLibrary, &FOLDERID_Music};
  return std::nullopt;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
  using namespace menuvo::companions;
  const auto args = CommandArgs();
  const auto place = args.size() == 1 ? PlaceFor(args[0]) : std::nullopt;
  if (!place) {
    LogEvent(kProgram, L"refused " + JoinArgs(args));
    return 2;
  }
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  std::wstring kind = L"library";
  std::wstring target = KnownFolderPath(*place->library);
  if (target.empty()) {
    kind = L"folder";
    target = KnownFolderPath(*place->folder);
  }
  if (target.empty()) {
    LogEvent(kProgram, args[0] + L" no folder");
    return 1;
  }
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_WAITFORINPUTIDLE;
  info.lpVerb = L"open";
  info.lpFile = target.c_str();
  info.nShow = SW_SHOWNORMAL;
  const bool opened = ShellExecuteExW(&info);
  LogEvent(kProgram, args[0] + L" " + kind + L" " + target + (opened ? L" opened" : L" not opened"));
  return opened ? 0 : 1;
}
