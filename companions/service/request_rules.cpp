#include "companions/service/request_rules.h"

#include <algorithm>

#include "common/protocol/names.h"
#include "common/protocol/texts.h"
#include "common/text/text.h"

namespace menuvo::service {
namespace {

constexpr size_t kLoggedChars = 40;

Decision Refusal(std::wstring reason) { return Decision{Action::Refuse, 0, std::move(reason)}; }

// A session-numbered request stands only for a session of the sender's own user.
Decision ForOwnSession(Action action, uint32_t session, const Caller& caller,
                       const SessionUserLookup& userOfSession) {
  const std::wstring number = std::to_wstring(session);
  const std::wstring user = userOfSession ? userOfSession(session) : std::wstring();
  if (user.empty()) return Refusal(L"session " + number + L" has no user");
  if (user != caller.userSid) {
    return Refusal(L"session " + number + L" is not the sender's");
  }
  return Decision{action, session, {}};
}

}  // namespace

Decision Decide(std::wstring_view endpoint, std::wstring_view text, const Caller& caller,
                const SessionUserLookup& userOfSession) {
  if (!text::EqualsNoCase(endpoint, protocol::kKelvraWin)) return Refusal(L"not our endpoint");
  if (text.size() > kMaxRequestChars) {
    return Refusal(L"oversized text of " + std::to_wstring(text.size()) + L" characters");
  }
  if (caller.userSid.empty()) return Refusal(L"unknown sender");
  const auto request = protocol::ParseCompanionRequest(text);
  if (!request) return Refusal(L"unknown text");
  using protocol::CompanionCommand;
  switch (request->command) {
    case CompanionCommand::Search: {
      // In the sender's own session when the pipe tells it and it is the sender's.
      Decision d{Action::StartIndexer, 0, {}};
      if (caller.session && userOfSession && userOfSession(*caller.session) == caller.userSid) {
        d.session = *caller.session;
        d.inSession = true;
      }
      return d;
    }
    case CompanionCommand::Kill:
      return Decision{Action::EndCallersHookPrograms, 0, {}};
    case CompanionCommand::Start:
      return ForOwnSession(Action::StartHookProgram, *request->session, caller, userOfSession);
    case CompanionCommand::KillSession:
      return ForOwnSession(Action::EndHookProgram, *request->session, caller, userOfSession);
    case CompanionCommand::RestartMenuvo:
      return ForOwnSession(Action::RestartMenuvo, *request->session, caller, userOfSession);
    default:
      // "DisEnable" and "Enable" belong to the hook program's endpoint.
      return Refusal(L"unknown text");
  }
}

std::vector<uint32_t> SessionsOfUser(const std::vector<std::pair<uint32_t, std::wstring>>& sessions,
                                     const std::wstring& userSid) {
  std::vector<uint32_t> found;
  if (userSid.empty()) return found;
  for (const auto& [session, user] : sessions) {
    const bool listed = std::find(found.begin(), found.end(), session) != found.end();
    if (user == userSid && !listed) found.push_back(session);
  }
  return found;
}

std::wstring LoggableText(std::wstring_view text) {
  std::wstring shown(text.substr(0, kLoggedChars));
  for (wchar_t& c : shown) {
    if (c < L' ' || c == 0x7F) c = L'?';
  }
  if (text.size() > kLoggedChars) shown += L"...";
  return shown;
}

}  // namespace menuvo::service
