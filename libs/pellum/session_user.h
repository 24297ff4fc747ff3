#pragma once
// The interactive user of a terminal-services session, as the session manager knows it
// (WTSQueryUserToken): the one authority on who logged on there. The user of the session's
// shell process would be a weaker answer: the shell can be ended or replaced, and a process
// of another account can run in the session under the shell's name. Only an account holding
// the "act as part of the operating system" privilege may ask (SYSTEM does; LocalService,
// NetworkService and users do not); any other caller gets the empty answer.
#include <windows.h>

#include <optional>
#include <string>

#include "common/win/handles.h"

namespace menuvo::pellum {

// The SID (text) of the user logged on in the session; empty when none, when there is no
// such session, or when this process may not ask.
std::wstring SessionUserSid(DWORD session);
// That user's token; null in the same cases.
win::UniqueHandle SessionUserToken(DWORD session);
// The session this process runs in; nullopt when it cannot be told.
std::optional<DWORD> CurrentSession();

}  // namespace menuvo::pellum
