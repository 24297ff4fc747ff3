#include "companions/service/companion_service.h"

#include <atomic>
#include <string>
#include <vector>

#include "common/protocol/names.h"
#include "common/win/files.h"
#include "companions/kelvra/hook_program_identity.h"
#include "companions/service/after_sender_ends.h"
#include "companions/service/indexer_account.h"
#include "companions/service/request_rules.h"
#include "companions/service/service_log.h"
#include "companions/service/session_programs.h"
#include "endpoint_server.h"
#include "pipe_caller.h"
#include "session_user.h"

namespace menuvo::service {

struct ServiceState {
  std::wstring folder = win::ExeFolder();
  win::UniqueHandle indexer;    // the index program last started; touched by the endpoint's thread
  AfterSenderEnds afterSender;  // used by the endpoint's thread; goes after the server
  std::unique_ptr<pellum::EndpointServer> server;
};

namespace {

// How long the hook program has to give the taskbar back and end before it is ended.
constexpr DWORD kHookEndWaitMs = 2000;
// How long a start menu program that asked for its restart may take to end.
constexpr DWORD kSenderEndWaitMs = 5000;

std::atomic<ServiceState*> g_state{nullptr};  // the one context, for the endpoint's handler

std::wstring SessionText(uint32_t session) { return L"session " + std::to_wstring(session); }

bool StillRunning(HANDLE process) { return WaitForSingleObject(process, 0) == WAIT_TIMEOUT; }

// Waits until every process ended or the time is up; whether all ended.
bool WaitForAll(const std::vector<win::UniqueHandle>& processes, DWORD limitMs) {
  const ULONGLONG deadline = GetTickCount64() + limitMs;
  for (const auto& process : processes) {
    const ULONGLONG now = GetTickCount64();
    const DWORD left = now < deadline ? DWORD(deadline - now) : 0;
    if (WaitForSingleObject(process.Get(), left) != WAIT_OBJECT_0) return false;
  }
  return true;
}

std::wstring HookProgramPath(const ServiceState& s) { return s.folder + protocol::kHookProgramExe; }

void StartHookProgram(const ServiceState& s, uint32_t session) {
  const std::wstring exe = HookProgramPath(s);
  if (!ProcessesInSession(exe, session, SYNCHRONIZE).empty()) {
    ServiceLog(L"the hook program runs in " + SessionText(session) + L" already");
    return;
  }
  win::UniqueHandle process = StartInSession(session, exe, companions::kHookProgramSwitch);
  const DWORD error = GetLastError();
  ServiceLog(process ? L"started the hook program in " + SessionText(session) + L" (process " +
                           std::to_wstring(GetProcessId(process.Get())) + L")"
                     : L"cannot start the hook program in " + SessionText(session) + L", error " +
                           std::to_wstring(error));
}

// Asks the hook program to give the taskbar back and end, from inside its session; ends it
// when it has not within the wait.
void EndHookProgram(const ServiceState& s, uint32_t session) {
  const std::wstring exe = HookProgramPath(s);
  auto running = ProcessesInSession(exe, session, SYNCHRONIZE | PROCESS_TERMINATE);
  if (running.empty()) {
    ServiceLog(L"no hook program in " + SessionText(session));
    return;
  }
  win::UniqueHandle asking = StartInSession(session, exe, companions::kHookProgramEndSwitch);
  if (WaitForAll(running, kHookEndWaitMs)) {
    ServiceLog(L"the hook program in " + SessionText(session) + L" ended");
  } else {
    for (const auto& process : running) {
      if (StillRunning(process.Get())) TerminateProcess(process.Get(), 1);
    }
    ServiceLog(L"the hook program in " + SessionText(session) + L" did not end: terminated");
  }
  if (asking && StillRunning(asking.Get())) TerminateProcess(asking.Get(), 1);
}

// Every session of the sender's user; the sender's own session is one even where the system
// cannot list its sessions.
void EndCallersHookPrograms(const ServiceState& s, const Caller& caller) {
  auto sessions = SessionsWithUsers();
  if (caller.session) {
    sessions.emplace_back(*caller.session, pellum::SessionUserSid(*caller.session));
  }
  for (uint32_t session : SessionsOfUser(sessions, caller.userSid)) EndHookProgram(s, session);
}

void StartMenuvo(const std::wstring& exe, uint32_t session) {
  win::UniqueHandle process = StartInSession(session, exe, L"");
  const DWORD error = GetLastError();
  ServiceLog(process ? L"started Menuvo.exe in " + SessionText(session)
                     : L"cannot start Menuvo.exe in " + SessionText(session) + L", error " +
                           std::to_wstring(error));
}

// The sender (an elevated start menu program) ends right after asking and holds the program's
// single-instance name until then: the new copy starts once it has ended.
void RestartMenuvo(ServiceState& s, uint32_t session, const Caller& caller) {
  const std::wstring exe = s.folder + protocol::kMenuvoExe;
  s.afterSender.Run(caller.processId, kSenderEndWaitMs,
                    [exe, session] { StartMenuvo(exe, session); });
}

win::UniqueHandle StartIndexerAs(const IndexerChoice& choice, uint32_t session,
                                 const std::wstring& exe) {
  switch (choice.account) {
    case IndexerAccount::SendersFullToken:
      return StartElevatedInSession(session, exe, protocol::kArgIndexService);
    case IndexerAccount::SystemInSendersSession:
      return StartAsServiceInSession(session, exe, protocol::kArgIndexService);
    case IndexerAccount::Refuse:
      break;
  }
  return {};
}

// One index program at a time: while the last one started runs, another request waits for
// the next time the start menu program asks. It runs elevated in the sender's session, as an
// account whose endpoint the sender's start menu program and it trust each other at: the
// sender's own (an administrator's full token) or SYSTEM (see indexer_account.h).
void StartIndexer(ServiceState& s, const Decision& d) {
  if (s.indexer && StillRunning(s.indexer.Get())) {
    ServiceLog(L"the index program runs already");
    return;
  }
  const IndexerChoice choice = ChooseIndexerAccount(
      d.inSession, d.inSession ? SessionUserRights(d.session) : UserRights::Unknown);
  if (choice.account == IndexerAccount::Refuse) {
    ServiceLogRefusal(L"refused \"Search\": " + choice.reason);
    return;
  }
  s.indexer = StartIndexerAs(choice, d.session, s.folder + protocol::kIndexerExe);
  const DWORD error = GetLastError();
  const std::wstring how = choice.account == IndexerAccount::SendersFullToken
                               ? L"elevated for the user of "
                               : L"as the service in ";
  ServiceLog(s.indexer ? L"started Trawlix.exe /service " + how + SessionText(d.session)
                       : L"cannot start Trawlix.exe /service " + how + SessionText(d.session) +
                             L", error " + std::to_wstring(error));
}

void CarryOut(ServiceState& s, const Decision& d, const Caller& caller, std::wstring_view text) {
  switch (d.action) {
    case Action::StartHookProgram:
      return StartHookProgram(s, d.session);
    case Action::EndHookProgram:
      return EndHookProgram(s, d.session);
    case Action::EndCallersHookPrograms:
      return EndCallersHookPrograms(s, caller);
    case Action::RestartMenuvo:
      return RestartMenuvo(s, d.session, caller);
    case Action::StartIndexer:
      return StartIndexer(s, d);
    case Action::Refuse:
      ServiceLogRefusal(L"refused \"" + LoggableText(text) + L"\": " + d.reason);
      return;
  }
}

Caller CallerOfThisRequest() {
  Caller caller;
  if (const pellum::PipeCaller* pipe = pellum::CurrentCaller()) {
    caller.userSid = pipe->userSid;
    caller.session = pipe->sessionId;
    caller.processId = pipe->processId;
  }
  return caller;
}

void WINAPI OnRequest(const wchar_t* endpoint, const wchar_t* message, int, wchar_t*, int*) {
  try {
    ServiceState* s = g_state.load();
    if (!s) return;
    const std::wstring_view text = message ? message : L"";
    const Caller caller = CallerOfThisRequest();
    const std::wstring from =
        caller.session ? L" from " + SessionText(*caller.session) : std::wstring(L" from ?");
    ServiceLog(L"request \"" + LoggableText(text) + L"\"" + from);
    const Decision decision =
        Decide(endpoint ? endpoint : L"", text, caller, pellum::SessionUserSid);
    CarryOut(*s, decision, caller, text);
  } catch (...) {
  }
}

}  // namespace

CompanionService::CompanionService() : state_(std::make_unique<ServiceState>()) {}

std::unique_ptr<CompanionService> CompanionService::Start() {
  std::unique_ptr<CompanionService> service(new CompanionService);
  g_state = service->state_.get();
  // A service is outside every user's session whatever the system says of its token: the
  // session's interactive users may send, nobody from the network.
  pellum::PipeServerIdentity identity = pellum::CurrentServerIdentity();
  identity.outsideUserSession = true;
  service->state_->server =
      pellum::EndpointServer::Start(protocol::kKelvraWin, OnRequest, identity);
  if (!service->state_->server) {
    g_state = nullptr;
    return nullptr;
  }
  return service;
}

CompanionService::~CompanionService() {
  state_->server.reset();  // joins the endpoint's thread after the request in hand
  g_state = nullptr;
}

}  // namespace menuvo::service
