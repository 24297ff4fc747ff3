#pragma once
// The About window's rules that need no window: the contributors' scrolling and the version
// caption.
#include <string>

namespace menuvo::about {

// The contributors' list starts at the panel's bottom and leaves at the top.
inline constexpr int kScrollRestartTop = 165;
inline constexpr int kScrollLowestTop = -288;
inline constexpr unsigned kScrollStepMs = 40;
inline constexpr int kScrollDelayMs = 1000;

// Where the list goes on the next tick: one pixel up, back to the panel's bottom once it
// has moved below the lowest top.
int NextScrollTop(int top);

// "v" and the start menu program's file version ("Unknown" when it has none).
std::wstring VersionCaption(const std::wstring& fileVersion);

// The window's system command that moves it with the mouse, as a drag on a caption does.
inline constexpr unsigned kMoveByCaption = 0xF012;

}  // namespace menuvo::about
