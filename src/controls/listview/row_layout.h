#pragma once
// Pure arithmetic of row drawing: which background a row gets, how a cell's text splits into
// lines, where a group header's line goes.
#include <string>
#include <string_view>
#include <vector>

#include "controls/listview/list_column.h"
#include "controls/listview/list_skins.h"

namespace menuvo::controls {

struct RowBackground {
  Color color;
  const ui::Picture* picture;  // may be empty
  bool striped;
};
// listColor and itemColor as stored (system colours allowed); itemColor may be the default.
RowBackground RowBackgroundFor(const TkLVSkinItem& skin, Color listColor, int row, Color itemColor);

struct CellLine {
  std::wstring text;
  bool label = false;
};
// Splits at "\r\r"; "//" marks a plain line, "@@" a label line (both removed).
std::vector<CellLine> SplitCellLines(std::wstring_view text, TListColumnType type);

// Where the header line of a left-aligned header text goes (x from, x to, y top, height).
struct LineSpan {
  int left = 0, right = 0, top = 0, height = 0;
  bool Empty() const { return right <= left || height <= 0; }
};
LineSpan GroupLineSpan(const TkLVSkinGroup& skin, const RECT& row, int textRight, int rightReserve);

}  // namespace menuvo::controls
