#pragma once
// How other programs find and address the hook program: its switch and its window (a
// hidden top-level window, so that it hears the shell's "TaskbarCreated" broadcast; closing
// it ends the program with the taskbar given back).
namespace menuvo::companions {

inline constexpr wchar_t kHookProgramSwitch[] = L"/hook";
// Kelvra.exe /end asks the hook program of its own session to end (the companion service,
// outside the session, cannot reach the session's windows itself).
inline constexpr wchar_t kHookProgramEndSwitch[] = L"/end";
inline constexpr wchar_t kHookProgramClass[] = L"KelvraHookProgram";
inline constexpr wchar_t kHookProgramCaption[] = L"Kelvra";

}  // namespace menuvo::companions
