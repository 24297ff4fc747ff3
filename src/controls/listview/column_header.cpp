/*
 * Paints the column header and finds the header part under a point, both driven by one
 * ColumnHeaderLook. Cell rectangles come from CellRects with no row check box, so header cells
 * line up with the row cells at the same horizontal scroll. The column 0 check box is placed from
 * the header skin's offset, independent of the cell layout. Painting goes background, then for
 * each visible cell its hot or pressed look, divider, sort mark and caption, then the lower edge
 * and finally the check box. Hit testing checks the check box before the cells, so the box wins
 * where they overlap.
 */
#include "controls/listview/column_header.h"
#include "controls/listview/solid_paint.h"

#include <algorithm>

#include "common/win/handles.h"
#include "controls/listview/cell_painter.h"

namespace menuvo::controls {

namespace {

void Gradient(HDC dc, const RECT& r, COLORREF top, COLORREF bottom) {
  // Empty or inverted rectangles draw nothing.
  if (r.right <= r.left || r.bottom <= r.top) return;
  // GDI gradient vertices take 16-bit channels, so each 8-bit channel is shifted up by 8; the two
  // vertices are the top-left and bottom-right corners.
  TRIVERTEX v[2] = {
      {r.left, r.top, COLOR16(GetRValue(top) << 8), COLOR16(GetGValue(top) << 8), COLOR16(GetBValue(top) << 8), 0},
      {r.right, r.bottom, COLOR16(GetRValue(bottom) << 8), COLOR16(GetGValue(bottom) << 8), COLOR16(GetBValue(bottom) << 8), 0}};
  GRADIENT_RECT g{0, 1};
  GdiGradientFill(dc, v, 2, &g, 1, GRADIENT_FILL_RECT_V);
}

void Line(HDC dc, const RECT& r, COLORREF color) { FillSolid(dc, r, color); }

// A divider at a cell's right end: the skin's picture (its own size, centred vertically) or
// a line of the dividing colour.
void Divider(HDC dc, const RECT& cell, const RECT& header, const TkLVSkinHeader& skin) {
  const ui::Picture& pic = skin.HeaderDividingPic;
  if (!pic.Empty()) {
    // A picture taller than the header gets a negative offset and overhangs both edges equally.
    const int top = header.top + (header.bottom - header.top - pic.Height()) / 2;
    ui::DrawPicture(dc, RECT{cell.right - pic.Width(), top, cell.right, top + pic.Height()}, pic);
  } else if (skin.HeaderDividingColor != kColorNone) {
    // The line leaves 3 pixels free at the top and bottom of the header.
    Line(dc, RECT{cell.right - 1, header.top + 3, cell.right, header.bottom - 3}, ToColorRef(skin.HeaderDividingColor));
  }
}

void HeaderCheckBox(HDC dc, const RECT& box, bool checked, bool hot, const ColumnHeaderLook& look) {
  // The header skin's own pictures win; without one the item skin's check box drawing is used.
  const ui::Picture& own = checked ? look.skin->HeaderChecked : look.skin->HeaderUnChecked;
  if (!own.Empty())
    ui::DrawPicture(dc, box, own);
  else
    DrawCheckBox(dc, box, checked, hot, *look.item);
}

bool Same(const PartRef& a, int column, CellPart part) {
  // Matching the row as well keeps a row part with the same column and part from lighting up a
  // header cell.
  return a.row == kColumnHeaderRow && a.column == column && a.part == part;
}

// A small filled triangle, pointing up for ascending order.
void SortTriangle(HDC dc, const RECT& r, bool up, COLORREF color) {
  const int h = r.bottom - r.top, w = r.right - r.left;
  for (int i = 0; i < h; ++i) {
    // For an 8 x 5 mark the insets are 0, 0, 1, 2, 3, giving rows 8, 8, 6, 4 and 2 pixels wide.
    const int inset = i * w / (2 * h);  // widest at the base (i = 0)
    // Ascending starts the wide base at the bottom row, so the tip points up.
    const int y = up ? r.bottom - 1 - i : r.top + i;
    Line(dc, RECT{r.left + inset, y, r.right - inset, y + 1}, color);
  }
}

}  // namespace

RECT SortMarkRect(const RECT& cell, const ColumnHeaderLook& look, int column) {
  if (column != look.sortColumn || look.sortDirection == SortDirection::None) return RECT{};
  const bool picture = look.sortImage && !look.sortImage->Empty();
  const int w = picture ? look.sortImage->Width() : 8, h = picture ? look.sortImage->Height() : 5;
  const int top = cell.top + (cell.bottom - cell.top - h) / 2;
  // The mark ends 6 pixels before the cell's right edge.
  return RECT{cell.right - 6 - w, top, cell.right - 6, top + h};
}

std::vector<RECT> ColumnHeaderCells(const RECT& header, const ColumnHeaderLook& look) {
  // The default geometry has no row check box, so column 0 begins at the header's left edge.
  ItemRowGeometry g;
  g.row = header;
  g.scrollX = look.scrollX;
  return CellRects(*look.columns, g);
}

RECT ColumnHeaderCheckBox(const RECT& header, const ColumnHeaderLook& look) {
  if (!look.checkBox || look.columns->empty()) return RECT{};
  const ui::Picture& own = look.skin->HeaderChecked;
  // The size follows the header's checked picture, else the item skin's check box picture, else 16
  // x 16; the unchecked picture is not consulted.
  const SIZE size = BoxSize(own.Empty() ? look.item->ItemPic_CheckBox : own);
  return BoxAt(header.left - look.scrollX + look.skin->HeaderCheckboxLeftOffset, header, size);
}

PartRef HitColumnHeader(POINT p, const RECT& header, const ColumnHeaderLook& look) {
  // A point inside the header but on no cell, such as past the last column, returns the header row
  // with column -1 and part None.
  PartRef hit{kColumnHeaderRow, -1, CellPart::None, -1};
  // A point outside the header returns the default PartRef with row -1.
  if (!PtInRect(&header, p)) return PartRef{};
  const RECT box = ColumnHeaderCheckBox(header, look);
  if (PtInRect(&box, p)) return PartRef{kColumnHeaderRow, 0, CellPart::ColumnHeaderCheckBox, -1};
  const std::vector<RECT> cells = ColumnHeaderCells(header, look);
  for (size_t c = 0; c < cells.size(); ++c)
    if (PtInRect(&cells[c], p)) return PartRef{kColumnHeaderRow, int(c), CellPart::ColumnHeader, -1};
  return hit;
}

void PaintColumnHeader(HDC dc, const RECT& header, const ColumnHeaderLook& look) {
  const TkLVSkinHeader& skin = *look.skin;
  const COLORREF top = ToColorRef(skin.GradientColorStart), bottom = ToColorRef(skin.GradientColorStop);
  if (!skin.HeaderBackGround.Empty())
    ui::DrawPicture(dc, header, skin.HeaderBackGround);
  else
    Gradient(dc, header, top, bottom);
  const std::vector<RECT> cells = ColumnHeaderCells(header, look);
  win::SelectObjectScope font(dc, skin.HeaderFont.Handle());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ToColorRef(skin.HeaderFont.GetColor()));
  for (size_t c = 0; c < cells.size(); ++c) {
    const RECT& cell = cells[c];
    // Cells scrolled fully out of the header, or of zero width, are skipped.
    if (cell.right <= header.left || cell.left >= header.right || cell.right <= cell.left) continue;
    const int column = static_cast<int>(c);
    // Pressed (held with the mouse on it) darker, hot lighter.
    const bool hot = Same(look.hot, column, CellPart::ColumnHeader);
    // The pressed look shows only while the pointer is also over the cell; its fallback gradient
    // swaps the ends and darkens both by 30.
    if (hot && Same(look.pressed, column, CellPart::ColumnHeader)) {
      if (!skin.HeaderPressImage.Empty())
        ui::DrawPicture(dc, cell, skin.HeaderPressImage);
      else
        Gradient(dc, cell, Lighten(bottom, -30), Lighten(top, -30));
    } else if (hot) {
      if (!skin.HeaderHoverImage.Empty())
        ui::DrawPicture(dc, cell, skin.HeaderHoverImage);
      else
        Gradient(dc, cell, Lighten(top, 30), Lighten(bottom, 20));
    }
    Divider(dc, cell, header, skin);
    RECT text{cell.left + look.item->TextOffset + skin.HeaderLeftOffSet, header.top, cell.right - 4, header.bottom};
    // Column 0's caption starts at least 5 pixels past the header check box.
    if (c == 0 && look.checkBox) text.left = std::max<LONG>(text.left, ColumnHeaderCheckBox(header, look).right + 5);
    const RECT mark = SortMarkRect(cell, look, column);
    if (!IsRectEmpty(&mark)) {
      // The caption stops 4 pixels before the sort mark.
      text.right = std::min(text.right, mark.left - 4);
      if (look.sortImage && !look.sortImage->Empty())
        DrawPicture(dc, mark, *look.sortImage);
      else
        SortTriangle(dc, mark, look.sortDirection == SortDirection::Ascending, ToColorRef(skin.HeaderFont.GetColor()));
    }
    const std::wstring& caption = (*look.columns)[c].Caption;
    // The length passed to DrawTextW is capped at 4096 characters.
    DrawTextW(dc, caption.c_str(), static_cast<int>(std::min<size_t>(caption.size(), 4096)), &text,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS | DT_LEFT);
  }
  if (skin.HeaderBackGround.Empty())  // a background picture brings its own lower edge
    Line(dc, RECT{header.left, header.bottom - 1, header.right, header.bottom}, Lighten(top, -40));
  // Drawn after the cells, so the box lies on top of column 0's hot, pressed and caption drawing.
  if (look.checkBox) {
    const RECT box = ColumnHeaderCheckBox(header, look);
    HeaderCheckBox(dc, box, look.checked, Same(look.hot, 0, CellPart::ColumnHeaderCheckBox), look);
  }
}

}  // namespace menuvo::controls
