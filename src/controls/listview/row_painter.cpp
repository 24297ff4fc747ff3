#include "controls/listview/row_painter.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "common/win/handles.h"

namespace menuvo::controls {

namespace {

void Fill(HDC dc, const RECT& r, Color color) {
  if (color == kColorNone) return;
  win::UniqueBrush brush(CreateSolidBrush(ToColorRef(color)));
  FillRect(dc, &r, brush.Get());
}

// A row picture over the row, stretched (or nine-part by the margins), leaving out the top or
// bottom pixel row in cross mode.
void DrawRowPicture(HDC dc, const RECT& r, const ui::Picture& pic, const TDesignRect& margins, bool skipTop,
                    bool skipBottom) {
  if (pic.Empty()) return;
  win::SaveDcScope saved(dc);
  IntersectClipRect(dc, r.left, r.top + (skipTop ? 1 : 0), r.right, r.bottom - (skipBottom ? 1 : 0));
  if (margins.Empty())
    ui::DrawPicture(dc, r, pic);
  else
    DrawNinePart(dc, pic, r, margins);
}

// The look drawn from a colour when no picture is given: two 3D frames and a gradient.
void DrawColourLook(HDC dc, RECT r, Color color) {
  r.left += 1;
  r.right -= 1;
  const COLORREF base = ToColorRef(color);
  auto frame = [&](COLORREF topLeft, COLORREF bottomRight) {
    win::UniquePen a(CreatePen(PS_SOLID, 1, topLeft)), b(CreatePen(PS_SOLID, 1, bottomRight));
    {
      win::SelectObjectScope s(dc, a.Get());
      MoveToEx(dc, r.left, r.bottom - 1, nullptr);
      LineTo(dc, r.left, r.top);
      LineTo(dc, r.right - 1, r.top);
    }
    win::SelectObjectScope s(dc, b.Get());
    MoveToEx(dc, r.right - 1, r.top, nullptr);
    LineTo(dc, r.right - 1, r.bottom - 1);
    LineTo(dc, r.left - 1, r.bottom - 1);
    InflateRect(&r, -1, -1);
  };
  frame(GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW));
  frame(base, Lighten(GetSysColor(COLOR_3DDKSHADOW), 50));
  const COLORREF top = Lighten(base, -40), bottom = Lighten(base, 20);
  TRIVERTEX v[2] = {{r.left, r.top, COLOR16(GetRValue(top) << 8), COLOR16(GetGValue(top) << 8), COLOR16(GetBValue(top) << 8), 0},
                    {r.right, r.bottom, COLOR16(GetRValue(bottom) << 8), COLOR16(GetGValue(bottom) << 8), COLOR16(GetBValue(bottom) << 8), 0}};
  GRADIENT_RECT g{0, 1};
  if (r.right > r.left && r.bottom > r.top) GdiGradientFill(dc, v, 2, &g, 1, GRADIENT_FILL_RECT_V);
}

bool LookOn(Color c) { return c != kColorNone && c != 1; }

void DrawCellLines(HDC dc, RECT area, const std::vector<CellLine>& lines, const RowPaintContext& ctx) {
  const TkLVSkinItem& skin = *ctx.item;
  const UINT flags = DT_NOPREFIX | DT_LEFT | (skin.IconCommentWordBreak ? DT_WORDBREAK : DT_SINGLELINE | DT_END_ELLIPSIS);
  std::vector<int> heights;
  int block = 0;
  for (const CellLine& line : lines) {
    win::SelectObjectScope font(dc, line.label && ctx.labelFont ? ctx.labelFont : ctx.cellFont);
    RECT measure{area.left, 0, area.right, 0};
    // Very long texts are measured and drawn by their first few thousand characters: GDI
    // gains nothing from more on one row.
    const int n = static_cast<int>(std::min<size_t>(line.text.size(), 4096));
    DrawTextW(dc, line.text.c_str(), n, &measure, flags | DT_CALCRECT);
    heights.push_back(measure.bottom - measure.top);
    block += heights.back() + skin.LabelLineHeight;
  }
  int y = area.top + (area.bottom - area.top - block) / 2 + skin.LabelLineHeight / 2;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ctx.cellTextColor);
  for (size_t i = 0; i < lines.size(); ++i) {
    win::SelectObjectScope font(dc, lines[i].label && ctx.labelFont ? ctx.labelFont : ctx.cellFont);
    RECT r{area.left, y, area.right, y + heights[i]};
    const int n = static_cast<int>(std::min<size_t>(lines[i].text.size(), 4096));
    DrawTextW(dc, lines[i].text.c_str(), n, &r, flags);
    y += heights[i] + skin.LabelLineHeight;
  }
}

void DrawCell(HDC dc, const RECT& cell, const TkListItem& item, int column, const RowPaintContext& ctx) {
  const TkListColumn& col = (*ctx.columns)[column];
  const std::wstring& raw = column == 0 ? item.Caption() : item.SubItems().Text(column - 1);
  const CellKind kind = ResolveCellKind(col.ColumnType, raw);
  const TkLVSkinItem& skin = *ctx.item;
  RECT area = cell;
  area.left += skin.TextOffset + (column == 0 ? skin.ItemLeftOffset : 0);
  if (kind.type == TListColumnType::ltEmpty) return;
  if (kind.type == TListColumnType::ltIconCaption || kind.type == TListColumnType::ltNormalIconCaption) {
    const int image = column == 0 ? item.ImageIndex : item.SubItems().ImageIndex(column - 1);
    int cx = 0, cy = 0;
    if (ctx.icons && ImageList_GetIconSize(ctx.icons, &cx, &cy) && image >= 0 && image < ImageList_GetImageCount(ctx.icons)) {
      ImageList_Draw(ctx.icons, image, dc, area.left, cell.top + (cell.bottom - cell.top - cy) / 2, ILD_TRANSPARENT);
      area.left += cx + 5;
    }
    DrawCellLines(dc, area, SplitCellLines(kind.text, kind.type), ctx);
    return;
  }
  // Kinds the start menu does not use are drawn as their text, plainly and honestly.
  DrawCellLines(dc, area, {CellLine{std::wstring(kind.text), kind.type == TListColumnType::ltLabel}}, ctx);
}

}  // namespace

void PaintItemRow(HDC dc, const RECT& rect, const TkListItem& item, int row, RowState state,
                  RowNeighbours around, const RowPaintContext& ctx) {
  const TkLVSkinItem& skin = *ctx.item;
  const RowBackground bg = RowBackgroundFor(skin, ctx.listColor, row, item.BackgroundColor);
  if (bg.color != kColorDesktop) Fill(dc, rect, bg.color);
  if (state == RowState::Selected && skin.ItemSelectColor == kColorNone && skin.ItemPic_BgSelect.Empty())
    state = around.hot ? RowState::Hot : RowState::Normal;
  const bool skipTop = ctx.crossMode && around.aboveSelected;
  const bool skipBottom = ctx.crossMode && state == RowState::Hot && around.belowSelected;
  DrawRowPicture(dc, rect, *bg.picture, skin.ItemPic_BgOption, false, false);
  if (state == RowState::Hot && LookOn(skin.ItemHoverColor)) {
    if (!skin.ItemPic_BgHover.Empty())
      DrawRowPicture(dc, rect, skin.ItemPic_BgHover, skin.ItemPic_BgOption, skipTop, skipBottom);
    else
      DrawColourLook(dc, rect, skin.ItemHoverColor);
  } else if (state == RowState::Selected && LookOn(skin.ItemSelectColor)) {
    if (!skin.ItemPic_BgSelect.Empty())
      DrawRowPicture(dc, rect, skin.ItemPic_BgSelect, skin.ItemPic_BgOption, skipTop, false);
    else
      DrawColourLook(dc, rect, skin.ItemSelectColor);
  }
  if (skin.ItemGridColor != kColorNone) Fill(dc, RECT{rect.left, rect.bottom - 1, rect.right, rect.bottom}, skin.ItemGridColor);
  if (!ctx.columns) return;
  int x = rect.left;
  for (size_t c = 0; c < ctx.columns->size(); ++c) {
    const RECT cell{x, rect.top, x + (*ctx.columns)[c].Width, rect.bottom};
    x = cell.right;
    if (cell.right <= cell.left) continue;
    win::SaveDcScope saved(dc);
    IntersectClipRect(dc, cell.left, cell.top, cell.right, cell.bottom);
    DrawCell(dc, cell, item, static_cast<int>(c), ctx);
  }
}

int PaintHeaderRow(HDC dc, const RECT& rect, const TkListItem& header, int row, RowState state,
                   const RowPaintContext& ctx) {
  const TkLVSkinGroup& skin = *ctx.group;
  const RowBackground bg = RowBackgroundFor(*ctx.item, ctx.listColor, row, kColorDefault);
  if (bg.color != kColorDesktop) Fill(dc, rect, bg.color);
  DrawRowPicture(dc, rect, skin.GroupPic_Bg, skin.GroupPic_BgOption, false, false);
  if (state == RowState::Selected && !skin.GroupPic_BgSelect.Empty())
    DrawRowPicture(dc, rect, skin.GroupPic_BgSelect, skin.GroupPic_BgOption, false, false);
  else if (state == RowState::Hot && !skin.GroupPic_BgHover.Empty())
    DrawRowPicture(dc, rect, skin.GroupPic_BgHover, skin.GroupPic_BgOption, false, false);
  const TkListGroup* group = header.Group();
  if (!group) return rect.left;
  const std::wstring& text = group->Header;
  win::SelectObjectScope font(dc, ctx.groupFont);
  SIZE extent{};
  const int n = static_cast<int>(std::min<size_t>(text.size(), 4096));
  GetTextExtentPoint32W(dc, text.c_str(), n, &extent);
  const int left = rect.left + ctx.item->TextOffset + skin.GroupLeftOffSet;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ctx.groupTextColor);
  RECT textRect{left, rect.top, rect.right, rect.bottom};
  DrawTextW(dc, text.c_str(), n, &textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT);
  const int textRight = std::min<int>(left + extent.cx, rect.right);
  const LineSpan line = GroupLineSpan(skin, rect, textRight, 0);
  Color start = skin.GroupLineStartColor, end = skin.GroupLineEndColor;
  if (start == kColorNone || start == kColorDesktop) start = ctx.listColor;
  if (end == kColorNone || end == kColorDesktop) end = ctx.listColor;
  if (!line.Empty() && skin.GroupLineStartColor != kColorNone) {
    if (skin.GroupLineColorVertical && line.height <= 2) {
      Fill(dc, RECT{line.left, line.top, line.right, line.top + 1}, start);
      if (line.height == 2) Fill(dc, RECT{line.left, line.top + 1, line.right, line.top + 2}, end);
    } else {
      const COLORREF a = ToColorRef(start), b = ToColorRef(end);
      TRIVERTEX v[2] = {{line.left, line.top, COLOR16(GetRValue(a) << 8), COLOR16(GetGValue(a) << 8), COLOR16(GetBValue(a) << 8), 0},
                        {line.right, line.top + line.height, COLOR16(GetRValue(b) << 8), COLOR16(GetGValue(b) << 8), COLOR16(GetBValue(b) << 8), 0}};
      GRADIENT_RECT g{0, 1};
      GdiGradientFill(dc, v, 2, &g, 1, skin.GroupLineColorVertical ? GRADIENT_FILL_RECT_V : GRADIENT_FILL_RECT_H);
    }
  }
  return textRight;
}

void PaintBelowRows(HDC dc, const RECT& area, int firstRow, int rowHeight, const RowPaintContext& ctx) {
  if (area.bottom <= area.top) return;
  if (ctx.listColor != kColorDesktop) Fill(dc, area, ctx.listColor);
  const TkLVSkinItem& skin = *ctx.item;
  if (!skin.ItemPic_BgFillBlank || rowHeight <= 0) return;
  if (skin.ItemDrawStep == 0 && skin.ItemPic_BgNormal.Empty()) return;
  int row = firstRow;
  for (int y = area.top; y < area.bottom; y += rowHeight, ++row) {
    const RECT r{area.left, y, area.right, y + rowHeight};
    const RowBackground bg = RowBackgroundFor(skin, ctx.listColor, row, kColorDefault);
    if (bg.color != kColorDesktop) Fill(dc, r, bg.color);
    DrawRowPicture(dc, r, *bg.picture, skin.ItemPic_BgOption, false, false);
  }
}

HDC RowBitmap::Prepare(const RECT& rect) {
  const int w = rect.right - rect.left, h = rect.bottom - rect.top;
  if (w > bitmap_.Width() || h > bitmap_.Height() || bitmap_.Empty()) {
    ui::Bitmap32 fresh(std::max(w, bitmap_.Width()), std::max(h, bitmap_.Height()));
    if (fresh.Empty() || !fresh.Dc()) {
      wchar_t prefix[96];
      swprintf(prefix, std::size(prefix), L"%d,%d,%d,%d:%ls", int(rect.left), int(rect.top),
               int(rect.right), int(rect.bottom), L"the row bitmap cannot be sized");
      throw ListViewError(prefix);
    }
    bitmap_ = std::move(fresh);
  }
  HDC dc = bitmap_.Dc();
  SetViewportOrgEx(dc, -rect.left, -rect.top, nullptr);
  return dc;
}

}  // namespace menuvo::controls
