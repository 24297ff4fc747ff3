#pragma once
// The menu window's own pictures, built into the executable as PNG resources, grouped the
// way the window uses them. Every loader returns empty pictures for what the module lacks.
#include <windows.h>

#include <array>
#include <span>
#include <vector>

#include "ui/picture.h"

namespace menuvo::menu::skin {

// The nine pieces of the left panel, as the window is built (style 0: plain white).
struct LeftPanelPictures {
  ui::Picture topLeft, topCenter, topRight;
  ui::Picture centerLeft, center, centerRight;
  ui::Picture bottomLeft, bottomCenter, bottomRight;
};
LeftPanelPictures LoadLeftPanelPictures();

// One grey pixel, stretched: Image_Step1, Image_Step2 and Image_Search_bg.
ui::Picture LoadLeftSeparator();

// Image_Right_Step1 .. Image_Right_Step3, by index 0..2.
std::array<ui::Picture, 3> LoadRightSeparators();

// Image_SearchFrame's normal picture and its nine-part margins.
ui::Picture LoadSearchFrame();
inline constexpr int kSearchFrameMargins[4] = {16, 12, 16, 12};  // left, top, right, bottom

// Pictures 0 (normal) and 1 (hot) of ImageNote_SearchButton and
// ImageNote_SearchCloseButton; 24 x 24.
std::array<ui::Picture, 2> LoadMagnifierPictures();
std::array<ui::Picture, 2> LoadClearButtonPictures();

// Image_ProgramLogo: 0 in the lists view (points right), 1 in the All Programs view.
std::array<ui::Picture, 2> LoadProgramLogoPictures();
// Search_ImageNote_Logo.
ui::Picture LoadSeeMoreResultsLogo();
// ImageNote_Popup_N, the submenu arrow of a right-column row (5 x 9): 0 white, 1 dark.
std::array<ui::Picture, 2> LoadRowArrowPictures();

// The picture stores of the skin, in index order: ImageNote_Rounded (11),
// ImageNote_Shutdown_Left (12), ImageNote_Shutdown_Down (12), ImageNote_Treeview_Select (4).
std::vector<ui::Picture> LoadRoundedPictures();
std::vector<ui::Picture> LoadShutdownLeftPictures();
std::vector<ui::Picture> LoadShutdownDownPictures();
std::vector<ui::Picture> LoadTreeviewSelectPictures();
// Index of the first picture of a power-button set (normal, hover, pressed follow).
constexpr int PowerSetIndex(int set) { return 3 * set; }

// The border of style 1, painted by hand.
struct BorderPictures {
  ui::Picture top, bottom, left, right, topLeft, topRight;  // ImgTop, imgbottom, ...
};
BorderPictures LoadBorderPictures();

// Every picture resource with the size it is drawn at (for checks and tools).
struct PictureResource {
  const wchar_t* name;
  int width;
  int height;
};
std::span<const PictureResource> AllMenuPictureResources();

// One resource of the executable by name.
ui::Picture LoadMenuPicture(const wchar_t* name);

}  // namespace menuvo::menu::skin
