#pragma once
// Shell verbs by their localised names, through the shell's automation object, and the
// taskbar pin built on them.
#include <windows.h>

#include <string>

namespace menuvo::shell {

inline constexpr int kVerbDone = 0;
inline constexpr int kVerbItemNotFound = 252;
inline constexpr int kVerbMissing = 253;
inline constexpr int kVerbShellFailed = 254;
inline constexpr int kVerbNameUnknown = -2;

// Localised verb names from shell32.dll's strings: 0 pin to Start menu, 1 unpin from Start
// menu, 2 pin to taskbar, 3 unpin from taskbar; empty when unknown.
std::wstring GetShellVerbName(int kind);
// The same, from the string table of the given module (shell32.dll for GetShellVerbName).
std::wstring ShellVerbNameFrom(HMODULE strings, int kind);
// True when the item offers a verb of that name (ignoring case).
bool HasShellVerb(const std::wstring& path, const std::wstring& verbName);
// Runs the verb: kVerbDone, kVerbItemNotFound, kVerbMissing or kVerbShellFailed.
int InvokeShellVerb(const std::wstring& path, const std::wstring& verbName);
// The pin-to-taskbar verb on the item; kVerbNameUnknown when the system has no such verb.
int PinToTaskbar(const std::wstring& path, const std::wstring& name);
// Makes Explorer reload its pinned lists by pinning and unpinning a scratch file.
void RefreshPinnedLists();

}  // namespace menuvo::shell
