#pragma once
// Where the parts of a row stand: the row check box, each column's cell and the boxes inside
// it (check box, push button, editor and combo box with its drop button), and a header row's
// check box, expand button and text start. Plain rectangle arithmetic shared by drawing and
// hit testing, so both always agree.
#include <windows.h>

#include <vector>

#include "controls/listview/list_column.h"
#include "controls/listview/list_skins.h"

namespace menuvo::controls {

enum class CellPart {
  None,
  Cell,            // a cell without a clickable part under the point
  RowCheckBox,     // the check box before column 0 (the list's CheckBoxes)
  CellCheckBox,    // an ltCheckbox cell's box
  Label,           // a hover-sensitive label line
  Button,          // an ltButton cell's button
  Edit,            // an ltEdit cell's box
  ComboBox,        // an ltComboBox cell's box, left of its drop button
  ComboButton,     // its drop button
  Header,          // a header row outside its check box and button
  HeaderCheckBox,
  ExpandButton,
  ColumnHeader,          // a cell of the column header
  ColumnHeaderCheckBox,  // the column header's "check all" box
};

// One part of one row; column is -1 for parts of the row itself, line picks a label line.
struct PartRef {
  int row = -1;
  int column = -1;
  CellPart part = CellPart::None;
  int line = -1;
  bool operator==(const PartRef&) const = default;
};

// Parts that act on a click and show the hand cursor.
bool IsClickable(CellPart part);

// A picture's size, or 16 x 16 when there is none (the system check box and arrow size).
SIZE BoxSize(const ui::Picture& picture);
// Centres a box of `size` vertically in `row` at x.
RECT BoxAt(int x, const RECT& row, SIZE size);

struct ItemRowGeometry {
  RECT row{};
  int scrollX = 0;  // horizontal scroll of the cells in pixels
  bool rowCheckBox = false;
  int checkBoxLeftOffset = 10;
  SIZE checkBox{16, 16};
};
RECT RowCheckBoxRect(const ItemRowGeometry& g);
// One rectangle per column; column 0 starts after the row check box when there is one.
std::vector<RECT> CellRects(const std::vector<TkListColumn>& columns, const ItemRowGeometry& g);
// An ltCheckbox cell's box, at the cell's text inset.
RECT CellCheckBoxRect(const RECT& cell, int textOffset, SIZE box);
// The box of a button, editor or combo box: the cell less 2 pixels each side, editHeight high
// (at most the row less 2), centred vertically.
RECT CellBoxRect(const RECT& cell, int editHeight);
// A combo box's drop button: a square at the right end of its box.
RECT ComboButtonRect(const RECT& box);

struct HeaderRowParts {
  RECT checkBox{};  // empty when the header shows none
  RECT button{};    // empty with tkgNone
  int textLeft = 0;
  int lineRightReserve = 0;  // taken off the line's right end by a right button
};
HeaderRowParts HeaderRowLayout(const TkLVSkinGroup& skin, const TkListGroup& group, const RECT& row,
                               int textOffset, bool listCheckBoxes, SIZE checkBox, SIZE button);

}  // namespace menuvo::controls
