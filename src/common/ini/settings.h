#pragma once
// Typed getters for section Main of Main.ini. Each one opens the file, reads one key and
// closes it again, so a change written by the settings program is seen at the next call.
#include <windows.h>

#include <optional>
#include <string>

namespace menuvo::ini {

// Values some getters leave behind for other parts of the menu to read. The program owns
// one of these in its context.
struct SettingsState {
  int itemHeight = 40;      // row height of the program lists, set by GetIconSize
  int menuMinHeight = 0;    // set by GetRecentProgramNumber
  std::wstring userPicturePath;  // set by LoadUserAvatar
};

inline constexpr COLORREF kFixedMenuBackground = 15769444;  // 0xF09F64

// Counts read from the file are kept to this range before any use: a huge or negative value
// typed into Main.ini must not overflow the menu's height arithmetic or its list limits.
inline constexpr int kMinListCount = 0;
inline constexpr int kMaxListCount = 100;
int ClampListCount(int value);

int GetFrequentlyStyle();
bool IsFrequentlyStyleZero();
// Clamped with ClampListCount. Also sets state.menuMinHeight from the taskbar (see
// MenuMinHeightFor).
int GetRecentProgramNumber(SettingsState& state);
// The same number alone, without asking where the taskbar is (the lists' limits).
int ReadRecentProgramNumber();
// Clamped with ClampListCount.
int GetRecentItemsNumber();
int GetShutdownIndex();
bool GetHighlightNewly();
bool GetHideAccountPicture();
// True unless Windows_Style is exactly "win8" (case matters).
bool IsStartScreenPanelMode();
int GetWin8Style();
bool IsLargeFont();
bool GetLeftClickOpensMetro();
bool GetWinKeyOpensMetro();
bool GetBackgroundFollowsSystem();
bool GetDisableTransparency();
// Also sets state.itemHeight (see ItemHeightFor).
int GetIconSize(SettingsState& state);
COLORREF GetFontColorLeft();
COLORREF GetFontColorRight();
// Stores UserAvatar in state.userPicturePath.
void LoadUserAvatar(SettingsState& state);
std::wstring GetLanguageName();
std::wstring GetSkinName();
// The start-screen style when it is 0 to 4; nullopt keeps the current one.
std::optional<int> GetOpenMetroStyle();
bool GetDeactivateFullScreen();
bool GetSkipStartScreen();
bool GetHotSidebar();
// Reads HotSidebar, writes back its negation and returns the new state.
bool ToggleHotSidebar();

// With SkipStartScreen on, sets "OpenAtLogon" = 0 under the user's StartPage key when that
// key exists (it is never created). True when the value was written.
bool ApplySkipStartScreen();

// 40 for large icons (IconSize 1), else 20.
int ItemHeightFor(int iconSize);
// itemHeight x count + 128 (bottom taskbar) or + 158 (other edges), at most the work
// area's height - 50.
int MenuMinHeightFor(int itemHeight, int count, int taskbarEdge, const RECT& workArea);

}  // namespace menuvo::ini
