/*
 * Reads each setting from section Main of Main.ini through a new TIniFile, converting it to an
 * integer, a boolean, a string or a color, with a default for a missing key. Counts are clamped to
 * the list range before use. A few getters also store derived values in a caller's SettingsState.
 * GetIconSize sets itemHeight, which GetRecentProgramNumber then uses for menuMinHeight, so the
 * icon size should be read first. Two functions write: ToggleHotSidebar writes to Main.ini, and
 * ApplySkipStartScreen writes to the user's registry.
 */
#include "common/ini/settings.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "common/ini/data_folder.h"
#include "common/ini/ini_file.h"
#include "common/ini/taskbar_info.h"
#include "common/win/registry.h"

namespace menuvo::ini {

namespace {

// A std::wstring so each read binds it to the const std::wstring& parameter without building a
// temporary.
const std::wstring kMain = L"Main";

int ReadMainInteger(const wchar_t* key, int def) {
  // Each read constructs a fresh TIniFile, whose constructor also makes the folder exist and
  // clears a read-only attribute.
  return TIniFile(MainIniPath()).ReadInteger(kMain, key, def);
}

bool ReadMainBool(const wchar_t* key, bool def) {
  return TIniFile(MainIniPath()).ReadBool(kMain, key, def);
}

std::wstring ReadMainString(const wchar_t* key, const wchar_t* def) {
  return TIniFile(MainIniPath()).ReadString(kMain, key, def);
}

}  // namespace

// Only 1 selects 40; 0, 2 or any other value gives 20.
int ItemHeightFor(int iconSize) { return iconSize == 1 ? 40 : 20; }

// For example -5 becomes 0 and 1000 becomes 100.
int ClampListCount(int value) { return std::clamp(value, kMinListCount, kMaxListCount); }

int MenuMinHeightFor(int itemHeight, int count, int taskbarEdge, const RECT& workArea) {
  // Wide arithmetic: the inputs come from a file and a window, neither bounded here.
  const int64_t wanted = int64_t(itemHeight) * count + (taskbarEdge == kEdgeBottom ? 128 : 158);
  const int64_t room = int64_t(workArea.bottom) - workArea.top - 50;
  // The room is negative for a work area under 50 pixels tall, and the result is then negative
  // too. The final clamp keeps the cast to int in range.
  return int(std::clamp<int64_t>(std::min(room, wanted), INT_MIN, INT_MAX));
}

int GetFrequentlyStyle() { return ReadMainInteger(L"Frequently_Sytle", 2); }
bool IsFrequentlyStyleZero() { return GetFrequentlyStyle() == 0; }

int ReadRecentProgramNumber() { return ClampListCount(ReadMainInteger(L"recentprogramNumber", 10)); }

int GetRecentProgramNumber(SettingsState& state) {
  const int count = ReadRecentProgramNumber();
  // The count is read first, and the taskbar is queried only for the height.
  TaskbarInfo& taskbar = CurrentTaskbarInfo();
  state.menuMinHeight = MenuMinHeightFor(state.itemHeight, count, taskbar.Edge(),
                                         taskbar.WorkArea());
  return count;
}

int GetRecentItemsNumber() { return ClampListCount(ReadMainInteger(L"recent_items_Number", 10)); }
int GetShutdownIndex() { return ReadMainInteger(L"ShudownIndex", 6); }
bool GetHighlightNewly() { return ReadMainBool(L"Highlightnewly", true); }
bool GetHideAccountPicture() { return ReadMainBool(L"Hide_account_picture", false); }
bool IsStartScreenPanelMode() { return ReadMainString(L"Windows_Style", L"win8") != L"win8"; }
int GetWin8Style() { return ReadMainInteger(L"win8Style", 0); }
bool IsLargeFont() { return ReadMainInteger(L"FontSize", 0) != 0; }
bool GetLeftClickOpensMetro() { return ReadMainBool(L"LeftoOpenMetro", false); }
bool GetWinKeyOpensMetro() { return ReadMainBool(L"WinkeyoOpenMetro", false); }
bool GetBackgroundFollowsSystem() {
  return ReadMainBool(L"program_background_color_changes_with_system", true);
}
bool GetDisableTransparency() { return ReadMainBool(L"DisableTransparency", true); }

int GetIconSize(SettingsState& state) {
  const int size = ReadMainInteger(L"IconSize", 1);
  state.itemHeight = ItemHeightFor(size);
  return size;
}

// The stored integer is taken as the COLORREF bit pattern, so the file holds the color as its
// decimal value.
COLORREF GetFontColorLeft() { return COLORREF(ReadMainInteger(L"FontColor_Left", 0)); }
COLORREF GetFontColorRight() { return COLORREF(ReadMainInteger(L"FontColor_Right", 16777215)); }

void LoadUserAvatar(SettingsState& state) {
  state.userPicturePath = ReadMainString(L"UserAvatar", L"");
}

std::wstring GetLanguageName() { return ReadMainString(L"Language", L"English"); }
std::wstring GetSkinName() { return ReadMainString(L"SkinName", L"Rid8avovi"); }

std::optional<int> GetOpenMetroStyle() {
  const int style = ReadMainInteger(L"OpenMetroStyle", 1);
  // Values such as -1 or 5 give nullopt rather than being clamped.
  if (style < 0 || style > 4) return std::nullopt;
  return style;
}

bool GetDeactivateFullScreen() { return ReadMainBool(L"DeactivateFullScreen", true); }
bool GetSkipStartScreen() { return ReadMainBool(L"SkipStartScreen", true); }
bool GetHotSidebar() { return ReadMainBool(L"HotSidebar", false); }

bool ToggleHotSidebar() {
  TIniFile file(MainIniPath());
  // Both the read and the write go through one file object. A missing key counts as off, so the
  // first toggle writes 1.
  const bool turnedOn = !file.ReadBool(kMain, L"HotSidebar", false);
  file.WriteBool(kMain, L"HotSidebar", turnedOn);
  return turnedOn;
}

bool ApplySkipStartScreen() {
  // With the setting off, the registry is not touched.
  if (!GetSkipStartScreen()) return false;
  const win::RegKey key = win::RegKey::Open(
      HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartPage",
      KEY_SET_VALUE);
  // The key is opened for setting values only.
  return key.Valid() && key.WriteDword(L"OpenAtLogon", 0);
}

}  // namespace menuvo::ini
