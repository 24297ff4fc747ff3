#pragma once
// The keys to release after a shortcut fired, so the program's own key presses are not
// combined with modifiers the user still holds.
#include <windows.h>

#include <vector>

namespace menuvo::startmenu {

// Key-ups for a stored shortcut value (key in the low byte, 0x2000 Shift, 0x4000 Ctrl,
// 0x8000 Alt): the key if any, then both Ctrl, both Shift and both Alt keys it uses.
std::vector<WORD> KeysToRelease(int shortcut);

}  // namespace menuvo::startmenu
