#pragma once
// Decisions of the shell helpers that need no system call: taskbar edge from rectangles,
// Windows release from a version text, colour arithmetic, day windows, the "Program Files
// (x86)" fallback, ROT13, session-end requests. Kept pure so they can be tested with tables.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/text/text_core.h"

namespace menuvo::shell {

// Taskbar edge codes used everywhere.
inline constexpr int kEdgeBottom = 1;
inline constexpr int kEdgeLeft = 2;
inline constexpr int kEdgeTop = 3;
inline constexpr int kEdgeRight = 4;

// Edge code of an appbar edge value (ABE_LEFT, ABE_TOP, ABE_RIGHT, ABE_BOTTOM); bottom for
// anything else.
int EdgeFromAppbarEdge(UINT appbarEdge);
// Edge of a bar rectangle on its monitor: a bar wider than tall lies at the top or the bottom,
// whichever its centre is nearer; a taller one at the left or the right. Empty bar: bottom.
int EdgeFromRects(const RECT& bar, const RECT& monitor);

// 0 for "6.2", 1 for "6.3", -1 for any other major.minor; an empty text counts as 6.2.
int WindowsReleaseFromVersion(std::wstring_view version);

// Each of red, green and blue moved by delta and kept within 0..255. Colours are
// red + 256 * green + 65536 * blue.
COLORREF ShiftColor(COLORREF color, int delta);
// The accent from the window manager's 0xAARRGGBB colourisation colour, or nullopt when it
// must not be used (alpha 0 with a colour that is not black).
std::optional<COLORREF> AccentFromColorization(uint32_t argb);
// The accent from the registry's colour (0x..RRGGBB) and its balance in percent.
COLORREF AccentFromRegistry(uint32_t color, uint32_t balance);

// Local times are 100-nanosecond ticks since 1601 in local time (a FILETIME read as local);
// 0 means unset.
using LocalTime = int64_t;
inline constexpr int64_t kTicksPerSecond = 10'000'000;
inline constexpr int64_t kTicksPerDay = 24 * 3600 * kTicksPerSecond;
// True when the two times are less than 24 whole hours apart, either way round.
bool WithinDay(LocalTime a, LocalTime now);
// Drops what lies below an even second, as file ages in two-second steps do.
LocalTime TruncateToTwoSeconds(LocalTime time);

// Every "Program Files (x86)" (case matters) replaced by "Program Files".
std::wstring ReplaceProgramFilesX86(std::wstring_view path);

// UserAssist names are stored rotated (portable, shared with the usage records).
using text::Rot13;

// A path that LaunchItem opens as a shortcut: extension ".LNK" in any case.
bool IsShortcutPath(std::wstring_view path);

// Flags and reason of the session-end call for a kind of ExitWindowsByKind.
struct ExitRequest {
  UINT flags;
  DWORD reason;
};
std::optional<ExitRequest> ExitRequestFor(int kind);

// "%d.%d.%d.%d" of the two version words.
std::wstring FormatVersionNumbers(DWORD ms, DWORD ls);

}  // namespace menuvo::shell
