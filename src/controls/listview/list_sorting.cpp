/*
 * Builds a sort key from each cell's text, compares keys by value in numeric columns and by
 * locale-aware text otherwise, and reorders the rows run by run. SortRows and SortRunByColumn
 * supply a per-run sorter to SortRuns. SortRuns collects the visible rows, sorts each run between
 * header rows, and rebuilds the row list. It then re-sorts and re-stamps the items held back by
 * each group, and finally calls Changed(0).
 */
#include "controls/listview/list_sorting.h"

#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <optional>

#include "controls/listview/cell_painter.h"
#include "controls/listview/list_items.h"
#include "controls/listview/row_layout.h"

namespace menuvo::controls {

namespace {

using T = TListColumnType;

bool NumericKind(T kind) { return kind == T::ltProgress || kind == T::ltStar || kind == T::ltCheckbox; }

// wcstod needs a terminated string, hence the copy; trailing text is ignored ("42%" gives 42), and
// only text with no leading number yields none.
std::optional<double> Number(std::wstring_view text) {
  const std::wstring s(text);
  wchar_t* end = nullptr;
  const double value = std::wcstod(s.c_str(), &end);
  if (end == s.c_str()) return std::nullopt;
  return value;
}

int Sign(int v) { return (v > 0) - (v < 0); }

// Lengths are capped at the int range that CompareStringW takes. If the digit-aware call fails
// (returns 0), it is retried without that flag. If both fail, the code falls back to the ordinal
// comparison below.
int CompareText(std::wstring_view a, std::wstring_view b) {
  const int la = static_cast<int>(std::min<size_t>(a.size(), 0x7fffffff));
  const int lb = static_cast<int>(std::min<size_t>(b.size(), 0x7fffffff));
  int r = CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE | SORT_DIGITSASNUMBERS, a.data(), la, b.data(), lb);
  if (r == 0) r = CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.data(), la, b.data(), lb);
  if (r != 0 && r != CSTR_EQUAL) return r == CSTR_LESS_THAN ? -1 : 1;
  return Sign(a.compare(b));  // equal but for case: a fixed order all the same
}

}  // namespace

// Any other case, including Descending or None on the same column, gives Ascending.
SortDirection NextSortDirection(int clicked, int sortColumn, SortDirection current) {
  if (clicked == sortColumn && current == SortDirection::Ascending) return SortDirection::Descending;
  return SortDirection::Ascending;
}

// Icon-caption kinds sort by their first line only; a cell with no lines sorts as empty text.
std::wstring SortKey(const TkListItem& item, int column, TListColumnType columnType) {
  const CellKind cell = ResolveCellKind(columnType, CellText(item, column));
  if (cell.type == T::ltIconCaption || cell.type == T::ltNormalIconCaption) {
    std::vector<CellLine> lines = SplitCellLines(cell.text, cell.type);
    return lines.empty() ? std::wstring() : std::move(lines.front().text);
  }
  return std::wstring(cell.text);
}

SortKeyValue MakeSortKey(const TkListItem& item, int column, TListColumnType kind) {
  SortKeyValue key;
  key.text = SortKey(item, column, kind);
  if (NumericKind(kind)) key.number = Number(key.text);
  return key;
}

// Two values that differ compare by value, so "9" comes before "10". When only one side has a
// value, the side without one comes first. Equal values and non-numeric keys fall through to text.
int CompareSortKeyValues(const SortKeyValue& a, const SortKeyValue& b) {
  const std::optional<double>&x = a.number, &y = b.number;
  if (x && y && *x != *y) return *x < *y ? -1 : 1;
  if (x.has_value() != y.has_value()) return x ? 1 : -1;
  return CompareText(a.text, b.text);
}

int CompareSortKeys(std::wstring_view a, std::wstring_view b, TListColumnType kind) {
  const bool numeric = NumericKind(kind);
  const SortKeyValue x{std::wstring(a), numeric ? Number(a) : std::nullopt};
  const SortKeyValue y{std::wstring(b), numeric ? Number(b) : std::nullopt};
  return CompareSortKeyValues(x, y);
}

// Descending swaps the arguments instead of negating the result, so equal items still keep their
// order under stable_sort.
void TkListItems::SortRows(const ItemCompare& compare, bool descending) {
  auto less = [&](const TkListItem* a, const TkListItem* b) {
    return descending ? compare(*b, *a) < 0 : compare(*a, *b) < 0;
  };
  SortRuns([&](std::vector<TkListItem*>& run) { std::stable_sort(run.begin(), run.end(), less); });
}

// Items move only within their run: the rows between two header rows, and the rows outside
// every group that close the list. Header rows and each run's place stay; equal items keep
// their order. Items set aside by a collapsed group are sorted for when it opens again.
void TkListItems::SortRuns(const RunSorter& sortRun) {
  std::vector<TkListItem*> order;
  order.reserve(static_cast<size_t>(Count()));
  for (RowNode* node : rows_.InOrder()) order.push_back(static_cast<TkListItem*>(node->payload));
  // The last looseTail_ rows form their own run even without a header row before them.
  const size_t tailStart = order.size() - static_cast<size_t>(looseTail_);
  size_t runStart = 0;
  std::vector<TkListItem*> run;
  // The loop runs one past the end so the final run is flushed; order[i] is not read when i equals
  // the size.
  for (size_t i = 0; i <= order.size(); ++i) {
    if (i == order.size() || i == tailStart || order[i]->header_) {
      // Runs of zero or one item need no sorting.
      if (i - runStart > 1) {
        run.assign(order.begin() + runStart, order.begin() + i);
        sortRun(run);
        std::copy(run.begin(), run.end(), order.begin() + runStart);
      }
      // With [H,a,b,H,c,x,y] and looseTail_ 2, the runs are [a,b], [c] (too short to sort) and
      // [x,y]. A header row is skipped, but the tail's first row opens its own run.
      runStart = i == order.size() || order[i]->header_ ? i + 1 : i;
    }
  }
  // The row list is rebuilt by appending each item's node in the new order.
  rows_.Clear();
  for (TkListItem* item : order) rows_.Insert(rows_.Size(), &item->node_);
  for (int g = 0; g < groups_.Count(); ++g) {
    TkListGroup& group = *groups_[g];
    std::vector<TkListItem*> hidden = group.hidden_.Items();
    sortRun(hidden);
    group.hidden_.Clear();
    for (TkListItem* item : hidden) {
      // Each hidden item gets a fresh stamp from hideCounter_ in sorted order before it is
      // reinserted.
      item->hideOrder_ = TkItemQuickList::NextStamp(hideCounter_);
      group.hidden_.InsertIfAbsent(item);
    }
  }
  Changed(0);
}

void SortRunByColumn(std::vector<TkListItem*>& run, int column, TListColumnType kind, bool descending) {
  // Each key is made once per item, not once per comparison.
  struct Keyed {
    SortKeyValue key;
    TkListItem* item;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(run.size());
  // Keys are built first, so wcstod and the text split run once per item, not once per comparison.
  for (TkListItem* item : run) keyed.push_back({MakeSortKey(*item, column, kind), item});
  std::stable_sort(keyed.begin(), keyed.end(), [&](const Keyed& a, const Keyed& b) {
    return descending ? CompareSortKeyValues(b.key, a.key) < 0 : CompareSortKeyValues(a.key, b.key) < 0;
  });
  // keyed holds exactly run.size() entries in sorted order, and the item pointers are written back
  // in place.
  for (size_t i = 0; i < run.size(); ++i) run[i] = keyed[i].item;
}

}  // namespace menuvo::controls
