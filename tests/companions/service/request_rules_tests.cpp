// What the companion service makes of each text, sender and session: it acts only for the
// sender's own sessions, and refuses what is too long, unknown or from an unknown sender.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "companions/service/request_rules.h"

namespace menuvo::service {
namespace {

const std::wstring kAnna = L"S-1-5-21-1-2-3-1001";
const std::wstring kBert = L"S-1-5-21-1-2-3-1002";

// Anna is logged on in sessions 1 and 3, Bert in session 2; session 0 has no user.
std::wstring UserOf(uint32_t session) {
  static const std::map<uint32_t, std::wstring> users = {{1, kAnna}, {2, kBert}, {3, kAnna}};
  const auto found = users.find(session);
  return found == users.end() ? std::wstring() : found->second;
}

struct Case {
  const wchar_t* text;
  Action action;
  uint32_t session;
  const wchar_t* reason;  // for refusals
};

TEST(RequestRules, EachTextFromAnnaInSessionOne) {
  const Caller anna{kAnna, 1};
  const Case cases[] = {
      {L"Start,1", Action::StartHookProgram, 1, L""},
      {L"Start,3", Action::StartHookProgram, 3, L""},  // her other session
      {L"Kill,1", Action::EndHookProgram, 1, L""},
      {L"RestartMenuvo,3", Action::RestartMenuvo, 3, L""},
      {L"Kill", Action::EndCallersHookPrograms, 0, L""},
      {L"Search", Action::StartIndexer, 1, L""},  // for her, in her session
      {L"Start,2", Action::Refuse, 0, L"session 2 is not the sender's"},
      {L"Kill,2", Action::Refuse, 0, L"session 2 is not the sender's"},
      {L"RestartMenuvo,2", Action::Refuse, 0, L"session 2 is not the sender's"},
      {L"Start,0", Action::Refuse, 0, L"session 0 has no user"},
      {L"Start,4294967295", Action::Refuse, 0, L"session 4294967295 has no user"},
      {L"Start,4294967296", Action::Refuse, 0, L"unknown text"},
      {L"Start,01", Action::Refuse, 0, L"unknown text"},
      {L"Start,", Action::Refuse, 0, L"unknown text"},
      {L"start,1", Action::Refuse, 0, L"unknown text"},
      {L"Kill,1 ", Action::Refuse, 0, L"unknown text"},
      {L"Enable", Action::Refuse, 0, L"unknown text"},  // the hook program's endpoint's
      {L"DisEnable", Action::Refuse, 0, L"unknown text"},
      {L"", Action::Refuse, 0, L"unknown text"},
      {L"RestartMenuvo,4294967295", Action::Refuse, 0, L"session 4294967295 has no user"},
      {L"Start,1                         x", Action::Refuse, 0, L"oversized text of 33 characters"},
  };
  for (const Case& c : cases) {
    const Decision d = Decide(L"Kelvra_Win", c.text, anna, UserOf);
    EXPECT_EQ(d.action, c.action) << c.text;
    EXPECT_EQ(d.reason, c.reason) << c.text;
    if (c.action != Action::Refuse) {
      EXPECT_EQ(d.session, c.session) << c.text;
    }
  }
}

TEST(RequestRules, TheSenderDecidesNotTheSessionItSendsFrom) {
  // Bert's programs may name only his session, wherever they run.
  EXPECT_EQ(Decide(L"Kelvra_Win", L"Start,2", Caller{kBert, 1}, UserOf).action,
            Action::StartHookProgram);
  EXPECT_EQ(Decide(L"Kelvra_Win", L"Start,1", Caller{kBert, 2}, UserOf).action, Action::Refuse);
  // A sender the pipe could not name gets nothing, not even a search.
  for (const wchar_t* text : {L"Search", L"Kill", L"Start,1"}) {
    const Decision d = Decide(L"Kelvra_Win", text, Caller{L"", 1}, UserOf);
    EXPECT_EQ(d.action, Action::Refuse) << text;
    EXPECT_EQ(d.reason, L"unknown sender") << text;
  }
  // Without a way to look sessions up, no session is anybody's.
  EXPECT_EQ(Decide(L"Kelvra_Win", L"Start,1", Caller{kAnna, 1}, nullptr).reason,
            L"session 1 has no user");
}

TEST(RequestRules, TheIndexProgramRunsForTheSenderWhereItsSessionIsTheSenders) {
  struct IndexCase {
    Caller caller;
    bool inSession;
    uint32_t session;
  } cases[] = {
      {Caller{kAnna, 3}, true, 3},
      {Caller{kBert, 2}, true, 2},
      {Caller{kBert, 1}, false, 0},             // a session not his: the service's own account
      {Caller{kAnna, std::nullopt}, false, 0},  // the pipe did not tell the session
      {Caller{kAnna, 0}, false, 0},
  };
  for (const IndexCase& c : cases) {
    const Decision d = Decide(L"Kelvra_Win", L"Search", c.caller, UserOf);
    EXPECT_EQ(d.action, Action::StartIndexer);
    EXPECT_EQ(d.inSession, c.inSession) << c.session;
    EXPECT_EQ(d.session, c.session);
  }
}

TEST(RequestRules, OnlyTheCompanionEndpointIsServed) {
  EXPECT_EQ(Decide(L"kelvra_win", L"Search", Caller{kAnna, 1}, UserOf).action,
            Action::StartIndexer);
  EXPECT_EQ(Decide(L"KelvraWinEnable_Name", L"Search", Caller{kAnna, 1}, UserOf).reason,
            L"not our endpoint");
}

TEST(RequestRules, KillingEveryHookProgramMeansEverySessionOfTheSender) {
  const std::vector<std::pair<uint32_t, std::wstring>> sessions = {
      {1, kAnna}, {2, kBert}, {3, kAnna}};
  EXPECT_EQ(SessionsOfUser(sessions, kAnna), (std::vector<uint32_t>{1, 3}));
  EXPECT_EQ(SessionsOfUser(sessions, kBert), (std::vector<uint32_t>{2}));
  EXPECT_TRUE(SessionsOfUser(sessions, L"").empty());
  EXPECT_TRUE(SessionsOfUser({}, kAnna).empty());
  EXPECT_EQ(SessionsOfUser({{1, kAnna}, {1, kAnna}}, kAnna), (std::vector<uint32_t>{1}));
}

TEST(RequestRules, TheLogShowsABoundedPrintableText) {
  EXPECT_EQ(LoggableText(L"Start,1"), L"Start,1");
  EXPECT_EQ(LoggableText(L"Start,1\nMenuvoService: serving\r"), L"Start,1?MenuvoService: serving?");
  const std::wstring longText(5000, L'A');
  EXPECT_EQ(LoggableText(longText), std::wstring(40, L'A') + L"...");
  EXPECT_EQ(LoggableText(std::wstring(40, L'B')), std::wstring(40, L'B'));
}

}  // namespace
}  // namespace menuvo::service
