#include "session_user.h"

#include <wtsapi32.h>

#include "common/win/handles.h"
#include "pipe_security.h"

namespace menuvo::pellum {

std::wstring SessionUserSid(DWORD session) {
  win::UniqueHandle token;
  if (!WTSQueryUserToken(session, token.Put())) return {};
  // A token of another session is no answer for this one (some systems give the caller's
  // own token whatever the number).
  DWORD tokenSession = 0, size = 0;
  if (!GetTokenInformation(token.Get(), TokenSessionId, &tokenSession, sizeof tokenSession,
                           &size) ||
      tokenSession != session) {
    return {};
  }
  return TokenUserSid(token.Get());
}

std::optional<DWORD> CurrentSession() {
  DWORD session = 0;
  if (!ProcessIdToSessionId(GetCurrentProcessId(), &session)) return std::nullopt;
  return session;
}

}  // namespace menuvo::pellum
