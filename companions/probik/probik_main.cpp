// Probik.exe stand-in: "/loaddll" is recorded; "/Restart" brings the taskbar double back
// with the arguments it was started with (they are its caption).
#include <windows.h>

#include <string>

#include "common/protocol/names.h"
#include "common/text/text.h"
#include "common/win/handles.h"
#include "companions/common/companion_app.h"
#include "companions/common/companion_log.h"

namespace menuvo::companions {
namespace {

constexpr wchar_t kProgram[] = L"Probik";
constexpr wchar_t kTaskbarCaptionStem[] = L"TaskbarDouble";

HWND FindTaskbarDouble() {
  HWND found = nullptr;
  EnumWindows(
      [](HWND w, LPARAM lp) -> BOOL {
        wchar_t cls[64] = {}, caption[512] = {};
        GetClassNameW(w, cls, 64);
        GetWindowTextW(w, caption, 512);
        if (std::wstring(cls) == protocol::kTaskbarClass &&
            text::StartsWithNoCase(caption, kTaskbarCaptionStem)) {
          *reinterpret_cast<HWND*>(lp) = w;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

void RestartTaskbar() {
  std::wstring args;
  if (HWND bar = FindTaskbarDouble()) {
    wchar_t caption[512] = {};
    GetWindowTextW(bar, caption, 512);
    args = text::Trim(std::wstring_view(caption).substr(wcslen(kTaskbarCaptionStem)));
    DWORD pid = 0;
    GetWindowThreadProcessId(bar, &pid);
    win::UniqueHandle process(OpenProcess(SYNCHRONIZE, FALSE, pid));
    PostMessageW(bar, WM_CLOSE, 0, 0);
    if (process) WaitForSingleObject(process.Get(), 5000);
  }
  const bool started = StartBesideMe(L"TaskbarDouble.exe", args);
  LogEvent(kProgram, started ? L"taskbar restarted " + args : L"taskbar not started");
}

}  // namespace
}  // namespace menuvo::companions

int WINAPI wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
  using namespace menuvo;
  using namespace menuvo::companions;
  const auto args = CommandArgs();
  LogEvent(kProgram, JoinArgs(args));
  if (HasArg(args, protocol::kArgRestart)) RestartTaskbar();
  return 0;
}
