#pragma once
// Columns of the list and the cell kinds they draw.
#include <string>
#include <vector>

#include "controls/listview/list_group.h"

namespace menuvo::controls {

enum class TListColumnType {
  ltNone,
  ltIconCaption,
  ltNormalIconCaption,
  ltButton,
  ltLabel,
  ltProgress,
  ltStar,
  ltEdit,
  ltComboBox,
  ltCheckbox,
  ltEmpty,
  ltDefault,
};

struct TkListColumn {
  std::wstring Caption;
  int Width = 50;
  int MinWidth = 0;  // 0: no limit
  int MaxWidth = 0;  // 0: no limit
  bool AutoSize = false;
  TListColumnType ColumnType = TListColumnType::ltNone;
  TextAlign Alignment = TextAlign::Left;
  bool AutoClickSort = true;
  std::vector<std::wstring> ComboBoxItems;
  bool ParentFont = true;
  bool FixedWidth = false;
};

// A cell text whose first character has a code from 1 to 12 overrides its column's kind:
// that character is removed and the cell is drawn as kind (code - 1).
struct CellKind {
  TListColumnType type;
  std::wstring_view text;
};
inline CellKind ResolveCellKind(TListColumnType columnType, std::wstring_view text) {
  if (!text.empty() && text[0] >= 1 && text[0] <= 12)
    return {static_cast<TListColumnType>(text[0] - 1), text.substr(1)};
  return {columnType, text};
}

// Shares the client width among AutoSize columns (see list_columns.cpp).
struct ColumnFitInput {
  int clientWidth = 0;
  int verticalBarWidth = 0;  // 0 when no vertical scroll bar shows
};
std::vector<int> FitColumnWidths(const std::vector<TkListColumn>& columns, ColumnFitInput in);

}  // namespace menuvo::controls
