// Stands in for a program that a companion starts: records its own file name and arguments
// in the companion log, then ends.
#include <windows.h>

#include "common/win/files.h"
#include "companions/common/companion_app.h"
#include "companions/common/companion_log.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
  using namespace menuvo;
  companions::LogEvent(win::ExtractFileName(win::ExePath()),
                       companions::JoinArgs(companions::CommandArgs()));
  return 0;
}
