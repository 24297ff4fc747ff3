// Kelvra.exe: with "/hook" the hook program that keeps the hook component in the shell's
// taskbar; with "/end" a short errand in a session that asks that session's hook program to
// give the taskbar back and end (the companion service starts it there); without arguments
// the stand-in that serves the companion endpoints for the desktop tests and the run.
#include <windows.h>

#include "companions/common/companion_app.h"
#include "companions/common/companion_log.h"
#include "companions/kelvra/companion_server.h"
#include "companions/kelvra/hook_program.h"
#include "companions/kelvra/hook_program_identity.h"

namespace {

// How long a hook program that is only starting may take to show its window.
constexpr ULONGLONG kWindowWaitMs = 1500;

// Closing the hook program's window ends it with the taskbar given back; 0 when asked.
int AskHookProgramToEnd() {
  const ULONGLONG until = GetTickCount64() + kWindowWaitMs;
  HWND hookProgram = nullptr;
  while (!(hookProgram = menuvo::companions::FindHookProgramWindow()) &&
         GetTickCount64() < until) {
    Sleep(50);
  }
  const bool asked = hookProgram && PostMessageW(hookProgram, WM_CLOSE, 0, 0);
  menuvo::companions::LogEvent(L"Kelvra", asked ? L"asked the hook program to end"
                                                : L"no hook program to end");
  return asked ? 0 : 1;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
  using namespace menuvo::companions;
  const auto args = CommandArgs();
  if (HasArg(args, kHookProgramSwitch)) return RunHookProgram();
  if (HasArg(args, kHookProgramEndSwitch)) return AskHookProgramToEnd();
  return RunCompanionServer(!HasArg(args, kKelvraWinOnlySwitch));
}
