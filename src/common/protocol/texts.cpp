/*
 * Turns session numbers into decimal text and back, and reads texts sent to the companion
 * endpoints into a command plus an optional session. ParseCompanionRequest first tries exact
 * matches against the fixed command texts, then prefix matches for the commands that carry a
 * session, handing the rest of the text to ParseSession.
 */
#include "common/protocol/texts.h"

#include "common/protocol/names.h"

namespace menuvo::protocol {

std::wstring SessionText(uint32_t session) { return std::to_wstring(session); }

std::optional<uint32_t> ParseSession(std::wstring_view text) {
  // Ten digits is the most a 32-bit value needs (4294967295), so longer texts are refused at once,
  // as is an empty text.
  if (text.empty() || text.size() > 10) return std::nullopt;
  // A leading zero is refused unless it is the whole text, so "0" parses but "07" does not,
  // keeping one text per number.
  if (text.size() > 1 && text.front() == L'0') return std::nullopt;
  // Accumulating in 64 bits means ten digits cannot overflow before the range check: 9999999999
  // fits here and is then refused.
  uint64_t value = 0;
  for (wchar_t c : text) {
    if (c < L'0' || c > L'9') return std::nullopt;
    value = value * 10 + uint64_t(c - L'0');
  }
  if (value > UINT32_MAX) return std::nullopt;
  return uint32_t(value);
}

std::wstring WithSession(std::wstring_view prefix, uint32_t session) {
  return std::wstring(prefix) + SessionText(session);
}

std::optional<CompanionRequest> ParseCompanionRequest(std::wstring_view text) {
  struct Plain {
    const wchar_t* text;
    CompanionCommand command;
  };
  // Exact texts are tried first, so they win over any session prefix they might share.
  static constexpr Plain kPlain[] = {{kTextKill, CompanionCommand::Kill},
                                     {kTextSearch, CompanionCommand::Search},
                                     {kTextDisEnable, CompanionCommand::DisEnable},
                                     {kTextEnable, CompanionCommand::Enable}};
  for (const Plain& p : kPlain) {
    if (text == p.text) return CompanionRequest{p.command, std::nullopt};
  }
  static constexpr Plain kWithSession[] = {{kTextStartSession, CompanionCommand::Start},
                                           {kTextKillSession, CompanionCommand::KillSession},
                                           {kTextRestartMenuvo, CompanionCommand::RestartMenuvo}};
  for (const Plain& p : kWithSession) {
    const std::wstring_view prefix(p.text);
    // A text shorter than the prefix yields a shorter substring, which then differs, so no
    // separate length check is needed.
    if (text.substr(0, prefix.size()) != prefix) continue;
    const auto session = ParseSession(text.substr(prefix.size()));
    // Once a prefix matches, a bad session number refuses the whole text instead of trying the
    // remaining prefixes.
    if (!session) return std::nullopt;
    return CompanionRequest{p.command, session};
  }
  return std::nullopt;
}

}  // namespace menuvo::protocol
