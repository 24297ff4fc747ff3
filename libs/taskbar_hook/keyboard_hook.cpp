// The Windows key inside the shell: a low-level keyboard hook set by the taskbar's thread.
// It is called before the shell's own keyboard handling, decides with WindowsKeyFilter and
// never waits: the Start button is posted to, replays go through SendInput (queued).
#include <windows.h>

#include "common/protocol/messages.h"
#include "common/protocol/names.h"
#include "common/win/trace.h"
#include "shell_context.h"

namespace menuvo::taskbar_hook {
namespace {

INPUT MarkedKey(WORD vk, WORD scan, DWORD flags) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.wScan = scan;
  in.ki.dwFlags = flags;
  in.ki.dwExtraInfo = protocol::kSyntheticKeyMarker;
  return in;
}

// The shell gets the held Windows key and then this event, marked so they pass us.
void ReplayAfterWindowsKey(uint32_t windowsKey, const KBDLLHOOKSTRUCT& key) {
  DWORD flags = 0;
  if (key.flags & LLKHF_EXTENDED) flags |= KEYEVENTF_EXTENDEDKEY;
  if (key.flags & LLKHF_UP) flags |= KEYEVENTF_KEYUP;
  INPUT events[2] = {MarkedKey(WORD(windowsKey), 0, KEYEVENTF_EXTENDEDKEY),
                     MarkedKey(WORD(key.vkCode), WORD(key.scanCode), flags)};
  SendInput(2, events, sizeof(INPUT));
}

// Without a Start button the lone press is the shell's after all.
void HandOverWindowsKey(uint32_t windowsKey) {
  HWND button = FindWindowW(protocol::kStartButtonClass, protocol::kStartButtonCaption);
  if (button && PostMessageW(button, protocol::kMsgWindowsKey, 0, 0)) return;
  INPUT events[2] = {MarkedKey(WORD(windowsKey), 0, KEYEVENTF_EXTENDEDKEY),
                     MarkedKey(WORD(windowsKey), 0, KEYEVENTF_EXTENDEDKEY | KEYEVENTF_KEYUP)};
  SendInput(2, events, sizeof(INPUT));
}

bool Act(ShellContext& shell, const KBDLLHOOKSTRUCT& key) {
  const bool down = !(key.flags & LLKHF_UP);
  const bool marked = key.dwExtraInfo == protocol::kSyntheticKeyMarker;
  switch (shell.keys.Decide({key.vkCode, down, marked})) {
    case KeyVerdict::Pass:
      return false;
    case KeyVerdict::Swallow:
      return true;
    case KeyVerdict::HandOver:
      HandOverWindowsKey(key.vkCode);
      return true;
    case KeyVerdict::ReplayAfterWindows:
      ReplayAfterWindowsKey(shell.keys.HeldWindowsKey(), key);
      return true;
  }
  return false;
}

LRESULT CALLBACK KeyboardProc(int code, WPARAM wp, LPARAM lp) {
  try {
    if (code == HC_ACTION && Act(Shell(), *reinterpret_cast<const KBDLLHOOKSTRUCT*>(lp))) {
      return 1;
    }
  } catch (...) {
  }
  return CallNextHookEx(nullptr, code, wp, lp);
}

}  // namespace

bool HookKeyboard(ShellContext& shell) {
  if (shell.keyboardHook) return true;
  shell.keyboardHook = SetWindowsHookExW(WH_KEYBOARD_LL, KeyboardProc, shell.self, 0);
  if (!shell.keyboardHook) Trace(L"SetWindowsHookEx Failed ", GetLastError());
  return shell.keyboardHook != nullptr;
}

void UnhookKeyboard(ShellContext& shell) {
  if (shell.keyboardHook) UnhookWindowsHookEx(shell.keyboardHook);
  shell.keyboardHook = nullptr;
}

}  // namespace menuvo::taskbar_hook
