// Kelvra.exe stand-in: serves "Kelvra_Win" and "KelvraWinEnable_Name". It starts the
// search-index program on "Search", starts the start menu program again on
// "RestartMenuvo,N", and records every request. Runs until closed.
#include <windows.h>

#include <string>

#include "common/messaging/pellum_client.h"
#include "common/protocol/hook_handlers.h"
#include "common/protocol/names.h"
#include "common/protocol/texts.h"
#include "companions/common/companion_app.h"
#include "companions/common/companion_log.h"

namespace menuvo::companions {
namespace {

constexpr wchar_t kProgram[] = L"Kelvra";

// What the request makes this stand-in do; false when the text is not a request it knows.
bool Act(const protocol::CompanionRequest& request) {
  using protocol::CompanionCommand;
  switch (request.command) {
    case CompanionCommand::Search: {
      const bool started = StartBesideMe(protocol::kIndexerExe, protocol::kArgIndexService);
      LogEvent(kProgram, started ? L"started Trawlix.exe /service" : L"Trawlix.exe not started");
      return true;
    }
    case CompanionCommand::RestartMenuvo: {
      const bool started = StartBesideMe(protocol::kMenuvoExe, L"");
      LogEvent(kProgram, started ? L"started Menuvo.exe" : L"Menuvo.exe not started");
      return true;
    }
    default:
      return true;  // start and stop of the hook program: recorded only
  }
}

void WINAPI OnRequest(const wchar_t* endpoint, const wchar_t* text, int, wchar_t* reply,
                      int* replyBytes) {
  try {
    const std::wstring message = text ? text : L"";
    LogEvent(kProgram, std::wstring(endpoint ? endpoint : L"") + L" " + message);
    const auto request = protocol::ParseCompanionRequest(message);
    if (!request) {
      LogEvent(kProgram, L"refused " + message);
      return;
    }
    if (Act(*request)) protocol::WriteHandlerReply(reply, replyBytes, L"OK");
  } catch (...) {
  }
}

}  // namespace
}  // namespace menuvo::companions

int WINAPI wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
  using namespace menuvo;
  messaging::PellumLibrary pellum;
  const bool served = pellum.Serve(protocol::kKelvraWin, companions::OnRequest) &&
                      pellum.Serve(protocol::kKelvraWinEnableName, companions::OnRequest);
  companions::LogEvent(companions::kProgram, served ? L"serving" : L"cannot serve");
  if (!served) return 1;
  return companions::RunMessageLoop();
}
