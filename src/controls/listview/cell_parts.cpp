/*
 * Computes the rectangles of a row's parts, each column's cell and a group header row's parts from
 * plain geometry, so drawing and hit testing call the same functions and get the same boxes.
 * CellRects lays the columns out left to right from the scrolled row start, and BoxAt centres
 * every small box vertically in its row. HeaderRowLayout places the header check box first, then
 * the expand button, and moves the text start past whatever the row shows.
 */
#include "controls/listview/cell_parts.h"

#include <algorithm>

namespace menuvo::controls {

bool IsClickable(CellPart part) {
  switch (part) {
    case CellPart::RowCheckBox:
    case CellPart::CellCheckBox:
    case CellPart::Label:
    case CellPart::Button:
    case CellPart::ComboButton:
    case CellPart::HeaderCheckBox:
    case CellPart::ExpandButton:
    case CellPart::ColumnHeaderCheckBox:
      return true;
    default:
      return false;
  }
}

SIZE BoxSize(const ui::Picture& picture) {
  if (picture.Empty()) return SIZE{16, 16};
  return SIZE{picture.Width(), picture.Height()};
}

RECT BoxAt(int x, const RECT& row, SIZE size) {
  // Integer division rounds the spare height down, so an odd leftover puts the extra pixel below:
  // a 16-pixel box in a 21-pixel row starts 2 pixels down.
  const int top = row.top + (row.bottom - row.top - size.cy) / 2;
  return RECT{x, top, x + size.cx, top + size.cy};
}

RECT RowCheckBoxRect(const ItemRowGeometry& g) {
  // An empty rectangle contains no point, so hit tests never find a row check box that is not
  // shown.
  if (!g.rowCheckBox) return RECT{};
  return BoxAt(g.row.left - g.scrollX + g.checkBoxLeftOffset, g.row, g.checkBox);
}

std::vector<RECT> CellRects(const std::vector<TkListColumn>& columns, const ItemRowGeometry& g) {
  std::vector<RECT> cells;
  cells.reserve(columns.size());
  int x = g.row.left - g.scrollX;
  for (size_t c = 0; c < columns.size(); ++c) {
    // A negative width counts as 0, so that column gets an empty cell and moves no later column.
    RECT cell{x, g.row.top, x + std::max(columns[c].Width, 0), g.row.bottom};
    if (c == 0 && g.rowCheckBox)
      cell.left = std::min<LONG>(cell.right, x + g.checkBoxLeftOffset + std::max<LONG>(16, g.checkBox.cx) + 5);
    x += std::max(columns[c].Width, 0);
    cells.push_back(cell);
  }
  return cells;
}

RECT CellCheckBoxRect(const RECT& cell, int textOffset, SIZE box) { return BoxAt(cell.left + textOffset, cell, box); }

RECT CellBoxRect(const RECT& cell, int editHeight) {
  // Example: editHeight 21 in a 20-pixel row gives 18; the height never drops below 1.
  const int height = std::max(1, std::min<int>(editHeight, cell.bottom - cell.top - 2));
  const int top = cell.top + (cell.bottom - cell.top - height) / 2;
  // The right edge never falls left of the left edge, so a cell narrower than 4 pixels gives an
  // empty box rather than an inverted one.
  return RECT{cell.left + 2, top, std::max<LONG>(cell.left + 2, cell.right - 2), top + height};
}

RECT ComboButtonRect(const RECT& box) {
  const int side = box.bottom - box.top;
  // A box narrower than it is high is all button.
  return RECT{std::max<LONG>(box.left, box.right - side), box.top, box.right, box.bottom};
}

HeaderRowParts HeaderRowLayout(const TkLVSkinGroup& skin, const TkListGroup& group, const RECT& row,
                               int textOffset, bool listCheckBoxes, SIZE checkBox, SIZE button) {
  HeaderRowParts parts;
  // The header shows a check box only when the list, the group head and the group check boxes all
  // ask for it.
  const bool checks = listCheckBoxes && group.GroupHeadCheckbox && group.GroupCheckboxes;
  int x = row.left + skin.GroupCheckboxLeftOffset;
  parts.textLeft = row.left + textOffset + skin.GroupLeftOffSet;
  if (checks) {
    parts.checkBox = BoxAt(x, row, checkBox);
    x = parts.checkBox.right + 5;
    parts.textLeft += std::max<int>(16, checkBox.cx) + 5;
  }
  switch (group.GroupExpandBtnAlign) {
    case TkGroupBtnAlign::tkgLeft:
      parts.button = BoxAt(x, row, button);
      // The text starts after the button (and never on top of it when a check box also shows).
      parts.textLeft = std::max<int>(parts.textLeft + (checks ? 0 : button.cx), parts.button.right + 5);
      break;
    case TkGroupBtnAlign::tkgRight:
      // A right button sits 15 pixels in from the row's right end, and the header line keeps clear
      // of it plus 2 more pixels.
      parts.button = BoxAt(row.right - button.cx - 15, row, button);
      parts.lineRightReserve = button.cx + 17;
      break;
    case TkGroupBtnAlign::tkgNone:
      break;
  }
  return parts;
}

}  // namespace menuvo::controls
