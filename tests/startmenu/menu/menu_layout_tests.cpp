// The menu window's arithmetic: heights of a show, the left panel's pieces, the frame, the
// lists and the right column's width, as tables of cases.
#include <gtest/gtest.h>

#include "startmenu/menu/menu_layout.h"
#include "ui/types.h"

namespace menuvo::menu {
namespace {

::testing::AssertionResult Is(const RECT& r, int left, int top, int right, int bottom) {
  if (r.left == left && r.top == top && r.right == right && r.bottom == bottom)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << r.left << "," << r.top << "," << r.right << ","
                                       << r.bottom << ")";
}

TEST(MenuHeight, TakesTheTallerOfMinimumAndRightColumnWithinTheWorkArea) {
  struct Case {
    int minHeight, rightColumn, workArea, expected;
  } cases[] = {
      {558, 0, 1040, 558},   // the lists' minimum
      {528, 580, 1040, 580}, // the right column asks for more
      {900, 0, 800, 750},    // never closer than 50 to the work area's height
      {300, 0, 220, 185},    // but never below 185
      {100, 120, 1040, 185},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MenuHeightForShow(c.minHeight, c.rightColumn, c.workArea), c.expected)
        << c.minHeight << " " << c.rightColumn << " " << c.workArea;
}

TEST(MenuHeight, TenLessOnlyWithoutPinnedRowsOrWithoutRoomForAFrequentRow) {
  struct Case {
    int height, pinned, itemHeight, expected;
  } cases[] = {
      {558, 0, 40, 548},  // no pinned rows
      {185, 0, 20, 175},  // the floor of a menu without pinned rows
      {558, 2, 40, 558},  // room left: unchanged
      {300, 4, 40, 290},  // 40 >= 300 - 160 - 116
      {316, 4, 40, 306},  // exactly on the limit counts as no room
      {317, 4, 40, 317},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MenuHeightAfterPinned(c.height, c.pinned, c.itemHeight), c.expected)
        << c.height << " " << c.pinned << " " << c.itemHeight;
}

TEST(LayoutBackground, NinePiecesFrameA253WidePanelFromSixToEightAboveTheBottom) {
  const BackgroundPieces p = LayoutBackgroundFor(533);
  EXPECT_TRUE(Is(p.topLeft, 6, 6, 12, 12));
  EXPECT_TRUE(Is(p.topCenter, 12, 6, 253, 12));
  EXPECT_TRUE(Is(p.topRight, 253, 6, 259, 12));
  EXPECT_TRUE(Is(p.centerLeft, 6, 12, 12, 519));
  EXPECT_TRUE(Is(p.center, 12, 12, 253, 519));
  EXPECT_TRUE(Is(p.centerRight, 253, 12, 259, 519));
  EXPECT_TRUE(Is(p.bottomLeft, 6, 519, 12, 525));
  EXPECT_TRUE(Is(p.bottomCenter, 12, 519, 253, 525));
  EXPECT_TRUE(Is(p.bottomRight, 253, 519, 259, 525));
  // The search view widens the panel over the whole window: 6 from either side.
  const BackgroundPieces wide = LayoutBackgroundFor(175, SearchPanelWidth(470));
  EXPECT_TRUE(Is(wide.center, 12, 12, 470 - 12, 175 - 14));  // W - CL - CR - 12 wide
  EXPECT_TRUE(Is(wide.topRight, 458, 6, 464, 12));
  EXPECT_TRUE(Is(wide.bottomRight, 458, 161, 464, 167));
}

TEST(LayoutFrame, SearchBoxAllProgramsRowAndPowerRowFollowTheBottomEdge) {
  struct Case {
    int height, width;
    bool large;
  } cases[] = {{533, 410, false}, {570, 410, true}, {175, 470, false}};
  for (const Case& c : cases) {
    FrameInput in;
    in.height = c.height;
    in.clientWidth = c.width;
    in.largeText = c.large;
    const FrameLayout f = LayoutFrameFor(in);
    const int frameTop = c.height - 48;
    EXPECT_TRUE(Is(f.searchFrame, 16, frameTop, 242, frameTop + 30)) << c.height;
    EXPECT_TRUE(Is(f.step2, 13, frameTop - 52, 251, frameTop - 51)) << c.height;
    EXPECT_EQ(f.searchBackground.top, frameTop - 10);
    EXPECT_EQ(f.searchButton.x, 216);
    EXPECT_EQ(f.searchButton.y, frameTop + 3);
    EXPECT_EQ(f.programsRowTop, frameTop - 48);
    EXPECT_EQ(f.programLogo.x, 24);
    EXPECT_EQ(f.programLogo.y, frameTop - 33);
    EXPECT_EQ(f.programCaption.x, 36);
    EXPECT_EQ(f.programCaption.y, frameTop - 48 + (c.large ? 9 : 12));
    EXPECT_TRUE(c.large ? Is(f.edit, 20, frameTop + 3, 214, frameTop + 27)
                        : Is(f.edit, 20, frameTop + 6, 214, frameTop + 27));
    EXPECT_EQ(f.searchPanel.right - f.searchPanel.left, c.width - 18);
    EXPECT_EQ(f.moreResultsWidth, c.width - 26);
    EXPECT_EQ(f.moreResultsCaption.x, 24 + 16 + 5);
    EXPECT_EQ(f.powerButton.x, 275);
    EXPECT_EQ(f.powerButton.y, frameTop);
    EXPECT_EQ(f.powerArrow.x, 379);
    EXPECT_EQ(f.powerCaption.y, frameTop + (c.large ? 4 : 6));
  }
}

TEST(LayoutLists, PinnedRowsPushTheFrequentListDownAndItEndsAboveTheSeparator) {
  ListsInput pinned{2, 80, 433};
  const ListsLayout l = LayoutListsFor(pinned);
  EXPECT_TRUE(l.pinnedVisible);
  EXPECT_EQ(l.frequentTop, 93);
  EXPECT_EQ(l.step1Top, 88);
  EXPECT_EQ(l.frequentHeight, 433 - 88 - 10);
  EXPECT_EQ(l.programTop, 10);
  EXPECT_EQ(l.programHeight, 419);
  EXPECT_EQ(l.programsRowLeft, 12);
  EXPECT_EQ(l.programsRowWidth, 240);

  const ListsLayout none = LayoutListsFor(ListsInput{0, 0, 433});
  EXPECT_FALSE(none.pinnedVisible);
  EXPECT_EQ(none.frequentTop, 10);
  EXPECT_EQ(none.frequentHeight, 423);
  EXPECT_EQ(none.programHeight, 419);
}

TEST(FitRightColumnWidth, CaptionsWiderThan100WidenTheWindowByTheirExcess) {
  struct Case {
    int widest, window, button, separator;
  } cases[] = {{95, 410, 136, 124}, {100, 410, 136, 124}, {101, 411, 137, 125},
               {160, 470, 196, 184}};
  for (const Case& c : cases) {
    const RightColumnWidth w = FitRightColumnWidthFor(c.widest);
    EXPECT_EQ(w.windowWidth, c.window) << c.widest;
    EXPECT_EQ(w.labelWidth, c.widest);
    EXPECT_EQ(w.buttonWidth, c.button);
    EXPECT_EQ(w.separatorWidth, c.separator);
  }
}

}  // namespace
}  // namespace menuvo::menu
