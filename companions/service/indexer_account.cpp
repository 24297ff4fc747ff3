#include "companions/service/indexer_account.h"

namespace menuvo::service {

UserRights RightsFromToken(std::optional<TOKEN_ELEVATION_TYPE> type, std::optional<bool> elevated) {
  if (!type) return UserRights::Unknown;
  switch (*type) {
    case TokenElevationTypeLimited:
      return UserRights::FilteredAdmin;
    case TokenElevationTypeFull:
      return UserRights::ElevatedAlready;
    case TokenElevationTypeDefault:
      // No split token: UAC is off, or the user is no administrator (or the built-in one).
      if (!elevated) return UserRights::Unknown;
      return *elevated ? UserRights::ElevatedAlready : UserRights::Standard;
  }
  return UserRights::Unknown;
}

IndexerChoice ChooseIndexerAccount(bool inSendersSession, UserRights rights) {
  if (!inSendersSession) return {IndexerAccount::Refuse, L"the sender's session is unknown"};
  switch (rights) {
    case UserRights::FilteredAdmin:
    case UserRights::ElevatedAlready:
      return {IndexerAccount::SendersFullToken, {}};
    case UserRights::Standard:
      return {IndexerAccount::SystemInSendersSession, {}};
    case UserRights::Unknown:
      break;
  }
  return {IndexerAccount::Refuse, L"the rights of the session's user are unknown"};
}

}  // namespace menuvo::service
