// The Windows key inside the shell: a low-level keyboard hook set by the taskbar's thread.
// It is called before the shell's own keyboard handling, decides with WindowsKeyFilter and
// never waits: the Start button is posted to, the mask goes through SendInput (queued).
#include <windows.h>

#include "common/protocol/messages.h"
#include "common/protocol/names.h"
#include "common/win/trace.h"
#include "shell_context.h"

namespace menuvo::taskbar_hook {
namespace {

INPUT MarkedKey(WORD vk, DWORD flags) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.dwFlags = flags;
  in.ki.dwExtraInfo = protocol::kSyntheticKeyMarker;
  return in;
}

// The release of a lone press, taken from the shell: it sees a key nobody uses between the
// press and a release of ours, a combination that opens nothing. Then the Start button gets
// the press. Without a Start button the release passes and the press stays the shell's.
bool HandOverWindowsKey(uint32_t windowsKey) {
  HWND button = FindWindowW(protocol::kStartButtonClass, protocol::kStartButtonCaption);
  if (!button) return false;
  INPUT events[3] = {MarkedKey(WORD(kVkMask), 0), MarkedKey(WORD(kVkMask), KEYEVENTF_KEYUP),
                     MarkedKey(WORD(windowsKey), KEYEVENTF_EXTENDEDKEY | KEYEVENTF_KEYUP)};
  SendInput(3, events, sizeof(INPUT));
  PostMessageW(button, protocol::kMsgWindowsKey, 0, 0);
  return true;
}

// Whether the event is taken from the shell.
bool Take(ShellContext& shell, const KBDLLHOOKSTRUCT& key) {
  const bool down = !(key.flags & LLKHF_UP);
  const bool marked = key.dwExtraInfo == protocol::kSyntheticKeyMarker;
  if (shell.keys.Decide({key.vkCode, down, marked}) != KeyVerdict::HandOver) return false;
  return HandOverWindowsKey(key.vkCode);
}

LRESULT CALLBACK KeyboardProc(int code, WPARAM wp, LPARAM lp) {
  try {
    if (code == HC_ACTION && Take(Shell(), *reinterpret_cast<const KBDLLHOOKSTRUCT*>(lp))) {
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
