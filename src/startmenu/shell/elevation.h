#pragma once
// The elevation guard: a copy started elevated under an unelevated shell asks the companion
// to start it again unelevated and ends.
#include <windows.h>

#include <functional>

#include "startmenu/shell/single_instance.h"

namespace menuvo::startmenu {

// The session of this process; 0 when it cannot be read.
DWORD CurrentSessionId();
// This process runs with an elevated token.
bool IsProcessElevated();
// The shell ("explorer.exe") of this session runs as an administrator; false when there is
// no shell in the session or its token cannot be opened.
bool IsShellUserAdmin();

// The guard itself: an elevated copy under a shell that is not elevated lets go of the
// single-instance name first (the unelevated copy the companion starts must not find it
// taken and end), then asks for the restart. True when this copy must end now.
bool HandOverToUnelevatedCopy(bool elevated, bool shellAdmin, SingleInstance& instance,
                              const std::function<void()>& requestRestart);

}  // namespace menuvo::startmenu
