/*
 * Loads the menu window's pictures by resource name from the running executable, each through
 * LoadMenuPicture, and groups them into the structs, arrays and vectors the window draws from.
 * Numbered sets build each name by appending a decimal index to a prefix, so "MENU_ROUNDED_" with
 * 11 gives MENU_ROUNDED_0 .. MENU_ROUNDED_10. Fixed-size sets go through LoadArray, counted stores
 * through LoadNumbered, and the nine-part panel and the border are filled member by member through
 * LoadSet. kResources is a separate list of the same names with their drawn sizes, read only
 * through AllMenuPictureResources, and nothing here checks it against the loaders.
 */
#include "startmenu/menu/skin/menu_pictures.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace menuvo::menu::skin {
namespace {

// Each name the loaders below build appears here exactly once. The sizes are the ones the pictures
// are drawn at, and no loader reads them.
constexpr PictureResource kResources[] = {
    {L"MENU_PANEL_TOPLEFT", 6, 6},      {L"MENU_PANEL_TOPCENTER", 2, 6},
    {L"MENU_PANEL_TOPRIGHT", 6, 6},     {L"MENU_PANEL_CENTERLEFT", 6, 2},
    {L"MENU_PANEL_CENTER", 2, 2},       {L"MENU_PANEL_CENTERRIGHT", 6, 2},
    {L"MENU_PANEL_BOTTOMLEFT", 6, 6},   {L"MENU_PANEL_BOTTOMCENTER", 2, 6},
    {L"MENU_PANEL_BOTTOMRIGHT", 6, 6},  {L"MENU_LEFT_SEPARATOR", 1, 1},
    {L"MENU_RIGHT_SEPARATOR_LIGHT", 2, 2}, {L"MENU_RIGHT_SEPARATOR_DARK", 2, 2},
    {L"MENU_SEARCH_FRAME", 40, 30},     {L"MENU_MAGNIFIER_0", 24, 24},
    {L"MENU_MAGNIFIER_1", 24, 24},      {L"MENU_CLEAR_0", 24, 24},
    {L"MENU_CLEAR_1", 24, 24},          {L"MENU_PROGRAM_LOGO_0", 7, 9},
    {L"MENU_PROGRAM_LOGO_1", 7, 9},     {L"MENU_SEE_MORE_LOGO", 16, 16},
    {L"MENU_ROUNDED_0", 138, 34},       {L"MENU_ROUNDED_1", 138, 34},
    {L"MENU_ROUNDED_2", 6, 6},          {L"MENU_ROUNDED_3", 2, 6},
    {L"MENU_ROUNDED_4", 6, 6},          {L"MENU_ROUNDED_5", 6, 2},
    {L"MENU_ROUNDED_6", 6, 6},          {L"MENU_ROUNDED_7", 2, 6},
    {L"MENU_ROUNDED_8", 6, 6},          {L"MENU_ROUNDED_9", 6, 2},
    {L"MENU_ROUNDED_10", 2, 2},
    {L"MENU_SHUTDOWN_LEFT_0", 104, 30}, {L"MENU_SHUTDOWN_LEFT_1", 104, 30},
    {L"MENU_SHUTDOWN_LEFT_2", 104, 30}, {L"MENU_SHUTDOWN_LEFT_3", 104, 30},
    {L"MENU_SHUTDOWN_LEFT_4", 104, 30}, {L"MENU_SHUTDOWN_LEFT_5", 104, 30},
    {L"MENU_SHUTDOWN_LEFT_6", 67, 30},  {L"MENU_SHUTDOWN_LEFT_7", 67, 30},
    {L"MENU_SHUTDOWN_LEFT_8", 67, 30},  {L"MENU_SHUTDOWN_LEFT_9", 67, 30},
    {L"MENU_SHUTDOWN_LEFT_10", 67, 30}, {L"MENU_SHUTDOWN_LEFT_11", 67, 30},
    {L"MENU_SHUTDOWN_DOWN_0", 26, 30},  {L"MENU_SHUTDOWN_DOWN_1", 26, 30},
    {L"MENU_SHUTDOWN_DOWN_2", 26, 30},  {L"MENU_SHUTDOWN_DOWN_3", 26, 30},
    {L"MENU_SHUTDOWN_DOWN_4", 26, 30},  {L"MENU_SHUTDOWN_DOWN_5", 26, 30},
    {L"MENU_SHUTDOWN_DOWN_6", 26, 30},  {L"MENU_SHUTDOWN_DOWN_7", 26, 30},
    {L"MENU_SHUTDOWN_DOWN_8", 26, 30},  {L"MENU_SHUTDOWN_DOWN_9", 26, 30},
    {L"MENU_SHUTDOWN_DOWN_10", 26, 30}, {L"MENU_SHUTDOWN_DOWN_11", 26, 30},
    {L"MENU_TREEVIEW_SELECT_0", 246, 40}, {L"MENU_TREEVIEW_SELECT_1", 246, 20},
    {L"MENU_TREEVIEW_SELECT_2", 240, 36}, {L"MENU_TREEVIEW_SELECT_3", 246, 36},
    {L"MENU_BORDER_TOP", 2, 2},         {L"MENU_BORDER_BOTTOM", 2, 2},
    {L"MENU_BORDER_LEFT", 2, 2},        {L"MENU_BORDER_RIGHT", 2, 2},
    {L"MENU_BORDER_TOPLEFT", 5, 5},     {L"MENU_BORDER_TOPRIGHT", 5, 5},
    {L"MENU_ROW_ARROW_0", 5, 9},        {L"MENU_ROW_ARROW_1", 5, 9},
};

// The vector index equals the resource's number: slot i holds prefix + i. count must not be
// negative, because it is cast to size_t for reserve.
std::vector<ui::Picture> LoadNumbered(const std::wstring& prefix, int count) {
  std::vector<ui::Picture> pictures;
  pictures.reserve(size_t(count));
  // std::to_wstring writes no leading zeros, so the eleventh picture is "..._10", never "..._010".
  for (int i = 0; i < count; ++i) pictures.push_back(LoadMenuPicture((prefix + std::to_wstring(i)).c_str()));
  return pictures;
}

// Same naming as LoadNumbered with the count fixed at compile time; each default-constructed slot
// is overwritten in order, so slot i holds prefix + i.
template <size_t N>
std::array<ui::Picture, N> LoadArray(const std::wstring& prefix) {
  std::array<ui::Picture, N> pictures;
  for (size_t i = 0; i < N; ++i) pictures[i] = LoadMenuPicture((prefix + std::to_wstring(i)).c_str());
  return pictures;
}

// A struct of pictures filled member by member from named resources.
template <typename Set>
Set LoadSet(std::initializer_list<std::pair<ui::Picture Set::*, const wchar_t*>> members) {
  // Set must be default-constructible; a member missing from the list keeps its default picture.
  Set set;
  // Each pair names its own member, so the list's order does not matter; a member listed twice
  // ends up with the last one loaded.
  for (const auto& [member, name] : members) set.*member = LoadMenuPicture(name);
  return set;
}

}  // namespace

// GetModuleHandleW(nullptr) is the process's executable, so the pictures are looked up there even
// when this code runs from a DLL.
ui::Picture LoadMenuPicture(const wchar_t* name) {
  return ui::Picture::FromResource(GetModuleHandleW(nullptr), name);
}

// A view of the static table, valid for the life of the program.
std::span<const PictureResource> AllMenuPictureResources() { return kResources; }

LeftPanelPictures LoadLeftPanelPictures() {
  using P = LeftPanelPictures;
  return LoadSet<P>({{&P::topLeft, L"MENU_PANEL_TOPLEFT"}, {&P::topCenter, L"MENU_PANEL_TOPCENTER"},
                     {&P::topRight, L"MENU_PANEL_TOPRIGHT"}, {&P::centerLeft, L"MENU_PANEL_CENTERLEFT"},
                     {&P::center, L"MENU_PANEL_CENTER"}, {&P::centerRight, L"MENU_PANEL_CENTERRIGHT"},
                     {&P::bottomLeft, L"MENU_PANEL_BOTTOMLEFT"},
                     {&P::bottomCenter, L"MENU_PANEL_BOTTOMCENTER"},
                     {&P::bottomRight, L"MENU_PANEL_BOTTOMRIGHT"}});
}

ui::Picture LoadLeftSeparator() { return LoadMenuPicture(L"MENU_LEFT_SEPARATOR"); }

std::array<ui::Picture, 3> LoadRightSeparators() {
  // The lighter line between the user's folders and the places, and between the tools;
  // the darker one sets the Metro group apart.
  const ui::Picture light = LoadMenuPicture(L"MENU_RIGHT_SEPARATOR_LIGHT");
  // Indices 0 and 2 both hold the light picture, loaded once; index 1 holds the dark one.
  return {light, LoadMenuPicture(L"MENU_RIGHT_SEPARATOR_DARK"), light};
}

ui::Picture LoadSearchFrame() { return LoadMenuPicture(L"MENU_SEARCH_FRAME"); }
// For each of these pairs, slot 0 is prefix + "0" (normal) and slot 1 is prefix + "1" (hot).
std::array<ui::Picture, 2> LoadMagnifierPictures() { return LoadArray<2>(L"MENU_MAGNIFIER_"); }
std::array<ui::Picture, 2> LoadClearButtonPictures() { return LoadArray<2>(L"MENU_CLEAR_"); }
std::array<ui::Picture, 2> LoadProgramLogoPictures() { return LoadArray<2>(L"MENU_PROGRAM_LOGO_"); }
ui::Picture LoadSeeMoreResultsLogo() { return LoadMenuPicture(L"MENU_SEE_MORE_LOGO"); }
std::array<ui::Picture, 2> LoadRowArrowPictures() { return LoadArray<2>(L"MENU_ROW_ARROW_"); }

// These counts must match the numbered names in kResources: 11 rounded, 12 for each shutdown set,
// 4 treeview.
std::vector<ui::Picture> LoadRoundedPictures() { return LoadNumbered(L"MENU_ROUNDED_", 11); }
std::vector<ui::Picture> LoadShutdownLeftPictures() { return LoadNumbered(L"MENU_SHUTDOWN_LEFT_", 12); }
std::vector<ui::Picture> LoadShutdownDownPictures() { return LoadNumbered(L"MENU_SHUTDOWN_DOWN_", 12); }
std::vector<ui::Picture> LoadTreeviewSelectPictures() { return LoadNumbered(L"MENU_TREEVIEW_SELECT_", 4); }

BorderPictures LoadBorderPictures() {
  using P = BorderPictures;
  return LoadSet<P>({{&P::top, L"MENU_BORDER_TOP"}, {&P::bottom, L"MENU_BORDER_BOTTOM"},
                     {&P::left, L"MENU_BORDER_LEFT"}, {&P::right, L"MENU_BORDER_RIGHT"},
                     {&P::topLeft, L"MENU_BORDER_TOPLEFT"}, {&P::topRight, L"MENU_BORDER_TOPRIGHT"}});
}

}  // namespace menuvo::menu::skin
