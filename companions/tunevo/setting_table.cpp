#include "companions/tunevo/setting_table.h"

#include <array>

#include "common/ini/settings.h"
#include "common/text/text.h"

namespace menuvo::tunevo {

namespace {

constexpr Choice kFrequentStyles[] = {
    {0, L"Frequent_0", L"Do not show or record them"}, {1, L"Frequent_1", L"Sorted by name"}, {2, L"Frequent_2", L"Latest started first"}};
constexpr Choice kPowerActions[] = {
    {0, L"Power_0", L"Switch user"}, {1, L"Power_1", L"Log off"}, {2, L"Power_2", L"Lock"}, {3, L"Power_3", L"Restart"},
    {4, L"Power_4", L"Sleep"},       {5, L"Power_5", L"Hibernate"}, {6, L"Power_6", L"Shut down"}};
constexpr Choice kMenuStyles[] = {{0, L"MenuStyle_0", L"Square corners, plain background"},
                                  {1, L"MenuStyle_1", L"Rounded top corners, blurred background"}};
constexpr Choice kPresentations[] = {{0, L"Opens_0", L"The start menu"}, {1, L"Opens_1", L"The start screen as a panel"}};
constexpr Choice kIconSizes[] = {{1, L"IconSize_1", L"Large icons"}, {0, L"IconSize_0", L"Small icons"}};
constexpr Choice kFontSizes[] = {{0, L"FontSize_0", L"Normal"}, {1, L"FontSize_1", L"Large"}};
// The size of the start-screen panel, as the start menu program places it.
constexpr Choice kStartScreenStyles[] = {{0, L"StartScreen_0", L"Small (650 \x00D7 600 pixels)"},
                                         {1, L"StartScreen_1", L"Narrow (40 % wide, 90 % high)"},
                                         {2, L"StartScreen_2", L"Wide (75 % wide, 700 pixels high)"},
                                         {3, L"StartScreen_3", L"Large (75 % wide, 90 % high)"},
                                         {4, L"StartScreen_4", L"Full screen"}};
constexpr Choice kRowChoices[] = {{0, L"Row_0", L"Not shown"}, {1, L"Row_1", L"Link"}, {2, L"Row_2", L"Menu"}};

using P = Page;
using K = ValueKind;

constexpr SettingInfo Row(const wchar_t* key, int def, const wchar_t* caption, bool hasMenu) {
  return {P::RightColumn, L"Menu", key, K::RightItem, def, L"", caption, kRowChoices, 0, 0, def,
          hasMenu};
}

// In the order the pages show them.
const SettingInfo kTable[] = {
    // General
    {P::General, L"Main", L"Windows_Style", K::StyleText, 0, L"win8", L"Start button opens:",
     kPresentations},
    {P::General, L"Main", L"ShudownIndex", K::Choice, 6, L"", L"Power button action:",
     kPowerActions, 0, 0, 6},
    {P::General, L"Main", L"Frequently_Sytle", K::Choice, 2, L"", L"Frequently used programs:",
     kFrequentStyles, 0, 0, 2},
    {P::General, L"Main", L"recentprogramNumber", K::Number, 10, L"",
     L"Number of frequently used programs:", {}, ini::kMinListCount, ini::kMaxListCount},
    {P::General, L"Main", L"recent_items_Number", K::Number, 10, L"",
     L"Number of recent items:", {}, ini::kMinListCount, ini::kMaxListCount},
    {P::General, L"Main", L"Highlightnewly", K::Bool, 1, L"", L"Highlight newly installed programs"},
    {P::General, L"Main", L"SkipStartScreen", K::Bool, 1, L"", L"Go to the desktop at sign-in"},
    {P::General, L"Main", L"OpenMetroStyle", K::Choice, 1, L"", L"Start screen panel size:",
     kStartScreenStyles, 0, 0, 1},
    // Menu look
    {P::MenuLook, L"Main", L"win8Style", K::Choice, 0, L"", L"Menu style:", kMenuStyles, 0, 0, 0},
    {P::MenuLook, L"Main", L"IconSize", K::Choice, 1, L"", L"Icon size:", kIconSizes, 0, 0, 0},
    {P::MenuLook, L"Main", L"FontSize", K::Choice, 0, L"", L"Text size:", kFontSizes, 0, 0, 1},
    {P::MenuLook, L"Main", L"program_background_color_changes_with_system", K::Bool, 1, L"",
     L"Background colour follows the system colour"},
    {P::MenuLook, L"Main", L"DisableTransparency", K::Bool, 1, L"", L"Turn transparency off"},
    {P::MenuLook, L"Main", L"FontColor_Left", K::Colour, 0, L"", L"Text colour, left column:"},
    {P::MenuLook, L"Main", L"FontColor_Right", K::Colour, 0xFFFFFF, L"",
     L"Text colour, right column:"},
    {P::MenuLook, L"Main", L"Hide_account_picture", K::Bool, 0, L"", L"Hide the account picture"},
    {P::MenuLook, L"Main", L"UserAvatar", K::Picture, 0, L"", L"Picture instead of the account picture:"},
    // Right column, in the menu's row order
    Row(L"Personal Folder", 1, L"Personal folder", true),
    Row(L"Documenuts", 1, L"Documents", true),
    Row(L"Pictures", 1, L"Pictures", true),
    Row(L"Music", 1, L"Music", true),
    Row(L"Homegroup", 0, L"Homegroup", false),
    Row(L"Videos", 0, L"Videos", true),
    Row(L"Downloads", 0, L"Downloads", true),
    Row(L"Recorded TV", 0, L"Recorded TV", true),
    Row(L"Games", 1, L"Games", true),
    Row(L"Recent Items", 0, L"Recent Items", true),
    Row(L"Favorites", 0, L"Favorites", true),
    Row(L"Computer", 1, L"Computer", true),
    Row(L"Network", 0, L"Network", false),
    Row(L"Connect To", 0, L"Connect To", false),
    Row(L"MetroApps", 2, L"Metro apps", true),
    Row(L"Setting", 1, L"Settings", false),
    Row(L"Switch to Metro", 1, L"Switch to Metro", false),
    Row(L"Control Panel", 1, L"Control Panel", true),
    Row(L"Devices and Printers", 1, L"Devices and Printers", false),
    Row(L"Default Programs", 1, L"Default Programs", false),
    Row(L"Administrative Tools", 0, L"Administrative Tools", true),
    Row(L"Help and Support", 1, L"Help and Support", false),
    Row(L"Run...", 0, L"Run...", false),
    // Start button and keys
    {P::StartButton, L"Main", L"SkinName", K::Skin, 0, L"Rid8avovi", L"Start button skin:"},
    {P::StartButton, L"Main", L"LeftoOpenMetro", K::Bool, 0, L"",
     L"A click on the Start button opens the start screen"},
    {P::StartButton, L"Main", L"WinkeyoOpenMetro", K::Bool, 0, L"",
     L"The Windows key opens the start screen"},
    {P::StartButton, L"Main", L"DeactivateFullScreen", K::Bool, 1, L"",
     L"No shortcuts while a full-screen program is in front"},
    {P::StartButton, L"Main", L"HotSidebar", K::Bool, 0, L"", L"Show the side bar"},
    {P::StartButton, L"HotKey", L"Setting", K::HotKey, 0x8053, L"", L"Open the settings:"},
    {P::StartButton, L"HotKey", L"Metro", K::HotKey, 0x8058, L"", L"Switch to the start screen:"},
    {P::StartButton, L"HotKey", L"Run", K::HotKey, 0x8052, L"", L"Open the Run dialog:"},
    {P::StartButton, L"HotKey", L"Siderbar", K::HotKey, 0x8051, L"", L"Show or hide the side bar:"},
    // Language
    {P::Language, L"Main", L"Language", K::Language, 0, L"English", L"Language:"},
};

constexpr const wchar_t* kPageTitles[kPageCount] = {
    L"General", L"Menu look", L"Right column", L"Start button and keys", L"Search and index",
    L"Language"};

}  // namespace

std::span<const SettingInfo> SettingTable() { return kTable; }

int FindSetting(std::wstring_view section, std::wstring_view key) {
  for (size_t i = 0; i < std::size(kTable); ++i)
    if (text::EqualsNoCase(kTable[i].section, section) && text::EqualsNoCase(kTable[i].key, key))
      return int(i);
  return -1;
}

const wchar_t* PageTitle(Page page) { return kPageTitles[size_t(page)]; }

}  // namespace menuvo::tunevo
