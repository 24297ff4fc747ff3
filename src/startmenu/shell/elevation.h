#pragma once
// The elevation guard: a copy started elevated under an unelevated shell asks the companion
// to start it again unelevated and ends.
#include <windows.h>

namespace menuvo::startmenu {

// The session of this process; 0 when it cannot be read.
DWORD CurrentSessionId();
// This process runs with an elevated token.
bool IsProcessElevated();
// The shell ("explorer.exe") of this session runs as an administrator; false when there is
// no shell in the session or its token cannot be opened.
bool IsShellUserAdmin();

}  // namespace menuvo::startmenu
