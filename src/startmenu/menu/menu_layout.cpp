/*
 * Pure geometry for the menu window: each function takes sizes the window measured and returns
 * heights, rectangles or points, with no state between calls. Shared constants such as
 * kPanelCorner, kPanelEdge, kListLeft and kSearchFrameHeight tie these results to the design
 * geometry used at creation.
 */
#include "startmenu/menu/menu_layout.h"

#include <algorithm>

namespace menuvo::menu {

namespace {
// Turns left, top, width and height into edges: Rect(6, 6, 10, 10) gives {6, 6, 16, 16}.
RECT Rect(int left, int top, int width, int height) {
  return RECT{left, top, left + width, top + height};
}
constexpr int kPanelLeft = 6;
constexpr int kPanelTop = 6;
constexpr int kPanelBottomMargin = 14;  // the bottom pieces end 8 above the window's edge
constexpr int kNarrowCaptions = 100;
constexpr int kRowButtonWidth = 136;
// The height kept free below the pinned rows when MenuHeightAfterPinned judges whether one more
// row would fit.
constexpr int kMinimumRowForFrequent = 116;
}  // namespace

// The taller of the menu's own minimum and the right column, capped at the work area less
// kWorkAreaMargin. kMenuMinimumHeight is applied last, so it wins even over a work area smaller
// than it.
int MenuHeightForShow(int menuMinHeight, int rightColumnHeight, int workAreaHeight) {
  int h = std::max(menuMinHeight, rightColumnHeight);
  if (h > workAreaHeight - kWorkAreaMargin) h = workAreaHeight - kWorkAreaMargin;
  return std::max(h, kMenuMinimumHeight);
}

// Shrinks by 10 when nothing is pinned, or when the room left is no more than one row. With height
// 500 and rows of 36: 10 pinned rows leave 500 − 360 − 116 = 24, which is at most 36, so the
// result is 490; 5 rows leave 204, so 500 is kept.
int MenuHeightAfterPinned(int menuHeight, int pinnedRows, int itemHeight) {
  if (pinnedRows == 0 || itemHeight >= menuHeight - pinnedRows * itemHeight - kMinimumRowForFrequent)
    return menuHeight - 10;
  return menuHeight;
}

// A nine-piece grid anchored at (6, 6). The middle band is as tall as the height less two corners
// and the 14-pixel bottom margin; the middle column is as wide as the panel less two edges. Each
// right and bottom piece starts where the center ends.
BackgroundPieces LayoutBackgroundFor(int height, int panelWidth) {
  BackgroundPieces p{};
  const int middleTop = kPanelTop + kPanelCorner;
  const int middleHeight = height - kPanelCorner - kPanelCorner - kPanelBottomMargin;
  const int centerWidth = panelWidth - kPanelEdge - kPanelEdge;
  p.topLeft = Rect(kPanelLeft, kPanelTop, kPanelCorner, kPanelCorner);
  p.centerLeft = Rect(kPanelLeft, middleTop, kPanelEdge, middleHeight);
  p.center = Rect(kPanelLeft + kPanelEdge, middleTop, centerWidth, middleHeight);
  p.topCenter = Rect(p.center.left, kPanelTop, centerWidth, kPanelCorner);
  p.topRight = Rect(p.center.right, kPanelTop, kPanelCorner, kPanelCorner);
  p.centerRight = Rect(p.topRight.left, middleTop, kPanelEdge, middleHeight);
  const int bottomTop = middleTop + middleHeight;
  p.bottomLeft = Rect(kPanelLeft, bottomTop, kPanelCorner, kPanelCorner);
  p.bottomCenter = Rect(p.topCenter.left, bottomTop, centerWidth, kPanelCorner);
  p.bottomRight = Rect(p.topRight.left, bottomTop, kPanelCorner, kPanelCorner);
  return p;
}

// The panel is inset 6 on each side: a 418-wide window gives 406.
int SearchPanelWidth(int windowWidth) { return windowWidth - 2 * kPanelLeft; }

// The arrow starts where the button ends. The caption sits 4 in and 4 down with large text, 6 down
// otherwise.
PowerRow LayoutPowerRow(int searchFrameTop, int powerButtonWidth, bool largeText) {
  PowerRow row{};
  row.button = {kPowerButtonLeft, searchFrameTop};
  row.arrow = {kPowerButtonLeft + powerButtonWidth, searchFrameTop};
  row.caption = {kPowerButtonLeft + 4, searchFrameTop + (largeText ? 4 : 6)};
  return row;
}

FrameLayout LayoutFrameFor(const FrameInput& in) {
  FrameLayout f{};
  const int panelWidth = in.clientWidth - 18;
  f.searchPanel = Rect(kListLeft, kListTop, panelWidth, 0);
  f.listWidth = 258 - kPanelEdge - kPanelEdge;
  const int frameTop = in.height - kSearchFrameHeight - 18;
  const int frameLeft = kPanelLeft + 10;
  const int frameWidth = f.listWidth - 20;
  f.searchFrame = Rect(frameLeft, frameTop, frameWidth, kSearchFrameHeight);
  f.step2 = Rect(kListLeft + 4, frameTop - 52, f.listWidth - 8, 1);
  f.searchBackground = Rect(f.step2.left, frameTop - 10, f.listWidth - 8, 1);
  f.searchButton = {frameLeft + frameWidth - kSearchButtonSize - 2, frameTop + 3};
  f.programsRowTop = frameTop - kProgramsRowHeight - 13;
  f.programLogo = {in.programsRowLeft + 12, f.programsRowTop + 15};
  f.programCaption = {in.programsRowLeft + 24, f.programsRowTop + (in.largeText ? 9 : 12)};
  const int editWidth = frameWidth - kSearchButtonSize - 8;
  f.edit = in.largeText ? Rect(kEditLeft, frameTop + 3, editWidth, 24)
                        : Rect(kEditLeft, frameTop + 6, editWidth, 21);
  f.moreResultsLeft = kListLeft + 4;
  f.moreResultsWidth = panelWidth - 8;  // the result list fills the search panel
  f.moreResultsLogo = {f.programLogo.x, f.programLogo.y - 6};
  f.moreResultsCaption = {f.moreResultsLogo.x + in.logoWidth + 5, f.programCaption.y};
  const PowerRow power = LayoutPowerRow(frameTop, in.powerButtonWidth, in.largeText);
  f.powerButton = power.button;
  f.powerArrow = power.arrow;
  f.powerCaption = power.caption;
  return f;
}

// With pinned rows, the frequent list runs from the first separator to the second, less 10.
// Without them, it runs from its own top to the second separator.
int FitFrequentHeight(bool pinnedVisible, int step1Top, int frequentTop, int step2Top) {
  return pinnedVisible ? step2Top - step1Top - 10 : step2Top - frequentTop;
}

// The pinned block shows only with at least one row; otherwise step1Top is 0 and the frequent list
// starts at kListTop. The All Programs tree starts at kListTop either way and stops 4 above the
// second separator.
ListsLayout LayoutListsFor(const ListsInput& in) {
  ListsLayout l{};
  const int listWidth = 258 - kPanelEdge - kPanelEdge;
  l.pinnedVisible = in.pinnedRows > 0;
  if (l.pinnedVisible) {
    l.frequentTop = kListTop + in.pinnedHeight + 3;
    l.programTop = kListTop;
    l.step1Top = kListTop + in.pinnedHeight - 2;
  } else {
    l.frequentTop = kListTop;
    l.programTop = kListTop;
    l.step1Top = 0;
  }
  l.programsRowLeft = kPanelLeft + 6;
  l.programsRowWidth = listWidth - 6;
  l.frequentHeight = FitFrequentHeight(l.pinnedVisible, l.step1Top, l.frequentTop, in.step2Top);
  l.programHeight = in.step2Top - l.programTop - 4;
  return l;
}

// Captions up to 100 wide keep the default width and 136-wide buttons. Wider captions add the
// difference: widest 130 gives extra 30, window 440, buttons 166 and separators 154.
RightColumnWidth FitRightColumnWidthFor(int widest) {
  RightColumnWidth r{};
  const int extra = widest <= kNarrowCaptions ? 0 : widest - kNarrowCaptions;
  r.windowWidth = widest <= kNarrowCaptions ? kDefaultMenuWidth : widest + 310;
  r.labelWidth = widest;
  r.buttonWidth = kRowButtonWidth + extra;
  r.separatorWidth = r.buttonWidth - 12;
  return r;
}

}  // namespace menuvo::menu
