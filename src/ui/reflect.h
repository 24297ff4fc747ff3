#pragma once
// Messages a parent window receives about a child (WM_COMMAND, WM_NOTIFY, WM_CTLCOLOR...,
// WM_DRAWITEM...) are handed to the child's object as kReflectBase + message, so each
// control handles its own notifications. Unhandled ones get the parent's default handling.
#include <windows.h>

namespace menuvo::ui {

inline constexpr UINT kReflectBase = 0xBC00;

// The child window a parent notification is about, or null.
HWND ReflectTarget(UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace menuvo::ui
