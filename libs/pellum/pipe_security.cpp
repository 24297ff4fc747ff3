/*
 * Reads user, logon and session identities from access tokens, and turns a PipeServerIdentity into
 * the security descriptor the endpoint pipe is created with. TokenInfo does the two-call size
 * query into a byte buffer, and SidText turns a SID into its S-1-... string. CurrentServerIdentity
 * combines this process's user and logon SIDs with whether it runs outside a user session.
 * PipeSecurityText builds SDDL text from that identity, and BuildPipeSecurity converts the text
 * for CreateNamedPipeW.
 */
#include "pipe_security.h"

#include <sddl.h>

#include <vector>

#include "common/win/handles.h"

namespace menuvo::pellum {
namespace {

std::vector<uint8_t> TokenInfo(HANDLE token, TOKEN_INFORMATION_CLASS kind) {
  DWORD size = 0;
  // The first call only reports the size needed; size stays 0 when the token or class cannot be
  // read, giving an empty result.
  GetTokenInformation(token, kind, nullptr, 0, &size);
  if (size == 0) return {};
  std::vector<uint8_t> buffer(size);
  if (!GetTokenInformation(token, kind, buffer.data(), size, &size)) return {};
  return buffer;
}

std::vector<uint8_t> TokenInfo(TOKEN_INFORMATION_CLASS kind) {
  win::UniqueHandle token;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, token.Put())) return {};
  return TokenInfo(token.Get(), kind);
}

}  // namespace

std::wstring SidText(PSID sid) {
  wchar_t* text = nullptr;
  if (!sid || !ConvertSidToStringSidW(sid, &text)) return {};
  std::wstring result(text);
  LocalFree(text);
  return result;
}

std::wstring TokenUserSid(HANDLE token) {
  const auto info = TokenInfo(token, TokenUser);
  if (info.empty()) return {};
  return SidText(reinterpret_cast<const TOKEN_USER*>(info.data())->User.Sid);
}

std::optional<DWORD> TokenSessionOf(HANDLE token) {
  DWORD session = 0, size = 0;
  // TokenSessionId is a fixed-size DWORD, so no size query is needed.
  if (!GetTokenInformation(token, TokenSessionId, &session, sizeof session, &size)) {
    return std::nullopt;
  }
  return session;
}

std::wstring CurrentUserSid() {
  win::UniqueHandle token;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, token.Put())) return {};
  return TokenUserSid(token.Get());
}

std::wstring CurrentLogonSid() {
  const auto info = TokenInfo(TokenGroups);
  if (info.empty()) return {};
  const auto* groups = reinterpret_cast<const TOKEN_GROUPS*>(info.data());
  for (DWORD i = 0; i < groups->GroupCount; ++i) {
    // The first group flagged as the logon SID wins; when none is found the result is empty, and
    // PipeSecurityText then grants no logon group.
    if ((groups->Groups[i].Attributes & SE_GROUP_LOGON_ID) == SE_GROUP_LOGON_ID) {
      return SidText(groups->Groups[i].Sid);
    }
  }
  return {};
}

bool IsServiceAccount(const std::wstring& sid) {
  // LocalSystem, LocalService and NetworkService.
  return sid == L"S-1-5-18" || sid == L"S-1-5-19" || sid == L"S-1-5-20";
}

PipeServerIdentity CurrentServerIdentity() {
  PipeServerIdentity identity{CurrentUserSid(), CurrentLogonSid(), false};
  DWORD session = 0;
  identity.outsideUserSession =
      IsServiceAccount(identity.userSid) ||
      (ProcessIdToSessionId(GetCurrentProcessId(), &session) && session == 0);
  return identity;
}

std::wstring PipeSecurityText(const PipeServerIdentity& server) {
  // Empty text makes BuildPipeSecurity return null, so no pipe is made without a known owner.
  if (server.userSid.empty()) return {};
  // "P" keeps inherited entries out; the deny entry comes first so it wins over every grant.
  std::wstring text = L"O:" + server.userSid + L"D:P(D;;GA;;;NU)(A;;GA;;;SY)(A;;GA;;;BA)";
  // Network logons are denied everything and SYSTEM and administrators get full access; the
  // server's own user gets read and write only.
  text += L"(A;;GRGW;;;" + server.userSid + L")";
  if (server.outsideUserSession) {
    // Outside a user session the process's own logon SID would be of no use, so every interactive
    // user (IU) gets read and write instead of one logon session.
    text += L"(A;;GRGW;;;IU)";
  } else if (!server.logonSid.empty()) {
    text += L"(A;;GRGW;;;" + server.logonSid + L")";
  }
  return text;
}

SecurityDescriptorPtr BuildPipeSecurity(const PipeServerIdentity& server) {
  const std::wstring text = PipeSecurityText(server);
  if (text.empty()) return nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(text.c_str(), SDDL_REVISION_1,
                                                            &descriptor, nullptr)) {
    return nullptr;
  }
  return SecurityDescriptorPtr(descriptor);
}

SecurityDescriptorPtr BuildPipeSecurity() { return BuildPipeSecurity(CurrentServerIdentity()); }

}  // namespace menuvo::pellum
