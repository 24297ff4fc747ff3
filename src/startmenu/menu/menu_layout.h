#pragma once
// The menu window's geometry as plain arithmetic: its height for a show, the nine pieces of
// the left panel, the frame (search box, All Programs row, power row), the lists and the
// width the right column's captions ask for. The window applies the rectangles; tests
// check them with tables.
#include <windows.h>

namespace menuvo::menu {

inline constexpr int kMenuMinimumHeight = 185;
inline constexpr int kWorkAreaMargin = 50;
inline constexpr int kDefaultMenuWidth = 410;
inline constexpr int kDesignMenuHeight = 533;
inline constexpr int kLeftPanelWidth = 253;
inline constexpr int kPanelCorner = 6;      // corners of the left panel are 6 x 6
inline constexpr int kPanelEdge = 6;        // CL and CR: the side pieces are 6 wide
inline constexpr int kListLeft = 9;
inline constexpr int kListTop = 10;
inline constexpr int kSearchFrameHeight = 30;
inline constexpr int kProgramsRowHeight = 35;
inline constexpr int kSearchButtonSize = 24;
inline constexpr int kPowerButtonLeft = 275;
inline constexpr int kEditLeft = 20;

// PrepareShow's height before the lists are filled: the larger of the minimum height and
// the right column, at most the work area less 50, at least 185.
int MenuHeightForShow(int menuMinHeight, int rightColumnHeight, int workAreaHeight);
// After the pinned list is filled: ten pixels less when there are no pinned rows or the
// frequent list would have no room for one row.
int MenuHeightAfterPinned(int menuHeight, int pinnedRows, int itemHeight);

// The nine pieces of the left panel, 253 wide from (6, 6) down to the height less 8.
struct BackgroundPieces {
  RECT topLeft, topCenter, topRight;
  RECT centerLeft, center, centerRight;
  RECT bottomLeft, bottomCenter, bottomRight;
};
// panelWidth: 253 in the lists view; the whole window in the search view.
BackgroundPieces LayoutBackgroundFor(int height, int panelWidth = kLeftPanelWidth);
// The panel width of the search view: it reaches over the right column.
int SearchPanelWidth(int windowWidth);

struct FrameInput {
  int height = kDesignMenuHeight;   // H
  int clientWidth = kDefaultMenuWidth;
  bool largeText = false;
  int programsRowLeft = 12;         // ImageNote_ProgramLeft's left (LayoutLists sets it)
  int logoWidth = 16;               // Search_ImageNote_Logo's width
  int powerButtonWidth = 104;       // ImageNote_ShotDown_Left's width
};

struct FrameLayout {
  RECT searchPanel;        // pnl_SearchClient without its height (set by the lists)
  int listWidth;           // the three trees
  RECT step2;              // Pnl_Step2
  RECT searchFrame;        // Image_SearchFrame
  RECT searchBackground;   // Image_Search_bg
  POINT searchButton;      // ImageNote_SearchButton and ImageNote_SearchCloseButton
  int programsRowTop;      // ImageNote_ProgramLeft, Search_ImageNote_Left, PaintBox_Programs
  POINT programLogo;       // Image_ProgramLogo
  POINT programCaption;    // lbl_Program
  RECT edit;               // Edit_Search
  int moreResultsLeft;     // Search_ImageNote_Left
  int moreResultsWidth;
  POINT moreResultsLogo;   // Search_ImageNote_Logo
  POINT moreResultsCaption;  // Search_Label_Title
  POINT powerButton;       // ImageNote_ShotDown_Left
  POINT powerArrow;        // ImageNote_PopMenu
  POINT powerCaption;      // lab_Powner
};
FrameLayout LayoutFrameFor(const FrameInput& in);

// The power row as LayoutFrame and LayoutLists place it.
struct PowerRow {
  POINT button, arrow, caption;
};
PowerRow LayoutPowerRow(int searchFrameTop, int powerButtonWidth, bool largeText);

struct ListsInput {
  int pinnedRows = 0;
  int pinnedHeight = 0;       // TreeView_UserPind's height after it was filled
  int step2Top = 0;           // Pnl_Step2's top (LayoutFrame)
};

struct ListsLayout {
  bool pinnedVisible;
  int frequentTop;
  int frequentHeight;
  int programTop;
  int programHeight;        // TreeView_Program, and the search panel
  int step1Top;             // Pnl_Step1 (when the pinned list is visible)
  int programsRowLeft;      // ImageNote_ProgramLeft and PaintBox_Programs
  int programsRowWidth;
};
ListsLayout LayoutListsFor(const ListsInput& in);
// The frequent list's height: down to the separator above the All Programs row.
int FitFrequentHeight(bool pinnedVisible, int step1Top, int frequentTop, int step2Top);

// What the widest right-column caption asks of the window.
struct RightColumnWidth {
  int windowWidth;   // 410, or the caption's width + 310
  int labelWidth;    // every right-column label
  int buttonWidth;   // every row button: 136 + the excess over 100
  int separatorWidth;  // Image_Right_Step1..3: the button width less 12
};
// widest: the largest of the Administrative Tools caption + 8 and the captions of Print,
// Run, User, Switch to Metro and Default Programs.
RightColumnWidth FitRightColumnWidthFor(int widest);

}  // namespace menuvo::menu
