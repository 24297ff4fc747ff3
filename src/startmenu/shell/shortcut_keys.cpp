/*
 * Splits a stored shortcut value into key-ups: the low-byte key if nonzero, then both left and
 * right keys of each modifier bit that is set.
 */
#include "shortcut_keys.h"

namespace menuvo::startmenu {

std::vector<WORD> KeysToRelease(int shortcut) {
  std::vector<WORD> keys;
  if (const WORD key = WORD(shortcut & 0xFF)) keys.push_back(key);
  if (shortcut & 0x4000) keys.insert(keys.end(), {VK_LCONTROL, VK_RCONTROL});
  if (shortcut & 0x2000) keys.insert(keys.end(), {VK_LSHIFT, VK_RSHIFT});
  if (shortcut & 0x8000) keys.insert(keys.end(), {VK_LMENU, VK_RMENU});
  return keys;
}

}  // namespace menuvo::startmenu
