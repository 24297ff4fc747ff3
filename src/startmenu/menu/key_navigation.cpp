/*
 * Maps a key press in the start menu to where the highlight moves next and what the window should
 * do. It uses only pure functions of a KeySnapshot, which describes the view, the current Position
 * and which rows exist. FormKeyDown is the entry point: it handles Escape first, then Up and Down
 * in the search view, then passes right-column keys to RightColumnKey and the rest to per-view
 * helpers. Nothing is kept between calls; the caller applies the returned position and action. A
 * false handled flag leaves the key to its default handling.
 */
#include "startmenu/menu/key_navigation.h"

#include <cstddef>

namespace menuvo::menu::keys {

namespace {

// Spots that are a single place use index -1, which also stops PositionName from appending a
// number.
constexpr Position kBox{Spot::SearchBox, -1};
constexpr Position kProgramsRow{Spot::ProgramsRow, -1};
constexpr Position kPower{Spot::Power, -1};

Position At(Spot spot, int index) { return Position{spot, index}; }

// Rows out of range, negative ones included, count as absent, so callers may pass -1 or
// kRightRowCount.
bool Present(const KeySnapshot& s, int row) {
  return row >= 0 && row < kRightRowCount && s.rowPresent[std::size_t(row)];
}

int NextPresent(const KeySnapshot& s, int after) {
  for (int row = after + 1; row < kRightRowCount; ++row)
    if (Present(s, row)) return row;
  return -1;
}

int PreviousPresent(const KeySnapshot& s, int before) {
  for (int row = before - 1; row >= 0; --row)
    if (Present(s, row)) return row;
  return -1;
}

// Result rows that can be highlighted: the groups' headings are passed over.
int NextResult(const KeySnapshot& s, int after) {
  // Starts just after the given row, so -1 finds the first highlightable result; -1 means none is
  // left.
  for (int row = after + 1; row < int(s.resultHeadings.size()); ++row)
    if (!s.resultHeadings[std::size_t(row)]) return row;
  return -1;
}

int PreviousResult(const KeySnapshot& s, int before) {
  for (int row = before - 1; row >= 0; --row)
    if (!s.resultHeadings[std::size_t(row)]) return row;
  return -1;
}

// Pinned rows count only while the pinned list is shown.
bool PinnedHasRows(const KeySnapshot& s) { return s.pinnedShown && s.pinnedRows > 0; }

// The first place of the left column, top down.
Position LeftColumnEntry(const KeySnapshot& s) {
  // In the lists view the order is pinned, then frequent, then the programs row; in search, More
  // Results stands in when no result can be highlighted.
  switch (s.view) {
    case View::Lists:
      if (PinnedHasRows(s)) return At(Spot::Pinned, 0);
      if (s.frequentRows > 0) return At(Spot::Frequent, 0);
      return kProgramsRow;
    case View::AllPrograms:
      return s.treeRows.empty() ? kProgramsRow : At(Spot::Tree, 0);
    case View::Search: {
      const int first = s.resultsShown ? NextResult(s, -1) : -1;
      return first >= 0 ? At(Spot::Result, first) : Position{Spot::MoreResults, -1};
    }
  }
  // Reached only for a view value that no case names.
  return kBox;
}

// Tab walks the search box, the left column, the right column and the power button (the
// search view covers the right column, and its power button belongs to the mouse).
int ZoneOf(const Position& at) {
  // The left column's spots, More Results included, share zone 1.
  switch (at.spot) {
    case Spot::SearchBox: return 0;
    case Spot::RightRow: return 2;
    case Spot::Power: return 3;
    default: return 1;
  }
}

bool ZoneEntry(const KeySnapshot& s, int zone, Position& entry) {
  switch (zone) {
    case 0: entry = kBox; return true;
    case 1: entry = LeftColumnEntry(s); return true;
    case 2:
      // The right column is skipped in search and when none of its rows is present.
      if (s.view == View::Search || NextPresent(s, -1) < 0) return false;
      entry = EnterRightColumn(s);
      return true;
    default:
      if (s.view == View::Search) return false;
      entry = kPower;
      return true;
  }
}

Position TabStep(const KeySnapshot& s, bool forward) {
  const int here = ZoneOf(s.at);
  for (int step = 1; step < 4; ++step) {
    // Adding 4 - step walks backward without going negative: from zone 1, Shift+Tab tries 0, then
    // 3, then 2.
    const int zone = (here + (forward ? step : 4 - step)) % 4;
    Position entry;
    // Zones that cannot be entered are passed over; if none can be, the position stays.
    if (ZoneEntry(s, zone, entry)) return entry;
  }
  return s.at;
}

Position AfterEscape(const KeySnapshot& s, Action& action) {
  switch (s.view) {
    case View::Search: action = Action::ClearSearch; return kBox;
    // In the lists view Escape closes the menu and the highlight is left where it was.
    case View::Lists: action = Action::CloseMenu; return s.at;
    case View::AllPrograms:
      action = Action::ToggleView;
      // The "Back" row becomes the "All Programs" row; the tree goes away with its view.
      return s.at.spot == Spot::ProgramsRow ? kProgramsRow : kBox;
  }
  return kBox;
}

KeyOutcome RightColumnKey(const KeySnapshot& s, Key key) {
  KeyOutcome out{true, s.at, Action::None};
  const bool power = s.at.spot == Spot::Power;
  switch (key) {
    case Key::Enter:
      if (s.view == View::Search)
        out.action = Action::SearchEnter;
      else
        out.action = power ? Action::RunPower : Action::RunRightItem;
      return out;
    case Key::Down: out.next = SelectNextRightItem(s); return out;
    case Key::Up: out.next = SelectPreviousRightItem(s); return out;
    case Key::Right:
      // Right on the power button opens its menu; on row 0 it leads left; on any other row it
      // opens that row's menu.
      if (power) {
        out.action = Action::OpenPowerMenu;
      } else if (s.at.index < 1) {
        out.next = LeaveRightColumn(s);  // the user's folder row leads back to the left
      } else {
        out.action = Action::OpenRowMenu;
      }
      return out;
    case Key::Left:
      // With a row's menu open, Left is reported handled but the highlight stays where it is.
      if (!power && s.rowMenuOpen) return out;
      out.next = LeaveRightColumn(s);
      return out;
    case Key::Tab: out.next = TabStep(s, true); return out;
    case Key::ShiftTab: out.next = TabStep(s, false); return out;
    // Any other key is reported unhandled.
    default: return KeyOutcome{false, s.at, Action::None};
  }
}

KeyOutcome EnterKey(const KeySnapshot& s) {
  KeyOutcome out{true, s.at, Action::None};
  if (s.view == View::Search) {
    out.action = s.at.spot == Spot::MoreResults ? Action::OpenMoreResults : Action::SearchEnter;
    return out;
  }
  switch (s.at.spot) {
    case Spot::ProgramsRow: out.action = Action::ToggleView; break;
    case Spot::Pinned:
    case Spot::Frequent:
    // Enter on a pinned, frequent or tree row launches whatever is selected there.
    case Spot::Tree: out.action = Action::LaunchSelected; break;
    default: break;  // the search box with nothing highlighted: nothing to open
  }
  return out;
}

KeyOutcome SidewaysKey(const KeySnapshot& s, Key key) {
  KeyOutcome out{true, s.at, Action::None};
  if (s.view == View::Search) return KeyOutcome{false, s.at, Action::None};  // the caret
  if (s.view == View::Lists) {
    const bool inList = s.at.spot == Spot::Pinned || s.at.spot == Spot::Frequent;
    // From the lists, Left and Right both go to the right column; from the box or the programs row
    // they go to the power button.
    out.next = inList ? EnterRightColumn(s) : kPower;
    return out;
  }
  // In All Programs, any place other than a valid tree row goes to the right column.
  if (s.at.spot != Spot::Tree || s.at.index < 0 || s.at.index >= int(s.treeRows.size())) {
    out.next = EnterRightColumn(s);
    return out;
  }
  const TreeRow& row = s.treeRows[std::size_t(s.at.index)];
  if (key == Key::Left) {
    out.action = Action::TreeLeft;
  } else if (row.kind == TreeRowKind::Folder) {
    // A folder with children moves to its first child; a folder without them asks to be expanded.
    out.action = row.hasChildren ? Action::TreeFirstChild : Action::ExpandFolder;
  } else if (row.kind == TreeRowKind::Program) {
    // Right on a program row jumps to the right column; other row kinds change nothing but still
    // count as handled.
    out.next = EnterRightColumn(s);
  }
  return out;
}

}  // namespace

bool InRightColumn(const Position& at) { return at.spot == Spot::RightRow || at.spot == Spot::Power; }

std::wstring PositionName(const Position& at) {
  static const wchar_t* const kNames[] = {L"box",  L"pinned", L"frequent", L"programs", L"tree",
                                          L"result", L"more", L"row",      L"power"};
  // The name is picked by the Spot's integer value, so this list's order has to follow the
  // enumerators'.
  std::wstring name = kNames[int(at.spot)];
  if (at.index >= 0) name += L" " + std::to_wstring(at.index);
  return name;
}

Position ListsDown(const KeySnapshot& s) {
  switch (s.at.spot) {
    case Spot::Pinned:
      if (s.at.index + 1 < s.pinnedRows) return At(Spot::Pinned, s.at.index + 1);
      // Past the last pinned row Down goes to the frequent list, or to the programs row when that
      // list is empty.
      return s.frequentRows > 0 ? At(Spot::Frequent, 0) : kProgramsRow;
    case Spot::Frequent:
      return s.at.index + 1 < s.frequentRows ? At(Spot::Frequent, s.at.index + 1) : kProgramsRow;
    // Down from the programs row wraps round to the search box.
    case Spot::ProgramsRow: return kBox;
    // From the search box, Down enters the left column at its first place.
    default: return LeftColumnEntry(s);
  }
}

Position ListsUp(const KeySnapshot& s) {
  switch (s.at.spot) {
    case Spot::Pinned: return s.at.index > 0 ? At(Spot::Pinned, s.at.index - 1) : kBox;
    case Spot::Frequent:
      if (s.at.index > 0) return At(Spot::Frequent, s.at.index - 1);
      return PinnedHasRows(s) ? At(Spot::Pinned, s.pinnedRows - 1) : kBox;
    case Spot::ProgramsRow:
      if (s.frequentRows > 0) return At(Spot::Frequent, s.frequentRows - 1);
      return PinnedHasRows(s) ? At(Spot::Pinned, s.pinnedRows - 1) : kBox;
    // Up from the search box wraps round to the programs row.
    default: return kProgramsRow;
  }
}

Position ProgramsDown(const KeySnapshot& s) {
  const int rows = int(s.treeRows.size());
  switch (s.at.spot) {
    case Spot::Tree: return s.at.index + 1 < rows ? At(Spot::Tree, s.at.index + 1) : kProgramsRow;
    case Spot::ProgramsRow: return kBox;
    // From the box, Down goes to the first tree row, or to the programs row when the tree is
    // empty.
    default: return rows > 0 ? At(Spot::Tree, 0) : kProgramsRow;
  }
}

Position ProgramsUp(const KeySnapshot& s) {
  const int rows = int(s.treeRows.size());
  switch (s.at.spot) {
    case Spot::Tree: return s.at.index > 0 ? At(Spot::Tree, s.at.index - 1) : kBox;
    // Up from the programs row goes to the last tree row, or to the box when the tree is empty.
    case Spot::ProgramsRow: return rows > 0 ? At(Spot::Tree, rows - 1) : kBox;
    default: return kProgramsRow;
  }
}

Position SelectNextRightItem(const KeySnapshot& s) {
  // From the power button the search starts before row 0, so Down wraps to the first present row;
  // past the last present row it goes to power.
  const int after = s.at.spot == Spot::Power ? -1 : s.at.index;
  const int row = NextPresent(s, after);
  return row >= 0 ? At(Spot::RightRow, row) : kPower;
}

Position SelectPreviousRightItem(const KeySnapshot& s) {
  // From power the search starts past the last row. An index below zero has no earlier row and
  // goes to power. With rows 1 and 3 present and row 1 highlighted, Up finds nothing and lands on
  // power.
  const int before = s.at.spot == Spot::Power ? kRightRowCount : s.at.index;
  const int row = before < 0 ? -1 : PreviousPresent(s, before);
  return row >= 0 ? At(Spot::RightRow, row) : kPower;
}

Position SearchNext(const KeySnapshot& s) {
  switch (s.at.spot) {
    case Spot::Result: {
      const int next = NextResult(s, s.at.index);
      return next >= 0 ? At(Spot::Result, next) : Position{Spot::MoreResults, -1};
    }
    case Spot::MoreResults: return kBox;
    default: {
      // When no results are shown, Down from the box goes straight to More Results.
      if (!s.resultsShown) return Position{Spot::MoreResults, -1};
      const int first = NextResult(s, -1);  // an empty list: the box keeps the keyboard
      return first >= 0 ? At(Spot::Result, first) : kBox;
    }
  }
}

Position SearchPrevious(const KeySnapshot& s) {
  switch (s.at.spot) {
    case Spot::Result: {
      const int previous = PreviousResult(s, s.at.index);
      return previous >= 0 ? At(Spot::Result, previous) : kBox;
    }
    case Spot::MoreResults: {
      // Up from More Results goes to the last highlightable result, or to the box when there is
      // none.
      const int last = s.resultsShown ? PreviousResult(s, int(s.resultHeadings.size())) : -1;
      return last >= 0 ? At(Spot::Result, last) : kBox;
    }
    // Up from the box wraps to More Results.
    default: return Position{Spot::MoreResults, -1};
  }
}

Position EnterRightColumn(const KeySnapshot& s) {
  // The right row last highlighted is preferred while it is still present.
  if (Present(s, s.currentRightItem)) return At(Spot::RightRow, s.currentRightItem);
  const int first = NextPresent(s, -1);
  return first >= 0 ? At(Spot::RightRow, first) : kPower;
}

Position LeaveRightColumn(const KeySnapshot& s) {
  switch (s.view) {
    case View::AllPrograms: return s.treeRows.empty() ? kBox : At(Spot::Tree, 0);
    case View::Lists:
      // Leaving the right column in the lists view prefers the frequent list, then the pinned one,
      // then the box.
      if (s.frequentRows > 0) return At(Spot::Frequent, 0);
      return PinnedHasRows(s) ? At(Spot::Pinned, 0) : kBox;
    case View::Search: return kBox;
  }
  return kBox;
}

KeyOutcome FormKeyDown(const KeySnapshot& s, Key key) {
  KeyOutcome out{true, s.at, Action::None};
  if (key == Key::Escape) {
    out.next = AfterEscape(s, out.action);
    return out;
  }
  if (s.view == View::Search && (key == Key::Down || key == Key::Up)) {
    out.next = key == Key::Down ? SearchNext(s) : SearchPrevious(s);
    // Landing on a result asks for that result to be shown in the search box.
    if (out.next.spot == Spot::Result) out.action = Action::ShowResultInBox;
    return out;
  }
  if (InRightColumn(s.at)) return RightColumnKey(s, key);
  switch (key) {
    case Key::Down:
      // Search Up and Down were handled above, so only the lists and All Programs views reach
      // these helpers.
      out.next = s.view == View::Lists ? ListsDown(s) : ProgramsDown(s);
      return out;
    case Key::Up:
      out.next = s.view == View::Lists ? ListsUp(s) : ProgramsUp(s);
      return out;
    case Key::Enter: return EnterKey(s);
    case Key::Left:
    case Key::Right: return SidewaysKey(s, key);
    case Key::Tab: out.next = TabStep(s, true); return out;
    case Key::ShiftTab: out.next = TabStep(s, false); return out;
    default: return KeyOutcome{false, s.at, Action::None};
  }
}

}  // namespace menuvo::menu::keys
