// Kelvra.exe: with "/hook" the hook program that keeps the hook component in the shell's
// taskbar; without arguments the stand-in that serves the companion endpoints for the
// desktop tests and the run.
#include <windows.h>

#include "companions/common/companion_app.h"
#include "companions/kelvra/companion_server.h"
#include "companions/kelvra/hook_program.h"
#include "companions/kelvra/hook_program_identity.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
  using namespace menuvo::companions;
  if (HasArg(CommandArgs(), kHookProgramSwitch)) return RunHookProgram();
  return RunCompanionServer(!HasArg(CommandArgs(), kKelvraWinOnlySwitch));
}
