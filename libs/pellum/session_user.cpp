#include "session_user.h"

#include <wtsapi32.h>

#include "common/win/handles.h"
#include "pipe_security.h"

namespace menuvo::pellum {

win::UniqueHandle SessionUserToken(DWORD session) {
  win::UniqueHandle token;
  if (!WTSQueryUserToken(session, token.Put())) return {};
  // A token of another session is no answer for this one (some systems give the caller's
  // own token whatever the number).
  if (TokenSessionOf(token.Get()) != session) return {};
  return token;
}

std::wstring SessionUserSid(DWORD session) {
  const win::UniqueHandle token = SessionUserToken(session);
  return token ? TokenUserSid(token.Get()) : std::wstring();
}

std::optional<DWORD> CurrentSession() {
  DWORD session = 0;
  if (!ProcessIdToSessionId(GetCurrentProcessId(), &session)) return std::nullopt;
  return session;
}

}  // namespace menuvo::pellum
