#pragma once
// What the hook program and the hook component inside the shell agree on: the DLL, its
// hook procedure and the registered messages the hook program sends to the taskbar.
#include <windows.h>

namespace menuvo::taskbar_hook {

inline constexpr wchar_t kHookDllName[] = L"TaskbarHook.dll";
// A WH_GETMESSAGE procedure, set on the taskbar's thread.
inline constexpr char kGetMessageHookProc[] = "TaskbarHookGetMessage";

// Registered message names, each sent or posted to the taskbar ("Shell_TrayWnd").
// Install (posted, seen by the hook procedure): wParam 1 when the Start button is showing
// and the band needs its room made again (a restarted shell), else 0.
inline constexpr wchar_t kInstallMessage[] = L"Menuvo.TaskbarHook.Install";
// Query (sent): an installed component answers kInstalledAnswer.
inline constexpr wchar_t kQueryMessage[] = L"Menuvo.TaskbarHook.Query";
// Keys (sent): wParam 0 switches the Windows-key interception off, 1 on.
inline constexpr wchar_t kKeysMessage[] = L"Menuvo.TaskbarHook.Keys";
// Remove (sent): give the taskbar back and take every subclass and hook out.
inline constexpr wchar_t kRemoveMessage[] = L"Menuvo.TaskbarHook.Remove";

inline constexpr LRESULT kInstalledAnswer = 0x4B48'4F4B;

struct HookMessages {
  UINT install = RegisterWindowMessageW(kInstallMessage);
  UINT query = RegisterWindowMessageW(kQueryMessage);
  UINT keys = RegisterWindowMessageW(kKeysMessage);
  UINT remove = RegisterWindowMessageW(kRemoveMessage);
};

}  // namespace menuvo::taskbar_hook
