#pragma once
// What the companion service does with a text sent to "Kelvra_Win", decided from the text,
// the sender and the users of the sessions alone, so that every rule can be tested with
// tables. The service acts only for the user who asks: a session-numbered request must name
// a session of the sender's own user.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace menuvo::service {

// The longest text the protocol has is "RestartMenuvo," with ten digits (24 characters).
inline constexpr size_t kMaxRequestChars = 32;

struct Caller {
  std::wstring userSid;  // empty when the pipe could not tell
  std::optional<uint32_t> session;
  uint32_t processId = 0;  // 0 when unknown
};

enum class Action {
  StartHookProgram,        // in `session`
  EndHookProgram,          // in `session`
  EndCallersHookPrograms,  // in every session of the caller's user
  RestartMenuvo,           // in `session`
  StartIndexer,            // in `session` when `inSession`; indexer_account.h says as whom
  Refuse,                  // `reason` says why; the service logs it
};

struct Decision {
  Action action = Action::Refuse;
  uint32_t session = 0;
  std::wstring reason;
  bool inSession = false;
};

// The user (SID text) logged on in a session; empty when it has none or does not exist.
using SessionUserLookup = std::function<std::wstring(uint32_t session)>;

Decision Decide(std::wstring_view endpoint, std::wstring_view text, const Caller& caller,
                const SessionUserLookup& userOfSession);

// The sessions, among (session, user) pairs, whose user is the given one; each once.
std::vector<uint32_t> SessionsOfUser(const std::vector<std::pair<uint32_t, std::wstring>>& sessions,
                                     const std::wstring& userSid);

// A received text as the log shows it: at most 40 characters, anything below a blank as "?",
// so a sender cannot fill or forge lines of the log.
std::wstring LoggableText(std::wstring_view text);

}  // namespace menuvo::service
