#pragma once
// Real keyboard and mouse input for the tests and benchmarks that drive windows as a user
// does: key strokes as a keyboard sends them (with scan codes and the extended-key mark),
// typed text, pointer moves, buttons and clicks.
#include <windows.h>

#include <initializer_list>
#include <string_view>

namespace menuvo::test_input {

// One key going down or coming up.
struct KeyStroke {
  WORD vk;
  bool up;
};
constexpr KeyStroke KeyDown(WORD vk) { return {vk, false}; }
constexpr KeyStroke KeyUp(WORD vk) { return {vk, true}; }

// Whether a keyboard sends the key with the E0 prefix (the arrows, the block above them,
// the right-hand Ctrl and Alt, the Windows and menu keys...): such keys carry
// KEYEVENTF_EXTENDEDKEY, or a program sees the keypad key of the same scan code.
bool IsExtendedKey(WORD vk);

// The input record of one stroke: the virtual key, its scan code, the extended-key mark
// where the key has one, and the sender's mark in dwExtraInfo.
INPUT KeyInput(KeyStroke stroke, ULONG_PTR extraInfo = 0);

// Sends the strokes in order as one burst (nothing else's input comes between them);
// whether all of them went in.
bool SendKeys(std::initializer_list<KeyStroke> strokes, ULONG_PTR extraInfo = 0);
// Presses and releases the key.
bool PressKey(WORD vk, ULONG_PTR extraInfo = 0);
// Presses the keys in order and lets go of them in reverse (Alt+X, Ctrl+Shift+Esc).
bool PressChord(std::initializer_list<WORD> keys);
// Types the text as characters (KEYEVENTF_UNICODE), whatever the keyboard layout.
bool TypeText(std::wstring_view text);

// Moves the pointer straight there, as one absolute mouse move.
void MoveMouse(POINT screen);
// Moves the pointer there the way a mouse does, arriving from a little away, so the window
// under it learns of it even when the pointer already rested on that spot; pumps this
// thread's messages while the move settles.
void MoveCursor(POINT at);
// Presses or releases mouse buttons where the pointer is (MOUSEEVENTF_* flags), in order.
void MouseButtons(std::initializer_list<DWORD> flags);
// Turns the wheel where the pointer is (WHEEL_DELTA per notch; negative is towards the user).
void MouseWheel(int delta);
// Moves there (MoveCursor) and clicks the left button.
void ClickAt(POINT at);
// Presses the left button at one point, moves in straight steps to another (pumping this
// thread's messages, so a drop target of the test works) and lets go there.
void DragFromTo(POINT from, POINT to);

}  // namespace menuvo::test_input
