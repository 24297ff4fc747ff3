#include "server_check.h"

#include <aclapi.h>

#include "common/win/handles.h"
#include "pipe_security.h"
#include "session_user.h"

namespace menuvo::pellum {
namespace {

constexpr wchar_t kSystemSid[] = L"S-1-5-18";

std::wstring ServerProcessUser(HANDLE pipe) {
  ULONG processId = 0;
  if (!GetNamedPipeServerProcessId(pipe, &processId) || processId == 0) return {};
  win::UniqueHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
  win::UniqueHandle token;
  if (!process || !OpenProcessToken(process.Get(), TOKEN_QUERY, token.Put())) return {};
  return TokenUserSid(token.Get());
}

}  // namespace

std::wstring PipeOwner(HANDLE pipe) {
  PSID owner = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (GetSecurityInfo(pipe, SE_KERNEL_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr,
                      nullptr, nullptr, &descriptor) != ERROR_SUCCESS)
    return {};
  std::wstring text = SidText(owner);
  LocalFree(descriptor);
  return text;
}

std::wstring ServerAccount(HANDLE pipe) {
  const std::wstring user = ServerProcessUser(pipe);
  return user.empty() ? PipeOwner(pipe) : user;
}

std::optional<DWORD> ServerSession(HANDLE pipe) {
  ULONG session = 0;
  if (GetNamedPipeServerSessionId(pipe, &session)) return session;
  ULONG processId = 0;
  DWORD processSession = 0;
  if (GetNamedPipeServerProcessId(pipe, &processId) && processId != 0 &&
      ProcessIdToSessionId(processId, &processSession)) {
    return processSession;
  }
  return std::nullopt;
}

bool IsTrustedServerAccount(const std::wstring& server, const std::wstring& client) {
  if (server.empty()) return false;
  return server == kSystemSid || (!client.empty() && server == client);
}

bool NeedsSessionUser(const std::wstring& clientAccount, std::optional<DWORD> clientSession) {
  return IsServiceAccount(clientAccount) && clientSession && *clientSession != 0;
}

bool IsTrustedServer(const TrustFacts& facts) {
  if (IsTrustedServerAccount(facts.serverAccount, facts.clientAccount)) return true;
  if (!NeedsSessionUser(facts.clientAccount, facts.clientSession)) return false;
  return !facts.clientSessionUser.empty() && facts.serverAccount == facts.clientSessionUser &&
         facts.serverSession == facts.clientSession;
}

bool ServerIsTrusted(HANDLE pipe) {
  TrustFacts facts{CurrentUserSid(), CurrentSession(), ServerAccount(pipe), std::nullopt, {}};
  if (!IsTrustedServerAccount(facts.serverAccount, facts.clientAccount) &&
      NeedsSessionUser(facts.clientAccount, facts.clientSession)) {
    facts.serverSession = ServerSession(pipe);
    facts.clientSessionUser = SessionUserSid(*facts.clientSession);
  }
  return IsTrustedServer(facts);
}

}  // namespace menuvo::pellum
