#include "server_check.h"

#include <aclapi.h>
#include <sddl.h>

#include <vector>

#include "common/win/handles.h"
#include "pipe_security.h"

namespace menuvo::pellum {
namespace {

constexpr wchar_t kSystemSid[] = L"S-1-5-18";

std::wstring SidText(PSID sid) {
  wchar_t* text = nullptr;
  if (!sid || !ConvertSidToStringSidW(sid, &text)) return {};
  std::wstring result(text);
  LocalFree(text);
  return result;
}

std::wstring ServerProcessUser(HANDLE pipe) {
  ULONG processId = 0;
  if (!GetNamedPipeServerProcessId(pipe, &processId) || processId == 0) return {};
  win::UniqueHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
  win::UniqueHandle token;
  if (!process || !OpenProcessToken(process.Get(), TOKEN_QUERY, token.Put())) return {};
  DWORD size = 0;
  GetTokenInformation(token.Get(), TokenUser, nullptr, 0, &size);
  if (size == 0) return {};
  std::vector<uint8_t> buffer(size);
  if (!GetTokenInformation(token.Get(), TokenUser, buffer.data(), size, &size)) return {};
  return SidText(reinterpret_cast<const TOKEN_USER*>(buffer.data())->User.Sid);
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
