// Serves one endpoint through Pellum.dll in a process of its own, for the messaging tests.
//   pellum_test_peer <endpoint> <echo|hang> <ready event name>
// echo: answers "echo:" + text + "@" + the endpoint it was addressed as.
// hang: never answers (the handler blocks).
// Runs until the test terminates it.
#include <windows.h>

#include <string>

#include "common/messaging/pellum_client.h"
#include "common/win/files.h"

namespace {

void WINAPI Echo(const wchar_t* endpoint, const wchar_t* text, int, wchar_t* reply,
                 int* replyBytes) {
  const std::wstring answer = std::wstring(L"echo:") + text + L"@" + endpoint;
  answer.copy(reply, answer.size());
  reply[answer.size()] = L'\0';
  *replyBytes = int((answer.size() + 1) * 2);
}

void WINAPI Hang(const wchar_t*, const wchar_t*, int, wchar_t*, int*) { Sleep(INFINITE); }

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 4) return 2;
  menuvo::messaging::PellumLibrary pellum(menuvo::win::GetEnv(L"MENUVO_DIST"));
  const std::wstring mode = argv[2];
  if (!pellum.Serve(argv[1], mode == L"hang" ? Hang : Echo)) return 3;
  HANDLE ready = OpenEventW(EVENT_MODIFY_STATE, FALSE, argv[3]);
  if (ready) SetEvent(ready);
  Sleep(INFINITE);
  return 0;
}
