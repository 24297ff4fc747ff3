#pragma once
// Draws item rows, group header rows and the area below the rows into a DC (the list's
// off-screen row bitmap).
#include <windows.h>
#include <commctrl.h>

#include <vector>

#include "common/win/handles.h"
#include "controls/listview/cell_parts.h"
#include "controls/listview/list_items.h"
#include "controls/listview/row_layout.h"
#include "ui/bitmap32.h"

namespace menuvo::controls {

enum class RowState { Normal, Hot, Selected };

class UnderlinedFontCache;
class ListIconCopies;

struct RowPaintContext {
  const TkLVSkinItem* item = nullptr;
  const TkLVSkinGroup* group = nullptr;
  Color listColor = kColorWindow;
  HFONT cellFont = nullptr;
  COLORREF cellTextColor = 0;
  HFONT labelFont = nullptr;  // null: the cell font
  HFONT groupFont = nullptr;
  COLORREF groupTextColor = 0;
  HIMAGELIST icons = nullptr;
  HIMAGELIST groupImages = nullptr;  // the list's group header images
  const std::vector<TkListColumn>* columns = nullptr;
  bool crossMode = false;
  bool checkBoxes = false;  // the list's CheckBoxes
  int scrollX = 0;          // horizontal scroll of the cells
  PartRef hot;              // the part under the mouse
  PartRef pressed;          // the part the left button is held on
  UnderlinedFontCache* underlined = nullptr;  // the list's: hovered labels underlined
  ListIconCopies* iconCopies = nullptr;       // the list's: row icons drawn from copies
};

struct RowNeighbours {
  bool aboveSelected = false;
  bool belowSelected = false;
  bool hot = false;  // a selected row that is also under the mouse
};

void PaintItemRow(HDC dc, const RECT& rect, const TkListItem& item, int row, RowState state,
                  RowNeighbours around, const RowPaintContext& ctx);
// Returns the x where the header text ends (for tests and hit testing).
int PaintHeaderRow(HDC dc, const RECT& rect, const TkListItem& header, int row, RowState state,
                   const RowPaintContext& ctx);
// The part of a row under p (client coordinates of the row rectangle's surface).
PartRef HitRow(HDC dc, POINT p, const RECT& rect, const TkListItem& item, int row, const RowPaintContext& ctx);
// The geometry of an item row's check box and cells.
ItemRowGeometry RowGeometry(const RECT& rect, const TkListItem& item, const RowPaintContext& ctx);

// Fills area (below the last row) with the list colour and, when asked, pseudo-rows.
void PaintBelowRows(HDC dc, const RECT& area, int firstRow, int rowHeight, const RowPaintContext& ctx);

// An off-screen bitmap kept and only grown; sizing failures raise ListViewError with the row
// rectangle in front of the message.
class RowBitmap {
 public:
  HDC Prepare(const RECT& rect);
  int Width() const { return bitmap_.Width(); }
  int Height() const { return bitmap_.Height(); }

 private:
  ui::Bitmap32 bitmap_;
};

}  // namespace menuvo::controls
