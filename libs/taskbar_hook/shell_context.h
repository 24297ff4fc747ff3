#pragma once
// The hook component's one context inside the shell's process. Everything in it is used on
// the taskbar's thread only: the subclass procedures and the low-level keyboard hook (which
// the taskbar's thread installs, so it is called on that thread) are its only users.
#include <windows.h>

#include "band_room.h"
#include "taskbar_hold.h"
#include "taskbar_hook_abi.h"
#include "windows_key_filter.h"

namespace menuvo::taskbar_hook {

struct ShellContext {
  HookMessages messages;
  HMODULE self = nullptr;  // a reference of our own while subclasses point into us
  HWND taskbar = nullptr;
  HWND band = nullptr;
  HHOOK keyboardHook = nullptr;
  WindowsKeyFilter keys;
  BandRoom room;
  TaskbarHold hold;
};

ShellContext& Shell();

// Subclasses the taskbar and its band and hooks the keyboard; a second call only makes the
// room again when asked. makeRoom: the Start button shows, the band has to move for it.
bool Install(HWND taskbar, bool makeRoom);
// Gives the band its layout back, shows the taskbar's own Start button and stops the
// Windows-key interception (the Start button is going away).
void GiveTaskbarBack();
// GiveTaskbarBack, then takes every subclass and hook out. releaseSelf: also drop our own
// reference on the DLL, only when another one (the hook program's hook) keeps it loaded.
void Remove(bool releaseSelf);

// Keyboard hook (keyboard_hook.cpp).
bool HookKeyboard(ShellContext& shell);
void UnhookKeyboard(ShellContext& shell);

// The band's rectangle in the taskbar's client coordinates; whether the taskbar lies flat.
Rect BandInTaskbar(HWND band, HWND taskbar);
bool IsHorizontalTaskbar(HWND taskbar);

}  // namespace menuvo::taskbar_hook
