#pragma once
// The companion service's few calls into the system for programs in users' sessions: who is
// logged on where, starting a program in a session as its user, and finding the processes
// of one executable in a session. Each is a thin wrapper; the decisions are elsewhere.
#include <windows.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/win/handles.h"
#include "companions/service/indexer_account.h"

namespace menuvo::service {

// Every session with a logged-on user, with that user's SID (pellum::SessionUserSid).
std::vector<std::pair<uint32_t, std::wstring>> SessionsWithUsers();
// What the token of the session's logged-on user says about the user's rights.
UserRights SessionUserRights(uint32_t session);

// Starts "exe" args in the session as its logged-on user, with the user's own environment,
// on the session's default desktop. The user's token as the session has it: for an
// administrator under UAC that is the unelevated one. The process, or none on failure.
win::UniqueHandle StartInSession(uint32_t session, const std::wstring& exe,
                                 const std::wstring& args);
// Starts "exe" args elevated for the session's user, in that session: with the user's full
// token where the session holds the filtered one of an administrator (UAC), or with the
// session's token where it is elevated already. None when the user is no administrator.
win::UniqueHandle StartElevatedInSession(uint32_t session, const std::wstring& exe,
                                         const std::wstring& args);
// Starts "exe" args as this process's own account (the service's: SYSTEM), moved into the
// session, on its default desktop, with this account's environment (never a user's: its
// paths would lead an elevated program to the user's files). None on failure.
win::UniqueHandle StartAsServiceInSession(uint32_t session, const std::wstring& exe,
                                          const std::wstring& args);

// Processes in the session whose image is the file at exePath, opened with the access given.
std::vector<win::UniqueHandle> ProcessesInSession(const std::wstring& exePath, uint32_t session,
                                                  DWORD access);

}  // namespace menuvo::service
