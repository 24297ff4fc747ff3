// As whom the companion service runs the index program: an administrator's full token, or
// SYSTEM in the sender's session, or nothing where the sender's session or rights are unknown.
#include <gtest/gtest.h>

#include "companions/service/indexer_account.h"

namespace menuvo::service {
namespace {

TEST(IndexerAccount, EachSenderGetsTheAccountItsStartMenuProgramTrusts) {
  struct AccountCase {
    bool inSendersSession;
    UserRights rights;
    IndexerAccount account;
    const wchar_t* reason;
  } cases[] = {
      {true, UserRights::FilteredAdmin, IndexerAccount::SendersFullToken, L""},
      {true, UserRights::ElevatedAlready, IndexerAccount::SendersFullToken, L""},
      {true, UserRights::Standard, IndexerAccount::SystemInSendersSession, L""},
      {true, UserRights::Unknown, IndexerAccount::Refuse,
       L"the rights of the session's user are unknown"},
      // Outside the sender's session (session 0 included) nobody could take the index.
      {false, UserRights::Standard, IndexerAccount::Refuse, L"the sender's session is unknown"},
      {false, UserRights::FilteredAdmin, IndexerAccount::Refuse,
       L"the sender's session is unknown"},
      {false, UserRights::Unknown, IndexerAccount::Refuse, L"the sender's session is unknown"},
  };
  for (const AccountCase& c : cases) {
    const IndexerChoice choice = ChooseIndexerAccount(c.inSendersSession, c.rights);
    EXPECT_EQ(choice.account, c.account) << c.inSendersSession << " " << int(c.rights);
    EXPECT_EQ(choice.reason, c.reason) << c.inSendersSession << " " << int(c.rights);
  }
}

TEST(IndexerAccount, TheSessionTokenTellsTheUsersRights) {
  struct RightsCase {
    std::optional<TOKEN_ELEVATION_TYPE> type;
    std::optional<bool> elevated;
    UserRights rights;
  } cases[] = {
      {TokenElevationTypeLimited, false, UserRights::FilteredAdmin},  // UAC's filtered token
      {TokenElevationTypeFull, true, UserRights::ElevatedAlready},
      {TokenElevationTypeDefault, true, UserRights::ElevatedAlready},  // UAC off
      {TokenElevationTypeDefault, false, UserRights::Standard},
      {TokenElevationTypeDefault, std::nullopt, UserRights::Unknown},
      {std::nullopt, true, UserRights::Unknown},
      {std::nullopt, std::nullopt, UserRights::Unknown},
  };
  for (const RightsCase& c : cases) {
    EXPECT_EQ(RightsFromToken(c.type, c.elevated), c.rights)
        << (c.type ? int(*c.type) : -1) << " " << c.elevated.value_or(false);
  }
}

}  // namespace
}  // namespace menuvo::service
