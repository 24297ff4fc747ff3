#pragma once
// Before a client sends, it makes sure the server it reached is one it may talk to: a
// process of the same user, or SYSTEM. Anybody can create a pipe of a given name first; a
// message must not go to, nor an answer come from, another account's process.
#include <windows.h>

#include <string>

namespace menuvo::pellum {

// The account ("S-1-5-...") serving the connected pipe: the user of the server process's
// token when it can be read (an unelevated client usually cannot read a service's), else
// the pipe's owner (which a server can only set to an account of its own token). Empty
// when neither can be read.
std::wstring ServerAccount(HANDLE pipe);
// The pipe object's owner as text; empty when it cannot be read.
std::wstring PipeOwner(HANDLE pipe);
// The rule: the same account as the client's own, or SYSTEM.
bool IsTrustedServerAccount(const std::wstring& server, const std::wstring& client);
bool ServerIsTrusted(HANDLE pipe);

}  // namespace menuvo::pellum
