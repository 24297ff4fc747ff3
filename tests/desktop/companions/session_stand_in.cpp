// Stands in for a program that the companion service starts in a session or as itself:
// records its file name, arguments, session and user in "started.log" beside itself, then
// stays until the test lets it go (or half a minute passes), so the test can look at it
// while it runs.
// With "--send <text> --record <file>" it plays an elevated start menu program asking for
// its restart instead: sends the text to "Kelvra_Win", takes a moment to end as that program
// does, and records "sender ended" in the file just before it ends.
#include <windows.h>

#include <string>

#include "common/messaging/pellum_client.h"
#include "common/protocol/names.h"
#include "common/text/text.h"
#include "common/win/files.h"
#include "common/win/handles.h"
#include "companions/common/companion_app.h"
#include "pipe_security.h"

namespace {

using namespace menuvo;

constexpr DWORD kSenderEndingMs = 700;

int SendAndEnd(const std::wstring& text, const std::wstring& record) {
  messaging::PellumLibrary pellum(win::GetEnv(L"MENUVO_DIST"));
  pellum.Send(protocol::kKelvraWin, text);
  Sleep(kSenderEndingMs);
  win::AppendToSharedFile(record, "sender ended\n");
  return 0;
}

int RecordAndStay() {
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

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
  const auto args = companions::CommandArgs();
  const auto text = companions::ArgValue(args, L"--send");
  const auto record = companions::ArgValue(args, L"--record");
  if (text && record) return SendAndEnd(*text, *record);
  return RecordAndStay();
}
