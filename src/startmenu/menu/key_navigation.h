#pragma once
// Where the keyboard is in the menu and where each navigation key takes it, as plain values.
// The window describes itself in a KeySnapshot (which view shows, what is highlighted, how
// many rows each list has, which right-column rows are present), asks FormKeyDown, then
// highlights the position it gets back and carries out the action. One position at a time:
// a highlighted row, the All Programs row, a search result, "See more results", a
// right-column row, the power button, or the search box with nothing highlighted.
#include <array>
#include <string>
#include <vector>

namespace menuvo::menu::keys {

inline constexpr int kRightRowCount = 23;

enum class View { Lists, AllPrograms, Search };

enum class Spot {
  SearchBox,    // the box has the focus and nothing is highlighted
  Pinned,       // a pinned row (index)
  Frequent,     // a frequent row (index)
  ProgramsRow,  // the "All Programs" row ("Back" in the All Programs view)
  Tree,         // a row of the All Programs tree (index among its shown rows)
  Result,       // a search result (index in the result list)
  MoreResults,  // the "See more results" row
  RightRow,     // a right-column row (index 0 to 22; -1: the column, no row yet)
  Power,        // the power button
};

struct Position {
  Spot spot = Spot::SearchBox;
  int index = -1;
  bool operator==(const Position&) const = default;
};

bool InRightColumn(const Position& at);
// "box", "pinned 2", "row 5", "power"...: how the keyboard's place is traced.
std::wstring PositionName(const Position& at);

enum class TreeRowKind { Placeholder, Program, Folder };

// A shown row of the All Programs tree.
struct TreeRow {
  TreeRowKind kind = TreeRowKind::Program;
  bool hasChildren = false;  // a folder whose rows were loaded
};

struct KeySnapshot {
  View view = View::Lists;
  Position at;
  bool pinnedShown = false;
  int pinnedRows = 0;
  int frequentRows = 0;
  std::vector<TreeRow> treeRows;
  bool resultsShown = false;
  std::vector<bool> resultHeadings;  // one per result row: true for a group's heading
  std::array<bool, kRightRowCount> rowPresent{};
  int currentRightItem = 0;
  bool rowMenuOpen = false;  // a right-column row's submenu is open
};

enum class Key { Up, Down, Left, Right, Enter, Escape, Tab, ShiftTab, Other };

enum class Action {
  None,
  CloseMenu,
  ToggleView,        // lists <-> All Programs
  ClearSearch,       // as the clear button
  SearchEnter,       // the search's Enter with the box's text
  OpenMoreResults,
  RunPower,          // the default power command
  RunRightItem,      // the command of the right-column row
  OpenRowMenu,       // the submenu of the right-column row, forced
  OpenPowerMenu,
  LaunchSelected,    // the click of the highlighted program row
  TreeFirstChild,    // select the first row inside the highlighted folder
  ExpandFolder,      // load and open the highlighted folder
  TreeLeft,          // close the highlighted open folder, or go to the folder holding it
  ShowResultInBox,   // a path-completion result shows its path in the box
};

struct KeyOutcome {
  bool handled = false;  // false: the key goes on to the focused control
  Position next;
  Action action = Action::None;
};

KeyOutcome FormKeyDown(const KeySnapshot& s, Key key);

// The parts of the ring, for the window and the tests.
Position ListsDown(const KeySnapshot& s);
Position ListsUp(const KeySnapshot& s);
Position ProgramsDown(const KeySnapshot& s);
Position ProgramsUp(const KeySnapshot& s);
Position SelectNextRightItem(const KeySnapshot& s);
Position SelectPreviousRightItem(const KeySnapshot& s);
Position SearchNext(const KeySnapshot& s);
Position SearchPrevious(const KeySnapshot& s);
Position EnterRightColumn(const KeySnapshot& s);
Position LeaveRightColumn(const KeySnapshot& s);

}  // namespace menuvo::menu::keys
