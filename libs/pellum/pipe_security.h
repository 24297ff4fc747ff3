#pragma once
// The access list every endpoint pipe gets, fitted to who may send to it:
//  - a server in the user's own session (the start menu program, the index program) admits
//    that user (and the user's logon session), SYSTEM and the Administrators;
//  - a server outside the user's session (the companion service, running as SYSTEM or
//    another service account, or in session 0) also admits every local interactive user,
//    whose unelevated programs send it their requests.
// Remote clients are refused by a deny entry for the network logon, before any grant (and
// by the pipe's own flag). The descriptor names the serving account as the pipe's owner,
// which is what a client checks when it cannot look at the server's process.
#include <windows.h>

#include <memory>
#include <optional>
#include <string>

namespace menuvo::pellum {

struct LocalFreeDeleter {
  void operator()(void* p) const { LocalFree(p); }
};
using SecurityDescriptorPtr = std::unique_ptr<void, LocalFreeDeleter>;

struct PipeServerIdentity {
  std::wstring userSid;   // "S-1-5-..."
  std::wstring logonSid;  // may be empty
  bool outsideUserSession = false;
};

// The identity of this process: its token's user and logon SIDs; outside the user's session
// when it runs as a service account (SYSTEM, LocalService, NetworkService) or in session 0.
PipeServerIdentity CurrentServerIdentity();
// The descriptor in text form (protected DACL, no inherited entries); empty without a user.
std::wstring PipeSecurityText(const PipeServerIdentity& server);
// Built from text; null on failure (the caller then refuses to serve).
SecurityDescriptorPtr BuildPipeSecurity(const PipeServerIdentity& server);
SecurityDescriptorPtr BuildPipeSecurity();

// SYSTEM, LocalService or NetworkService: an account of the system's own, not a person's.
bool IsServiceAccount(const std::wstring& sid);

// A SID as text ("S-1-5-..."), and the user of a token as text; empty on failure.
std::wstring SidText(PSID sid);
std::wstring TokenUserSid(HANDLE token);
// The terminal-services session a token belongs to; nullopt when it cannot be read.
std::optional<DWORD> TokenSessionOf(HANDLE token);
// The current process user's SID and its logon SID as text; empty on failure.
std::wstring CurrentUserSid();
std::wstring CurrentLogonSid();

}  // namespace menuvo::pellum
