#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include "startmenu/menu/program_lists_logic.h"

namespace menuvo::menu {
namespace {

TEST(ProgramRows, SelectedRowPlacesCentreIconAndCaptionInTheRow) {
  struct Case {
    RECT row;
    int textLeft, rowHeight, iconHeight, textHeight;
    bool offscreen;
    POINT icon, text;
  };
  const Case cases[] = {
      // Large icons, drawn in place: icon 3 in, caption 2 right of the text rectangle.
      {{0, 80, 246, 120}, 38, 40, 32, 13, false, {3, 84}, {40, 93}},
      // Small icons.
      {{0, 20, 246, 40}, 22, 20, 16, 13, false, {3, 22}, {24, 23}},
      // Off-screen (style 1): the same places relative to the row's own bitmap.
      {{0, 80, 246, 120}, 38, 40, 32, 13, true, {3, 4}, {40, 13}},
      {{5, 80, 246, 120}, 38, 40, 32, 13, true, {3, 4}, {35, 13}},
  };
  for (const Case& c : cases) {
    const RowPlaces p = SelectedRowPlaces(c.row, c.textLeft, c.rowHeight, c.iconHeight, c.textHeight, c.offscreen);
    EXPECT_EQ(p.icon.x, c.icon.x);
    EXPECT_EQ(p.icon.y, c.icon.y);
    EXPECT_EQ(p.text.x, c.text.x);
    EXPECT_EQ(p.text.y, c.text.y);
  }
}

TEST(ProgramRows, AllProgramsIconsStepInByLevel) {
  const RECT row{0, 40, 240, 60};
  for (int level : {0, 1, 2}) {
    const RowPlaces p = ProgramTreeRowPlaces(row, level, 16, 16, 60, 13, false);
    EXPECT_EQ(p.icon.x, level * 19 + 3);
    EXPECT_EQ(p.icon.y, 42);
    EXPECT_EQ(p.text.x, 62);
  }
}

TEST(ProgramRows, TheWarmColourOnlyOnPlainRowsWithTheSettingOn) {
  EXPECT_TRUE(WantsNewItemColor(true, 0, true));
  EXPECT_FALSE(WantsNewItemColor(false, 0, true));
  EXPECT_FALSE(WantsNewItemColor(true, 0, false));
  for (UINT state : {UINT(CDIS_SELECTED), UINT(CDIS_FOCUS), UINT(CDIS_HOT), UINT(CDIS_SELECTED | CDIS_FOCUS)})
    EXPECT_FALSE(WantsNewItemColor(true, state, true)) << state;
}

TEST(ProgramRows, OnlyShortcutsWithAMissingTargetAreQuestioned) {
  struct Case {
    const wchar_t* name;
    bool targetExists;
    bool asks;
  };
  const Case cases[] = {{L"Editor.lnk", false, true},  {L"EDITOR.LNK", false, true},
                        {L"Editor.lnk", true, false},  {L"Editor.exe", false, false},
                        {L"notes.lnk.txt", false, true}, {L"", false, false}};
  for (const Case& c : cases)
    EXPECT_EQ(AsksAboutMissingTarget(c.name, c.targetExists), c.asks) << c.name << " " << c.targetExists;
}

TEST(ProgramRows, TheHintOnlyForCaptionsTheRowCuts) {
  EXPECT_FALSE(CaptionNeedsHint(40, 100, 246));
  EXPECT_FALSE(CaptionNeedsHint(40, 206, 246));
  EXPECT_TRUE(CaptionNeedsHint(40, 207, 246));
}

TEST(PinChanges, TheWindowGrowsAndShrinksByTenAsTheRowsDemand) {
  struct Case {
    int height, frequentBefore, itemHeight, rowsLeft, expected;
  };
  const Case unpin[] = {
      {500, 200, 40, 2, 500},  // room enough, rows left: unchanged
      {500, 30, 40, 2, 510},   // the frequent list had no room for a row
      {500, 200, 40, 0, 490},  // the last pinned row went
      {500, 30, 40, 0, 500},   // both
  };
  for (const Case& c : unpin)
    EXPECT_EQ(HeightAfterUnpin(c.height, c.frequentBefore, c.itemHeight, c.rowsLeft), c.expected);
  // Pin: ten less when the frequent list keeps no room for a row, ten more for the first row.
  EXPECT_EQ(HeightAfterPin(500, 40, 124, 3), 500);
  EXPECT_EQ(HeightAfterPin(500, 40, 364, 9), 490);
  EXPECT_EQ(HeightAfterPin(500, 40, 44, 1), 510);
  EXPECT_EQ(HeightAfterPin(185, 40, 46, 1), 185);  // both at once
}

TEST(PinChanges, CaptionsBecomeFileNamesThatStayInTheFolder) {
  struct Case {
    const wchar_t* caption;
    const wchar_t* name;
  };
  const Case cases[] = {
      {L"Editor", L"Editor"},
      {L"..\\..\\Startup\\evil", L"_.._Startup_evil"},
      {L"C:\\Windows\\notepad", L"C__Windows_notepad"},
      {L"What? <Now>|\"x\"*", L"What_ _Now___x__"},
      {L"  Tools..  ", L"Tools"},
      {L"...", L""},
      {L"", L""},
      {L"\u00c9diteur \u03a9", L"\u00c9diteur \u03a9"},
  };
  for (const Case& c : cases) EXPECT_EQ(ShortcutFileNameFor(c.caption), c.name);
}

TEST(AllProgramsIcons, TheTargetFirstOnSixtyFourBitWindows) {
  EXPECT_EQ(IconCandidates(L"a.lnk", L"a.exe", true), (std::vector<std::wstring>{L"a.exe", L"a.lnk"}));
  EXPECT_EQ(IconCandidates(L"a.lnk", L"a.exe", false), (std::vector<std::wstring>{L"a.lnk", L"a.exe"}));
  EXPECT_EQ(IconCandidates(L"F", L"", true), (std::vector<std::wstring>{L"F", L"F"}));
}

}  // namespace
}  // namespace menuvo::menu
