#pragma once
// The column header above the rows: one cell per column with its caption over a gradient (or
// the skin's pictures), dividers, an optional check box in column 0 that stands for "all
// items checked", hot and pressed looks and the sort mark. It scrolls sideways with the rows.
#include <windows.h>

#include <vector>

#include "controls/listview/cell_parts.h"
#include "controls/listview/list_skins.h"
#include "controls/listview/list_sorting.h"

namespace menuvo::controls {

inline constexpr int kColumnHeaderRow = -2;  // PartRef::row of the column header

struct ColumnHeaderLook {
  const TkLVSkinHeader* skin = nullptr;
  const TkLVSkinItem* item = nullptr;  // check box pictures and the text inset
  const std::vector<TkListColumn>* columns = nullptr;
  int scrollX = 0;
  bool checkBox = false;  // CheckBoxOnColumnHeader
  bool checked = false;  // CheckAll
  PartRef hot, pressed;
  int sortColumn = 0;
  SortDirection sortDirection = SortDirection::None;
  const ui::Picture* sortImage = nullptr;  // may be empty
};

// Where the sort mark of the sorted column stands in its header cell (empty for the others):
// at the cell's right end, centred vertically, the picture's size or 8 x 5 pixels.
RECT SortMarkRect(const RECT& cell, const ColumnHeaderLook& look, int column);

// The header cells (as the row cells without a row check box) and column 0's check box.
std::vector<RECT> ColumnHeaderCells(const RECT& header, const ColumnHeaderLook& look);
RECT ColumnHeaderCheckBox(const RECT& header, const ColumnHeaderLook& look);
PartRef HitColumnHeader(POINT p, const RECT& header, const ColumnHeaderLook& look);
void PaintColumnHeader(HDC dc, const RECT& header, const ColumnHeaderLook& look);

}  // namespace menuvo::controls
