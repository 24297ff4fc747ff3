#pragma once
// Before a client sends, it makes sure the server it reached is one it may talk to: a
// process of the same user, or SYSTEM. Anybody can create a pipe of a given name first; a
// message must not go to, nor an answer come from, another account's process.
// A client that runs as a service account in a user's session (the index program, started
// by the companion service as SYSTEM in the session of a user who is no administrator) also
// talks to that session's interactive user, when the server process runs in that session:
// the programs it works with there are the user's.
#include <windows.h>

#include <optional>
#include <string>

namespace menuvo::pellum {

// The account ("S-1-5-...") serving the connected pipe: the user of the server process's
// token when it can be read (an unelevated client usually cannot read a service's), else
// the pipe's owner (which a server can only set to an account of its own token). Empty
// when neither can be read.
std::wstring ServerAccount(HANDLE pipe);
// The pipe object's owner as text; empty when it cannot be read.
std::wstring PipeOwner(HANDLE pipe);
// The session of the process serving the connected pipe; nullopt when it cannot be told.
std::optional<DWORD> ServerSession(HANDLE pipe);

// The plain rule: the same account as the client's own, or SYSTEM.
bool IsTrustedServerAccount(const std::wstring& server, const std::wstring& client);

// What a client knows of both ends when it checks the server.
struct TrustFacts {
  std::wstring clientAccount;
  std::optional<DWORD> clientSession;
  std::wstring serverAccount;
  std::optional<DWORD> serverSession;
  std::wstring clientSessionUser;  // interactive user of the client's session; empty: unknown
};
// Whether the client must learn its session's user to decide: it runs as a service account
// in a session that can have one (not 0, where services live).
bool NeedsSessionUser(const std::wstring& clientAccount, std::optional<DWORD> clientSession);
// The whole rule: the plain one, or, for a client that needs its session's user, a server
// that is that user and runs in the client's session.
bool IsTrustedServer(const TrustFacts& facts);

bool ServerIsTrusted(HANDLE pipe);

}  // namespace menuvo::pellum
