#pragma once
// One cell drawn by its kind (icon and caption, label, button, editor box, combo box, check
// box, progress, stars) and the same layout asked which part lies under a point.
#include "controls/listview/row_painter.h"

namespace menuvo::controls {

void DrawCell(HDC dc, const RECT& cell, const TkListItem& item, int row, int column, const RowPaintContext& ctx);
// The part of the cell under p: a clickable part, else CellPart::Cell; line is set for labels.
CellPart HitCell(HDC dc, POINT p, const RECT& cell, const TkListItem& item, int column, const RowPaintContext& ctx,
                 int& line);
// The whole text of a text cell (plain, label, icon and caption) whose lines do not all fit
// its width, lines joined by line breaks; empty when everything shows or the kind has none.
std::wstring ClippedCellText(HDC dc, const RECT& cell, const TkListItem& item, int column, const RowPaintContext& ctx);
// The text of a cell as stored (column 0: the caption).
const std::wstring& CellText(const TkListItem& item, int column);

void DrawCheckBox(HDC dc, const RECT& box, bool checked, bool hot, const TkLVSkinItem& skin);
enum class ButtonLook { Normal, Hot, Pressed };
// The picture of an expand button in that state (falling back to the set's normal picture);
// empty when the skin has none, and the system arrow is drawn instead.
const ui::Picture& ExpandPicture(const TkLVSkinGroup& skin, bool expanded, ButtonLook look);
void DrawExpandButton(HDC dc, const RECT& box, const TkLVSkinGroup& skin, bool expanded, ButtonLook look);

}  // namespace menuvo::controls
