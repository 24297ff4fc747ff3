#pragma once
// Which account the index program runs as for a "Search" request. It must run elevated (it
// reads every volume and writes the index beside the programs), and it hands the index over
// through the sender's endpoint, which it trusts only when the endpoint runs as its own
// account, or, as SYSTEM in a user's session, as that session's user in that session:
//  - an administrator's sender: the sender's full token (the one behind the session's filtered
//    token, or the session's token when it is elevated already), in the sender's session;
//  - any other sender: the service's own account (SYSTEM) moved into the sender's session;
//  - where the sender's session is unknown or not the sender's, or its user's token cannot be
//    read: nothing (an index program in session 0 could hand the index to nobody).
#include <windows.h>

#include <optional>
#include <string>

namespace menuvo::service {

// What the session's user token says about its user.
enum class UserRights {
  Unknown,         // the token could not be read
  Standard,        // no administrator
  FilteredAdmin,   // an administrator whose session holds the filtered token (UAC)
  ElevatedAlready  // the session's token is elevated (UAC off, the built-in Administrator)
};

// From the token's elevation type and elevation; nullopt where the token could not tell.
UserRights RightsFromToken(std::optional<TOKEN_ELEVATION_TYPE> type, std::optional<bool> elevated);

enum class IndexerAccount { SendersFullToken, SystemInSendersSession, Refuse };

struct IndexerChoice {
  IndexerAccount account = IndexerAccount::Refuse;
  std::wstring reason;  // for a refusal
};

// inSendersSession: the request came from a session whose user is the sender.
IndexerChoice ChooseIndexerAccount(bool inSendersSession, UserRights rights);

}  // namespace menuvo::service
