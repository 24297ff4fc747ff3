// Probik.exe: "/loaddll" makes sure the hook program runs in this session; "/Restart" ends
// it (it gives the taskbar back) and starts it again. It never restarts the shell.
// Beside the taskbar stand-in (a "TaskbarDouble" bar not in its plain mode, which answers
// for the hook component itself) it keeps its stand-in ways: "/loaddll" is only recorded,
// "/Restart" brings the stand-in bar back with the arguments it was started with.
// "/Exit" ends the start menu program and the hook program of this session (session_exit.h).
#include <windows.h>

#include <string>

#include "common/protocol/names.h"
#include "common/text/text.h"
#include "common/win/handles.h"
#include "companions/common/companion_app.h"
#include "companions/common/companion_log.h"
#include "companions/kelvra/hook_program_identity.h"
#include "companions/probik/session_exit.h"

namespace menuvo::companions {
namespace {

constexpr wchar_t kProgram[] = L"Probik";
constexpr wchar_t kTaskbarCaptionStem[] = L"TaskbarDouble";
constexpr wchar_t kPlainSwitch[] = L"--plain";
constexpr DWORD kEndWaitMs = 5000;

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

std::wstring CaptionOf(HWND window) {
  wchar_t caption[512] = {};
  GetWindowTextW(window, caption, 512);
  return caption;
}

void RestartTaskbarDouble(HWND bar) {
  const std::wstring caption = CaptionOf(bar);
  const std::wstring args =
      text::Trim(std::wstring_view(caption).substr(wcslen(kTaskbarCaptionStem)));
  CloseAndWait(bar, kEndWaitMs);
  const bool started = StartBesideMe(L"TaskbarDouble.exe", args);
  LogEvent(kProgram, started ? L"taskbar restarted " + args : L"taskbar not started");
}

void StartHookProgram() {
  const bool started = StartBesideMe(protocol::kHookProgramExe, kHookProgramSwitch);
  LogEvent(kProgram, started ? L"hook program started" : L"hook program not started");
}

void EnsureHookProgram() {
  if (FindHookProgramWindow()) {
    LogEvent(kProgram, L"hook program running");
    return;
  }
  StartHookProgram();
}

void RestartHookProgram() {
  if (HWND running = FindHookProgramWindow()) {
    if (!CloseAndWait(running, kEndWaitMs)) LogEvent(kProgram, L"hook program did not end");
  }
  StartHookProgram();
}

}  // namespace
}  // namespace menuvo::companions

int WINAPI wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
  using namespace menuvo;
  using namespace menuvo::companions;
  const auto args = CommandArgs();
  LogEvent(kProgram, JoinArgs(args));
  if (HasArg(args, kArgExit)) return EndSessionPrograms() ? 0 : 1;
  HWND standIn = FindTaskbarDouble();
  if (standIn && CaptionOf(standIn).find(kPlainSwitch) != std::wstring::npos) standIn = nullptr;
  if (HasArg(args, protocol::kArgRestart)) {
    if (standIn) RestartTaskbarDouble(standIn);
    else RestartHookProgram();
  } else if (HasArg(args, protocol::kArgLoadDll) && !standIn) {
    EnsureHookProgram();
  }
  return 0;
}
