#pragma once
// Private window message numbers between the programs, with the parameter values that have
// a fixed meaning.
#include <windows.h>

namespace menuvo::protocol {

// To the Start button.
inline constexpr UINT kMsgWindowsKey = 0x7E8;        // 0 / 1: start screen, other: menu
inline constexpr LPARAM kWindowsKeyStartScreen = 1;
inline constexpr UINT kMsgToggleMenu = 0x7EA;        // 0 / 0
inline constexpr UINT kMsgHideButton = 0x7ED;        // close menu, hide, restore taskbar
inline constexpr UINT kMsgExitFromButton = 0xE5A;

// To the menu window.
inline constexpr UINT kMsgHeartbeat = 0xC98;         // both ways: 0 / heartbeat value
inline constexpr UINT kMsgHookProgramAlive = 0xC99;
inline constexpr UINT kMsgApplyHotCornersOnce = 0x52C;
inline constexpr UINT kMsgHotCornerLevel = 0xDC6;    // 0 / level
inline constexpr UINT kMsgSettingsChanged = 0xE28;
inline constexpr UINT kMsgExitFromMenu = 0x4C8;
inline constexpr UINT kMsgRefreshAccountName = 0x537;

// To the taskbar band (handled by the hook component).
inline constexpr UINT kMsgRoomForButton = 0x7E9;     // 1 / 0 sent: made; 0 / 0 posted: undone
inline constexpr UINT kMsgBandNotice = 0xDC8;        // lParam below; wParam 0 or menu window
inline constexpr LPARAM kBandSidebarOff = 0;
inline constexpr LPARAM kBandSidebarOn = 1;
inline constexpr LPARAM kBandMenuOpening = 2;
inline constexpr LPARAM kBandMenuHidden = 3;
inline constexpr LPARAM kBandMenuShown = 4;
// To the taskbar: WM_NULL with this lParam (the Start button goes away / companions restart).
inline constexpr LPARAM kTaskbarGoingAway = 0xD81;

// To the service installer's window.
inline constexpr UINT kMsgServiceHotCorners = 0xDC4;  // 0 / 3 apply; 0 / 4 first heartbeat
inline constexpr LPARAM kServiceApplyHotCorners = 3;
inline constexpr LPARAM kServiceFirstHeartbeat = 4;
inline constexpr UINT kMsgSendControlPanelList = 0xDC9;  // 0 / receiver window (or 0)

// To the settings program's window.
inline constexpr UINT kMsgSidebarToggled = 0x7EB;

// The search-index program's own exit message (to its main window).
inline constexpr UINT kMsgIndexerExit = 0x8136;

// Callback of the start menu program's full-screen appbar.
inline constexpr UINT kMsgFullScreenAppbar = 0x720;

// WM_COPYDATA codes (dwData).
inline constexpr ULONG_PTR kCopyControlPanelItem = 3530;   // service -> menu, 524-byte record
inline constexpr ULONG_PTR kCopyControlPanelDone = 3531;   // service -> menu, empty
inline constexpr ULONG_PTR kCopyOpenControlPanelItem = 3532;  // menu -> service, name
inline constexpr ULONG_PTR kCopyItemRightClick = 3535;     // menu -> service, path
inline constexpr ULONG_PTR kCopyShowProperties = 3536;     // menu -> service, path

}  // namespace menuvo::protocol
