#pragma once
// Starting the outside companions, keeping the hot corners applied and the one-second
// watchdog over the shell hook.
#include <string>

#include "startmenu/shell/app_context.h"

namespace menuvo::startmenu {

// Run while the menu window is created, before its data thread: stops old service
// installers, tells the hook server to stop, learns the Windows bitness, starts the checker,
// applies the hot corners and hides the taskbar's own Start button.
void StartCompanions(AppContext& app);
// At the end of the menu window's creation: asks the hook server to start the hook program.
void RequestHookProgram(AppContext& app);
void EnsureHotCorners(const AppContext& app);
// One second of the watchdog (runs on the user-interface thread).
void WatchdogTick(AppContext& app);
// The heartbeat answer 0xC98.
void OnHeartbeatAnswer(AppContext& app, LPARAM value);
// A process of that executable name runs in the active console session.
bool IsRunningInConsoleSession(const AppContext& app, const std::wstring& fileName);
// The active console session, -1 when it cannot be read.
long ReadConsoleSession();

}  // namespace menuvo::startmenu
