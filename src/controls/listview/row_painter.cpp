#include "controls/listview/row_painter.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "common/win/handles.h"
#include "controls/listview/cell_painter.h"
#include "controls/listview/solid_paint.h"

namespace menuvo::controls {

namespace {

void Fill(HDC dc, const RECT& r, Color color) {
  if (color != kColorNone) FillSolid(dc, r, ToColorRef(color));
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
    {
      SolidDrawScope s(dc, topLeft);
      MoveToEx(dc, r.left, r.bottom - 1, nullptr);
      LineTo(dc, r.left, r.top);
      LineTo(dc, r.right - 1, r.top);
    }
    SolidDrawScope s(dc, bottomRight);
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
  const ItemRowGeometry geometry = RowGeometry(rect, item, ctx);
  if (geometry.rowCheckBox) {
    const bool hot = ctx.hot.row == row && ctx.hot.part == CellPart::RowCheckBox;
    DrawCheckBox(dc, RowCheckBoxRect(geometry), item.Checked(), hot, skin);
  }
  const std::vector<RECT> cells = CellRects(*ctx.columns, geometry);
  for (size_t c = 0; c < cells.size(); ++c) {
    const RECT& cell = cells[c];
    if (cell.right <= cell.left || cell.right <= rect.left || cell.left >= rect.right) continue;
    win::SaveDcScope saved(dc);
    IntersectClipRect(dc, std::max(cell.left, rect.left), cell.top, std::min(cell.right, rect.right), cell.bottom);
    DrawCell(dc, cell, item, row, static_cast<int>(c), ctx);
  }
}

ItemRowGeometry RowGeometry(const RECT& rect, const TkListItem& item, const RowPaintContext& ctx) {
  ItemRowGeometry g;
  g.row = rect;
  g.scrollX = ctx.scrollX;
  g.rowCheckBox = ctx.checkBoxes && (!item.Group() || item.Group()->GroupCheckboxes);
  g.checkBoxLeftOffset = ctx.item->ItemCheckBoxLeftOffset;
  g.checkBox = BoxSize(ctx.item->ItemPic_CheckBox);
  return g;
}

namespace {
HeaderRowParts HeaderParts(const RECT& rect, const TkListGroup& group, const RowPaintContext& ctx) {
  const SIZE button = BoxSize(ExpandPicture(*ctx.group, group.GroupExpand(), ButtonLook::Normal));
  return HeaderRowLayout(*ctx.group, group, rect, ctx.item->TextOffset, ctx.checkBoxes,
                         BoxSize(ctx.item->ItemPic_CheckBox), button);
}
}  // namespace

PartRef HitRow(HDC dc, POINT p, const RECT& rect, const TkListItem& item, int row, const RowPaintContext& ctx) {
  PartRef hit{row, -1, CellPart::None, -1};
  if (!PtInRect(&rect, p)) return hit;
  if (item.IsHeader()) {
    hit.part = CellPart::Header;
    if (!item.Group()) return hit;
    const HeaderRowParts parts = HeaderParts(rect, *item.Group(), ctx);
    if (PtInRect(&parts.checkBox, p)) hit.part = CellPart::HeaderCheckBox;
    else if (PtInRect(&parts.button, p)) hit.part = CellPart::ExpandButton;
    return hit;
  }
  const ItemRowGeometry geometry = RowGeometry(rect, item, ctx);
  const RECT box = RowCheckBoxRect(geometry);
  if (PtInRect(&box, p)) {
    hit.part = CellPart::RowCheckBox;
    return hit;
  }
  if (!ctx.columns) return hit;
  const std::vector<RECT> cells = CellRects(*ctx.columns, geometry);
  for (size_t c = 0; c < cells.size(); ++c) {
    if (!PtInRect(&cells[c], p)) continue;
    hit.column = static_cast<int>(c);
    hit.part = HitCell(dc, p, cells[c], item, hit.column, ctx, hit.line);
    break;
  }
  return hit;
}

// The group's title image, then its extended image, from the list's group header images,
// centred vertically, each followed by 5 pixels; returns where the text starts after them.
// Indexes outside the list draw nothing and take no room.
int DrawGroupImages(HDC dc, int left, const RECT& rect, const TkListGroup& group, HIMAGELIST images) {
  if (!images) return left;
  int cx = 0, cy = 0;
  ImageList_GetIconSize(images, &cx, &cy);
  const int count = ImageList_GetImageCount(images);
  for (const int index : {group.TitleImage, group.ExtendedImage}) {
    if (index < 0 || index >= count) continue;
    ImageList_Draw(images, index, dc, left, rect.top + (rect.bottom - rect.top - cy) / 2, ILD_TRANSPARENT);
    left += cx + 5;
  }
  return left;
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
  const HeaderRowParts parts = HeaderParts(rect, *group, ctx);
  const int left = DrawGroupImages(dc, parts.textLeft, rect, *group, ctx.groupImages);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ctx.groupTextColor);
  RECT textRect{left, rect.top, rect.right, rect.bottom};
  DrawTextW(dc, text.c_str(), n, &textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT);
  const int textRight = std::min<int>(left + extent.cx, rect.right);
  const LineSpan line = GroupLineSpan(skin, rect, textRight, parts.lineRightReserve);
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
  if (!IsRectEmpty(&parts.checkBox))
    DrawCheckBox(dc, parts.checkBox, group->GroupChecked(), ctx.hot.row == row && ctx.hot.part == CellPart::HeaderCheckBox, *ctx.item);
  if (!IsRectEmpty(&parts.button)) {
    // Pressed while the button is held with the mouse on it, hot while the header row is hot.
    const bool held = ctx.pressed.row == row && ctx.pressed.part == CellPart::ExpandButton;
    const ButtonLook look = held && ctx.hot.row == row && ctx.hot.part == CellPart::ExpandButton ? ButtonLook::Pressed
                            : ctx.hot.row == row ? ButtonLook::Hot : ButtonLook::Normal;
    DrawExpandButton(dc, parts.button, skin, group->GroupExpand(), look);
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
