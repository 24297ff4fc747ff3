#include "startmenu/menu/key_navigation.h"

#include <gtest/gtest.h>

#include <string>

namespace menuvo::menu::keys {
namespace {

constexpr Position kBox{Spot::SearchBox, -1};
constexpr Position kAllPrograms{Spot::ProgramsRow, -1};
constexpr Position kPower{Spot::Power, -1};
constexpr Position kMore{Spot::MoreResults, -1};
Position P(int i) { return {Spot::Pinned, i}; }
Position F(int i) { return {Spot::Frequent, i}; }
Position T(int i) { return {Spot::Tree, i}; }
Position R(int i) { return {Spot::Result, i}; }
Position Row(int i) { return {Spot::RightRow, i}; }

std::string Name(const Position& p) {
  const std::wstring name = PositionName(p);
  return std::string(name.begin(), name.end());
}

// Two pinned rows, three frequent rows; right-column rows 0, 1, 5 and 22 present.
KeySnapshot Lists(Position at) {
  KeySnapshot s;
  s.view = View::Lists;
  s.at = at;
  s.pinnedShown = true;
  s.pinnedRows = 2;
  s.frequentRows = 3;
  for (int row : {0, 1, 5, 22}) s.rowPresent[size_t(row)] = true;
  return s;
}

// A tree of three shown rows: a program, a folder with loaded rows, an unread folder.
KeySnapshot Programs(Position at) {
  KeySnapshot s = Lists(at);
  s.view = View::AllPrograms;
  s.treeRows = {{TreeRowKind::Program, false}, {TreeRowKind::Folder, true}, {TreeRowKind::Folder, false}};
  return s;
}

// Results: heading, two programs, heading, one Control Panel entry.
KeySnapshot Search(Position at) {
  KeySnapshot s = Lists(at);
  s.view = View::Search;
  s.resultsShown = true;
  s.resultHeadings = {true, false, false, true, false};
  s.rowPresent = {};  // the results cover the right column
  return s;
}

// Follows the key from the start and lists every place it passes, the start included.
std::string Walk(KeySnapshot s, Key key, int steps) {
  std::string path = Name(s.at);
  for (int i = 0; i < steps; ++i) {
    s.at = FormKeyDown(s, key).next;
    path += " > " + Name(s.at);
  }
  return path;
}

TEST(KeyNavigation, DownAndUpRunTheRingOfEachView) {
  struct Case {
    KeySnapshot start;
    Key key;
    int steps;
    std::string path;
  };
  KeySnapshot noPinned = Lists(kBox);
  noPinned.pinnedShown = false;
  noPinned.pinnedRows = 0;
  KeySnapshot emptyFrequent = Lists(kBox);
  emptyFrequent.frequentRows = 0;
  KeySnapshot emptyTree = Programs(kBox);
  emptyTree.treeRows.clear();
  KeySnapshot searching = Search(kBox);
  searching.resultsShown = false;  // "Searching..." or "No items match"
  const Case cases[] = {
      {Lists(kBox), Key::Down, 8,
       "box > pinned 0 > pinned 1 > frequent 0 > frequent 1 > frequent 2 > programs > box > pinned 0"},
      {Lists(kBox), Key::Up, 8,
       "box > programs > frequent 2 > frequent 1 > frequent 0 > pinned 1 > pinned 0 > box > programs"},
      // Up from the first frequent row without pinned rows returns to the box.
      {noPinned, Key::Down, 5, "box > frequent 0 > frequent 1 > frequent 2 > programs > box"},
      {[&] { auto s = noPinned; s.at = F(0); return s; }(), Key::Up, 1, "frequent 0 > box"},
      // An empty list is no stop on the way.
      {emptyFrequent, Key::Down, 4, "box > pinned 0 > pinned 1 > programs > box"},
      {emptyFrequent, Key::Up, 4, "box > programs > pinned 1 > pinned 0 > box"},
      {Programs(kBox), Key::Down, 5, "box > tree 0 > tree 1 > tree 2 > programs > box"},
      {Programs(kBox), Key::Up, 5, "box > programs > tree 2 > tree 1 > tree 0 > box"},
      {emptyTree, Key::Down, 2, "box > programs > box"},
      // Results skip the groups' headings and pass "See more results".
      {Search(kBox), Key::Down, 5, "box > result 1 > result 2 > result 4 > more > box"},
      {Search(kBox), Key::Up, 5, "box > more > result 4 > result 2 > result 1 > box"},
      {searching, Key::Down, 2, "box > more > box"},
      {searching, Key::Up, 2, "box > more > box"},
      // Down from the last right-column row reaches the power button, then wraps.
      {Lists(Row(1)), Key::Down, 4, "row 1 > row 5 > row 22 > power > row 0"},
      {Lists(Row(5)), Key::Up, 5, "row 5 > row 1 > row 0 > power > row 22 > row 5"},
  };
  for (const Case& c : cases) EXPECT_EQ(Walk(c.start, c.key, c.steps), c.path);
}

TEST(KeyNavigation, SidewaysKeysMoveBetweenTheColumns) {
  struct Case {
    KeySnapshot start;
    Key key;
    Position next;
    Action action;
  };
  KeySnapshot hiddenCurrent = Lists(F(1));
  hiddenCurrent.currentRightItem = 3;  // not shown: the first row is taken
  KeySnapshot rememberedRow = Lists(P(0));
  rememberedRow.currentRightItem = 5;
  KeySnapshot menuOpen = Lists(Row(5));
  menuOpen.rowMenuOpen = true;
  KeySnapshot noRows = Search(kPower);
  const Case cases[] = {
      // From a list to the right column's current row; from the box or the All Programs
      // row to the power button (level with the box).
      {rememberedRow, Key::Right, Row(5), Action::None},
      {hiddenCurrent, Key::Left, Row(0), Action::None},
      {Lists(kBox), Key::Right, kPower, Action::None},
      {Lists(kAllPrograms), Key::Left, kPower, Action::None},
      // In the search view the keys move the caret.
      {Search(kBox), Key::Right, kBox, Action::None},
      // Right on the user's folder row goes back left; on other rows it opens the submenu.
      {Lists(Row(0)), Key::Right, F(0), Action::None},
      {Lists(Row(5)), Key::Right, Row(5), Action::OpenRowMenu},
      {Lists(Row(5)), Key::Left, F(0), Action::None},
      {menuOpen, Key::Left, Row(5), Action::None},
      {Lists(kPower), Key::Right, kPower, Action::OpenPowerMenu},
      {Lists(kPower), Key::Left, F(0), Action::None},
      {Programs(Row(5)), Key::Left, T(0), Action::None},
      {noRows, Key::Left, kBox, Action::None},
      // The tree: folders open, programs lead to the right column, Left is the tree's.
      {Programs(T(1)), Key::Right, T(1), Action::TreeFirstChild},
      {Programs(T(2)), Key::Right, T(2), Action::ExpandFolder},
      {Programs(T(0)), Key::Right, Row(0), Action::None},
      {Programs(T(1)), Key::Left, T(1), Action::TreeLeft},
      {Programs(kBox), Key::Left, Row(0), Action::None},
  };
  for (const Case& c : cases) {
    const KeyOutcome out = FormKeyDown(c.start, c.key);
    EXPECT_EQ(Name(out.next), Name(c.next)) << Name(c.start.at);
    EXPECT_EQ(out.action, c.action) << Name(c.start.at);
    // Only the caret's keys in the search box go on to the box.
    EXPECT_EQ(out.handled, c.start.view != View::Search || c.start.at != kBox) << Name(c.start.at);
  }
}

TEST(KeyNavigation, EnterAndEscapeInEveryView) {
  struct Case {
    KeySnapshot start;
    Key key;
    Action action;
    Position next;
  };
  const Case cases[] = {
      // Enter with nothing highlighted in the lists view does nothing.
      {Lists(kBox), Key::Enter, Action::None, kBox},
      {Lists(P(1)), Key::Enter, Action::LaunchSelected, P(1)},
      {Lists(F(0)), Key::Enter, Action::LaunchSelected, F(0)},
      {Lists(kAllPrograms), Key::Enter, Action::ToggleView, kAllPrograms},
      {Lists(Row(5)), Key::Enter, Action::RunRightItem, Row(5)},
      {Lists(kPower), Key::Enter, Action::RunPower, kPower},
      {Programs(T(2)), Key::Enter, Action::LaunchSelected, T(2)},
      {Programs(kAllPrograms), Key::Enter, Action::ToggleView, kAllPrograms},
      {Search(kBox), Key::Enter, Action::SearchEnter, kBox},
      {Search(R(2)), Key::Enter, Action::SearchEnter, R(2)},
      {Search(kMore), Key::Enter, Action::OpenMoreResults, kMore},
      // Escape: the lists view closes, All Programs goes back (the tree's place to the
      // box), the search view clears, from anywhere.
      {Lists(F(2)), Key::Escape, Action::CloseMenu, F(2)},
      {Lists(Row(5)), Key::Escape, Action::CloseMenu, Row(5)},
      {Programs(T(1)), Key::Escape, Action::ToggleView, kBox},
      {Programs(kAllPrograms), Key::Escape, Action::ToggleView, kAllPrograms},
      {Programs(kPower), Key::Escape, Action::ToggleView, kBox},
      {Search(R(4)), Key::Escape, Action::ClearSearch, kBox},
  };
  for (const Case& c : cases) {
    const KeyOutcome out = FormKeyDown(c.start, c.key);
    EXPECT_TRUE(out.handled);
    EXPECT_EQ(out.action, c.action) << Name(c.start.at);
    EXPECT_EQ(Name(out.next), Name(c.next)) << Name(c.start.at);
  }
}

TEST(KeyNavigation, WalkingResultsShowsThemInTheBox) {
  EXPECT_EQ(FormKeyDown(Search(R(1)), Key::Down).action, Action::ShowResultInBox);
  EXPECT_EQ(FormKeyDown(Search(kMore), Key::Up).action, Action::ShowResultInBox);
  EXPECT_EQ(FormKeyDown(Search(R(4)), Key::Down).action, Action::None);  // to "See more results"
}

TEST(KeyNavigation, TabWalksOnlyWhatIsShown) {
  KeySnapshot noRows = Lists(kBox);
  noRows.rowPresent = {};
  EXPECT_EQ(Walk(Lists(kBox), Key::Tab, 4), "box > pinned 0 > row 0 > power > box");
  EXPECT_EQ(Walk(Lists(kBox), Key::ShiftTab, 4), "box > power > row 0 > pinned 0 > box");
  EXPECT_EQ(Walk(noRows, Key::Tab, 3), "box > pinned 0 > power > box");
  EXPECT_EQ(Walk(Programs(T(2)), Key::Tab, 4), "tree 2 > row 0 > power > box > tree 0");
  // The search view covers the right column: the box and the results only.
  EXPECT_EQ(Walk(Search(kBox), Key::Tab, 2), "box > result 1 > box");
  EXPECT_EQ(Walk(Search(kPower), Key::Tab, 1), "power > box");
}

TEST(KeyNavigation, OtherKeysGoToTheFocusedControl) {
  for (const KeySnapshot& s : {Lists(kBox), Programs(T(0)), Search(R(1)), Lists(Row(5))})
    EXPECT_FALSE(FormKeyDown(s, Key::Other).handled);
}

}  // namespace
}  // namespace menuvo::menu::keys
