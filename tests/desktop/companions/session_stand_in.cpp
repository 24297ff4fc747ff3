// Stands in for a program that the companion service starts in a session or as itself:
// records its file name, arguments, session and user in "started.log" beside itself, then
// stays until the test lets it go (or half a minute passes), so the test can look at it
// while it runs.
#include <windows.h>

#include <string>

#include "common/text/text.h"
#include "common/win/files.h"
#include "common/win/handles.h"
#include "companions/common/companion_app.h"
#include "pipe_security.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
  using namespace menuvo;
  DWORD session = 0;
  ProcessIdToSessionId(GetCurrentProcessId(), &session);
  const std::wstring line = win::ExtractFileName(win::ExePath()) + L" " +
                            companions::JoinArgs(companions::CommandArgs()) + L" session=" +
                            std::to_wstring(session) + L" user=" + pellum::CurrentUserSid();
  win::UniqueHandle letGo(CreateEventW(nullptr, TRUE, FALSE, L"MenuvoServiceTest.LetGo"));
  win::AppendToSharedFile(win::ExeFolder() + L"started.log", text::WideToUtf8(line) + "\n");
  if (letGo) WaitForSingleObject(letGo.Get(), 30000);
  return 0;
}
