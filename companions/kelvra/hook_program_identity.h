#pragma once
// How other programs find and address the hook program: its switch and its window (a
// hidden top-level window, so that it hears the shell's "TaskbarCreated" broadcast; closing
// it ends the program with the taskbar given back).
#include <windows.h>

namespace menuvo::companions {

inline constexpr wchar_t kHookProgramSwitch[] = L"/hook";
// Kelvra.exe /end asks the hook program of its own session to end (the companion service,
// outside the session, cannot reach the session's windows itself).
inline constexpr wchar_t kHookProgramEndSwitch[] = L"/end";
// The stand-in companion server's switch for a run with the real hook program: it leaves
// "KelvraWinEnable_Name" to the hook program.
inline constexpr wchar_t kKelvraWinOnlySwitch[] = L"--kelvra-win-only";
inline constexpr wchar_t kHookProgramClass[] = L"KelvraHookProgram";
inline constexpr wchar_t kHookProgramCaption[] = L"Kelvra";
// The hook program of this session, or null.
inline HWND FindHookProgramWindow() { return FindWindowW(kHookProgramClass, kHookProgramCaption); }
// One hook program per session: the second one ends at once.
inline constexpr wchar_t kHookProgramMutex[] = L"Local\\Menuvo.Kelvra.HookProgram";

}  // namespace menuvo::companions
