#pragma once
// Ending this session's start menu program and hook program the way the user's Exit command
// does, so the taskbar is given back before their files are removed or replaced (the
// installer runs "Probik.exe /Exit" first when it uninstalls or upgrades).
#include <windows.h>

namespace menuvo::companions {

inline constexpr wchar_t kArgExit[] = L"/Exit";

// Posts WM_CLOSE to the window and waits up to timeoutMs for its process to end; false when
// it did not in time.
bool CloseAndWait(HWND window, DWORD timeoutMs);

// Asks the start menu program of this session to exit (its Start button's exit message) and
// waits for it, ending it only when it does not within ten seconds; then closes the hook
// program if it still runs. True when neither runs any more.
bool EndSessionPrograms();

}  // namespace menuvo::companions
