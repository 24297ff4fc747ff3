#include "server_check.h"

#include <aclapi.h>

#include "common/win/handles.h"
#include "pipe_security.h"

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

bool IsTrustedServerAccount(const std::wstring& server, const std::wstring& client) {
  if (server.empty()) return false;
  return server == kSystemSid || (!client.empty() && server == client);
}

bool ServerIsTrusted(HANDLE pipe) {
  return IsTrustedServerAccount(ServerAccount(pipe), CurrentUserSid());
}

}  // namespace menuvo::pellum
