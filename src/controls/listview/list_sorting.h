#pragma once
// Sorting the rows by a column: what text a cell sorts by, how two such texts compare, and
// which way a click on a column header turns the order.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "controls/listview/list_column.h"
#include "controls/listview/list_item.h"

namespace menuvo::controls {

enum class SortDirection { None, Ascending, Descending };

// A click on `clicked` sorts it ascending, a click on the column already sorted ascending
// turns it to descending, and the next click back to ascending.
SortDirection NextSortDirection(int clicked, int sortColumn, SortDirection current);

// The text a cell sorts by: its text without a kind override code, and for multi-line
// (icon and caption) cells the first line without its "//" or "@@" mark.
std::wstring SortKey(const TkListItem& item, int column, TListColumnType columnType);

// Compares two sort keys of a column, as the user reads them: numbers by value in progress,
// star and check box cells (text that is no number sorts first), other text alphabetically
// without regard to case, with digit runs by value ("file2" before "file10").
int CompareSortKeys(std::wstring_view a, std::wstring_view b, TListColumnType kind);

// A cell's sort key made once: its text and, in numeric columns, its value (none when the
// text is no number).
struct SortKeyValue {
  std::wstring text;
  std::optional<double> number;
};
SortKeyValue MakeSortKey(const TkListItem& item, int column, TListColumnType kind);
int CompareSortKeyValues(const SortKeyValue& a, const SortKeyValue& b);

// Sorts one run of items by the column, each item's key made once (stable).
void SortRunByColumn(std::vector<TkListItem*>& run, int column, TListColumnType kind, bool descending);

}  // namespace menuvo::controls
