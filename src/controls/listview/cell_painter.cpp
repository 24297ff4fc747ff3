#include "controls/listview/cell_painter.h"
#include "controls/listview/list_icon_cache.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <numbers>

#include "common/win/handles.h"
#include "controls/listview/solid_paint.h"

namespace menuvo::controls {

namespace {

using T = TListColumnType;

void Fill(HDC dc, const RECT& r, Color color) {
  if (color != kColorNone) FillSolid(dc, r, ToColorRef(color));
}

void Frame(HDC dc, const RECT& r, Color color) {
  if (color != kColorNone) FrameSolid(dc, r, ToColorRef(color));
}

int Clip4096(const std::wstring& text) { return static_cast<int>(std::min<size_t>(text.size(), 4096)); }


// The lines of a cell, the area they are laid out in and, per line, the rectangle its text
// takes (the hit area of a label line).
struct CellLayout {
  std::vector<CellLine> lines;
  std::vector<RECT> textRects;
  RECT area{};
  bool hoverLabels = false;  // label lines react to the mouse (ltIconCaption, ltLabel)
};

HFONT LineFont(const CellLine& line, const RowPaintContext& ctx) {
  return line.label && ctx.labelFont ? ctx.labelFont : ctx.cellFont;
}

UINT LineFlags(const TkLVSkinItem& skin) {
  return DT_NOPREFIX | DT_LEFT | (skin.IconCommentWordBreak ? DT_WORDBREAK : DT_SINGLELINE | DT_END_ELLIPSIS);
}

// Label lines follow LabelAlignment; plain lines stay left.
TextAlign LineAlign(const CellLine& line, const TkLVSkinItem& skin) { return line.label ? skin.LabelAlignment : TextAlign::Left; }

UINT AlignFlag(TextAlign align) {
  return align == TextAlign::Center ? DT_CENTER : align == TextAlign::Right ? DT_RIGHT : DT_LEFT;
}

void LayoutLines(HDC dc, CellLayout& layout, const RowPaintContext& ctx) {
  const TkLVSkinItem& skin = *ctx.item;
  const RECT& area = layout.area;
  std::vector<SIZE> sizes;
  int block = 0;
  for (const CellLine& line : layout.lines) {
    win::SelectObjectScope font(dc, LineFont(line, ctx));
    RECT measure{area.left, 0, area.right, 0};
    DrawTextW(dc, line.text.c_str(), Clip4096(line.text), &measure, LineFlags(skin) | DT_CALCRECT);
    sizes.push_back(SIZE{std::min<LONG>(measure.right, area.right) - area.left, measure.bottom - measure.top});
    block += sizes.back().cy + skin.LabelLineHeight;
  }
  int y = area.top + (area.bottom - area.top - block) / 2 + skin.LabelLineHeight / 2;
  for (size_t i = 0; i < sizes.size(); ++i) {
    const int width = std::max<LONG>(sizes[i].cx, 0), room = area.right - area.left - width;
    const TextAlign align = LineAlign(layout.lines[i], skin);
    const int left = area.left + (align == TextAlign::Center ? room / 2 : align == TextAlign::Right ? room : 0);
    layout.textRects.push_back(RECT{left, y, left + width, y + sizes[i].cy});
    y += sizes[i].cy + skin.LabelLineHeight;
  }
}

// Where the text of icon, caption and label cells goes; draws the icon when dc is given.
CellLayout LayoutTextCell(HDC dc, const RECT& cell, const TkListItem& item, int column, CellKind kind,
                          const RowPaintContext& ctx, bool drawIcon) {
  const TkLVSkinItem& skin = *ctx.item;
  CellLayout layout;
  layout.area = cell;
  layout.area.left += skin.TextOffset + (column == 0 ? skin.ItemLeftOffset : 0);
  if (kind.type == T::ltIconCaption || kind.type == T::ltNormalIconCaption) {
    const int image = column == 0 ? item.ImageIndex : item.SubItems().ImageIndex(column - 1);
    int cx = 0, cy = 0;
    if (ctx.icons && ImageList_GetIconSize(ctx.icons, &cx, &cy) && image >= 0 && image < ImageList_GetImageCount(ctx.icons)) {
      const int top = cell.top + (cell.bottom - cell.top - cy) / 2;
      if (drawIcon && ctx.iconCopies)
        ctx.iconCopies->Draw(ctx.icons, image, dc, layout.area.left, top);
      else if (drawIcon)
        ImageList_Draw(ctx.icons, image, dc, layout.area.left, top, ILD_TRANSPARENT);
      layout.area.left += cx + 5;
    }
    layout.lines = SplitCellLines(kind.text, kind.type);
    layout.hoverLabels = kind.type == T::ltIconCaption;
  } else {
    layout.lines = {CellLine{std::wstring(kind.text), kind.type == T::ltLabel}};
    layout.hoverLabels = kind.type == T::ltLabel;
  }
  LayoutLines(dc, layout, ctx);
  return layout;
}

void DrawLines(HDC dc, const CellLayout& layout, int hotLine, const RowPaintContext& ctx) {
  const TkLVSkinItem& skin = *ctx.item;
  SetBkMode(dc, TRANSPARENT);
  for (size_t i = 0; i < layout.lines.size(); ++i) {
    const CellLine& line = layout.lines[i];
    const bool hot = layout.hoverLabels && line.label && hotLine == static_cast<int>(i);
    HFONT font = LineFont(line, ctx);
    if (hot && skin.LabelHoverUnderline && ctx.underlined) font = ctx.underlined->For(font);
    win::SelectObjectScope selected(dc, font);
    SetTextColor(dc, hot && skin.LabelHoverColor != kColorNone ? ToColorRef(skin.LabelHoverColor) : ctx.cellTextColor);
    RECT r{layout.area.left, layout.textRects[i].top, layout.area.right, layout.textRects[i].bottom};
    DrawTextW(dc, line.text.c_str(), Clip4096(line.text), &r, LineFlags(skin) | AlignFlag(LineAlign(line, skin)));
  }
}

void DrawIfAny(HDC dc, const RECT& r, const ui::Picture& picture) {
  if (!picture.Empty()) ui::DrawPicture(dc, r, picture);
}

const ui::Picture& FirstOf(const ui::Picture& a, const ui::Picture& b) { return a.Empty() ? b : a; }

void DrawCentredText(HDC dc, RECT r, const std::wstring& text, COLORREF color) {
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, color);
  DrawTextW(dc, text.c_str(), Clip4096(text), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

void DrawButtonCell(HDC dc, const RECT& cell, const std::wstring& text, const TkListItem& item, ButtonLook look,
                    const RowPaintContext& ctx) {
  const TkLVSkinItem& skin = *ctx.item;
  const RECT box = CellBoxRect(cell, skin.EditHeight);
  const bool disabled = !item.Enabled;
  const ui::Picture& picture = disabled ? FirstOf(skin.ButtonDisableImage, skin.ButtonNormalImage)
                               : look == ButtonLook::Pressed ? FirstOf(skin.ButtonDownImage, skin.ButtonNormalImage)
                               : look == ButtonLook::Hot     ? FirstOf(skin.ButtonHoverImage, skin.ButtonNormalImage)
                                                             : skin.ButtonNormalImage;
  RECT frame = box;
  if (!picture.Empty()) {
    DrawIfAny(dc, box, picture);
  } else {
    UINT state = DFCS_BUTTONPUSH;
    if (disabled) state |= DFCS_INACTIVE;
    else if (look == ButtonLook::Pressed) state |= DFCS_PUSHED;
    else if (look == ButtonLook::Hot) state |= DFCS_HOT;
    DrawFrameControl(dc, &frame, DFC_BUTTON, state);
  }
  RECT textRect = box;
  if (look == ButtonLook::Pressed && !disabled && skin.ButtonDownTextOffset) OffsetRect(&textRect, 1, 1);
  DrawCentredText(dc, textRect, text, disabled ? ToColorRef(skin.ButtonDisableColor) : ctx.cellTextColor);
}

void DrawBoxText(HDC dc, RECT r, const std::wstring& text, const RowPaintContext& ctx) {
  InflateRect(&r, -3, 0);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ctx.cellTextColor);
  DrawTextW(dc, text.c_str(), Clip4096(text), &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

void DrawEditCell(HDC dc, const RECT& cell, const std::wstring& text, const RowPaintContext& ctx) {
  const RECT box = CellBoxRect(cell, ctx.item->EditHeight);
  Frame(dc, box, ctx.item->EditBorderColor);
  DrawBoxText(dc, box, text, ctx);
}

void DrawComboCell(HDC dc, const RECT& cell, const std::wstring& text, ButtonLook look, const RowPaintContext& ctx) {
  const TkLVSkinItem& skin = *ctx.item;
  const RECT box = CellBoxRect(cell, skin.EditHeight);
  RECT button = ComboButtonRect(box);
  Fill(dc, box, kColorWindow);
  Frame(dc, box, skin.ComboBoxBorderColor);
  const ui::Picture& picture = look == ButtonLook::Pressed ? FirstOf(skin.ComboBoxBtnDownImage, skin.ComboBoxBtnNormalImage)
                               : look == ButtonLook::Hot   ? FirstOf(skin.ComboBoxBtnHoverImage, skin.ComboBoxBtnNormalImage)
                                                           : skin.ComboBoxBtnNormalImage;
  if (!picture.Empty()) {
    DrawIfAny(dc, button, picture);
  } else {
    InflateRect(&button, -1, -1);
    UINT state = DFCS_SCROLLCOMBOBOX | DFCS_FLAT;
    if (look == ButtonLook::Pressed) state |= DFCS_PUSHED;
    else if (look == ButtonLook::Hot) state |= DFCS_HOT;
    DrawFrameControl(dc, &button, DFC_SCROLL, state);
  }
  RECT textRect = box;
  textRect.right = ComboButtonRect(box).left;
  DrawBoxText(dc, textRect, text, ctx);
}

// A progress bar: the text is the percentage (0 to 100).
void DrawProgressCell(HDC dc, const RECT& cell, const std::wstring& text, const RowPaintContext& ctx) {
  const TkLVSkinItem& skin = *ctx.item;
  const RECT box = CellBoxRect(cell, std::min(skin.EditHeight, 14));
  const double value = std::clamp(std::wcstod(text.c_str(), nullptr), 0.0, 100.0);
  RECT bar = box;
  InflateRect(&bar, -1, -1);
  bar.right = bar.left + static_cast<LONG>(std::lround((bar.right - bar.left) * value / 100.0));
  if (bar.right > bar.left && bar.bottom > bar.top) {
    // Across the bar: start colour, centre colour in the middle, end colour.
    const COLORREF a = ToColorRef(skin.ProgressStartColor), b = ToColorRef(skin.ProgressCenterColor),
                   c = ToColorRef(skin.ProgressEndColor);
    const LONG mid = (bar.top + bar.bottom) / 2;
    auto vertex = [](LONG x, LONG y, COLORREF k) {
      return TRIVERTEX{x, y, COLOR16(GetRValue(k) << 8), COLOR16(GetGValue(k) << 8), COLOR16(GetBValue(k) << 8), 0};
    };
    TRIVERTEX v[4] = {vertex(bar.left, bar.top, a), vertex(bar.right, mid, b), vertex(bar.left, mid, b),
                      vertex(bar.right, bar.bottom, c)};
    GRADIENT_RECT g[2] = {{0, 1}, {2, 3}};
    GdiGradientFill(dc, v, 4, g, 2, GRADIENT_FILL_RECT_V);
  }
  Frame(dc, box, skin.ProgressBorderColor);
}

void DrawStar(HDC dc, const RECT& r, double fill) {
  POINT pts[10];
  const double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
  const double outer = (r.right - r.left) / 2.0, inner = outer * 0.45;
  for (int i = 0; i < 10; ++i) {
    const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
    const double radius = i % 2 ? inner : outer;
    pts[i] = POINT{LONG(std::lround(cx + radius * std::cos(angle))), LONG(std::lround(cy + radius * std::sin(angle)))};
  }
  auto polygon = [&](COLORREF color) {
    SolidDrawScope solid(dc, color, color);
    Polygon(dc, pts, 10);
  };
  polygon(RGB(200, 200, 200));
  if (fill <= 0) return;
  win::SaveDcScope saved(dc);
  IntersectClipRect(dc, r.left, r.top, r.left + LONG(std::lround((r.right - r.left) * std::min(fill, 1.0))), r.bottom);
  polygon(RGB(255, 180, 0));
}

// Up to StarMaxCount stars for the rating in the text (halves allowed), then StarCaption.
void DrawStarCell(HDC dc, const RECT& cell, const std::wstring& text, const RowPaintContext& ctx) {
  const TkLVSkinItem& skin = *ctx.item;
  const double rating = std::clamp(std::wcstod(text.c_str(), nullptr), 0.0, double(std::max(skin.StarMaxCount, 0)));
  const SIZE size = skin.StarLight.Empty() ? SIZE{14, 14} : SIZE{skin.StarLight.Width(), skin.StarLight.Height()};
  int x = cell.left + skin.TextOffset;
  for (int i = 0; i < skin.StarMaxCount && x < cell.right; ++i, x += size.cx + 2) {
    const RECT r = BoxAt(x, cell, size);
    const double fill = std::clamp(rating - i, 0.0, 1.0);
    if (skin.StarLight.Empty()) {
      DrawStar(dc, r, fill);
      continue;
    }
    const ui::Picture& picture = fill >= 1 ? skin.StarLight : fill >= 0.5 ? FirstOf(skin.StarHalf, skin.StarLight) : skin.StarGray;
    DrawIfAny(dc, r, picture);
  }
  if (!skin.StarCaption.empty()) {
    RECT r{x + 3, cell.top, cell.right, cell.bottom};
    DrawBoxText(dc, r, skin.StarCaption, ctx);
  }
}

ButtonLook LookOf(const RowPaintContext& ctx, int row, int column, CellPart part) {
  const PartRef here{row, column, part, -1};
  auto same = [&](const PartRef& p) { return p.row == here.row && p.column == here.column && p.part == here.part; };
  if (same(ctx.pressed)) return same(ctx.hot) ? ButtonLook::Pressed : ButtonLook::Hot;
  return same(ctx.hot) ? ButtonLook::Hot : ButtonLook::Normal;
}

}  // namespace

const std::wstring& CellText(const TkListItem& item, int column) {
  return column == 0 ? item.Caption() : item.SubItems().Text(column - 1);
}

void DrawCheckBox(HDC dc, const RECT& box, bool checked, bool hot, const TkLVSkinItem& skin) {
  const ui::Picture& picture = checked ? skin.ItemPic_CheckBox : skin.ItemPic_UnCheckBox;
  if (!picture.Empty()) {
    ui::DrawPicture(dc, box, picture);
    return;
  }
  RECT r = box;
  DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_FLAT | (checked ? DFCS_CHECKED : 0) | (hot ? DFCS_HOT : 0));
}

const ui::Picture& ExpandPicture(const TkLVSkinGroup& skin, bool expanded, ButtonLook look) {
  const ui::Picture& normal = expanded ? skin.GroupUpImage : skin.GroupDownImage;
  const ui::Picture& hot = expanded ? skin.GroupUpHoverImage : skin.GroupDownHoverImage;
  const ui::Picture& pressed = expanded ? skin.GroupUpPressImage : skin.GroupDownPressImage;
  if (look == ButtonLook::Pressed) return FirstOf(pressed, normal);
  if (look == ButtonLook::Hot) return FirstOf(hot, normal);
  return normal;
}

void DrawExpandButton(HDC dc, const RECT& box, const TkLVSkinGroup& skin, bool expanded, ButtonLook look) {
  const ui::Picture& picture = ExpandPicture(skin, expanded, look);
  if (!picture.Empty()) {
    ui::DrawPicture(dc, box, picture);
    return;
  }
  // The system's flat arrow: up to open a collapsed group, down for an expanded one.
  RECT r = box;
  UINT state = (expanded ? DFCS_SCROLLDOWN : DFCS_SCROLLUP) | DFCS_FLAT;
  if (look == ButtonLook::Pressed) state |= DFCS_PUSHED;
  else if (look == ButtonLook::Hot) state |= DFCS_HOT;
  DrawFrameControl(dc, &r, DFC_SCROLL, state);
}

void DrawCell(HDC dc, const RECT& cell, const TkListItem& item, int row, int column, const RowPaintContext& ctx) {
  const TkListColumn& col = (*ctx.columns)[column];
  const CellKind kind = ResolveCellKind(col.ColumnType, CellText(item, column));
  const std::wstring text(kind.text);
  win::SelectObjectScope font(dc, ctx.cellFont);
  switch (kind.type) {
    case T::ltEmpty: return;
    case T::ltButton: DrawButtonCell(dc, cell, text, item, LookOf(ctx, row, column, CellPart::Button), ctx); return;
    case T::ltEdit: DrawEditCell(dc, cell, text, ctx); return;
    case T::ltComboBox: DrawComboCell(dc, cell, text, LookOf(ctx, row, column, CellPart::ComboButton), ctx); return;
    case T::ltCheckbox: {
      const RECT box = CellCheckBoxRect(cell, ctx.item->TextOffset, BoxSize(ctx.item->ItemPic_CheckBox));
      DrawCheckBox(dc, box, text == L"1", LookOf(ctx, row, column, CellPart::CellCheckBox) != ButtonLook::Normal, *ctx.item);
      return;
    }
    case T::ltProgress: DrawProgressCell(dc, cell, text, ctx); return;
    case T::ltStar: DrawStarCell(dc, cell, text, ctx); return;
    default: break;
  }
  const CellLayout layout = LayoutTextCell(dc, cell, item, column, kind, ctx, true);
  const bool hotCell = ctx.hot.row == row && ctx.hot.column == column && ctx.hot.part == CellPart::Label;
  DrawLines(dc, layout, hotCell ? ctx.hot.line : -1, ctx);
}

std::wstring ClippedCellText(HDC dc, const RECT& cell, const TkListItem& item, int column, const RowPaintContext& ctx) {
  const CellKind kind = ResolveCellKind((*ctx.columns)[size_t(column)].ColumnType, CellText(item, column));
  switch (kind.type) {
    case T::ltNone: case T::ltDefault: case T::ltLabel: case T::ltIconCaption: case T::ltNormalIconCaption: break;
    default: return {};
  }
  const CellLayout layout = LayoutTextCell(dc, cell, item, column, kind, ctx, false);
  const LONG room = std::min(cell.right, layout.area.right) - layout.area.left;
  bool clipped = false;
  std::wstring all;
  for (const CellLine& line : layout.lines) {
    win::SelectObjectScope font(dc, LineFont(line, ctx));
    SIZE size{};
    GetTextExtentPoint32W(dc, line.text.c_str(), Clip4096(line.text), &size);
    clipped = clipped || size.cx > room;
    if (&line != &layout.lines.front()) all += L"\r\n";
    all += line.text;
  }
  return clipped ? all : std::wstring();
}

CellPart HitCell(HDC dc, POINT p, const RECT& cell, const TkListItem& item, int column, const RowPaintContext& ctx,
                 int& line) {
  line = -1;
  const CellKind kind = ResolveCellKind((*ctx.columns)[column].ColumnType, CellText(item, column));
  const TkLVSkinItem& skin = *ctx.item;
  switch (kind.type) {
    case T::ltButton: {
      const RECT box = CellBoxRect(cell, skin.EditHeight);
      return PtInRect(&box, p) ? CellPart::Button : CellPart::Cell;
    }
    case T::ltEdit: {
      const RECT box = CellBoxRect(cell, skin.EditHeight);
      return PtInRect(&box, p) ? CellPart::Edit : CellPart::Cell;
    }
    case T::ltComboBox: {
      const RECT box = CellBoxRect(cell, skin.EditHeight), button = ComboButtonRect(box);
      if (PtInRect(&button, p)) return CellPart::ComboButton;
      return PtInRect(&box, p) ? CellPart::ComboBox : CellPart::Cell;
    }
    case T::ltCheckbox: {
      const RECT box = CellCheckBoxRect(cell, skin.TextOffset, BoxSize(skin.ItemPic_CheckBox));
      return PtInRect(&box, p) ? CellPart::CellCheckBox : CellPart::Cell;
    }
    case T::ltLabel:
    case T::ltIconCaption: {
      const CellLayout layout = LayoutTextCell(dc, cell, item, column, kind, ctx, false);
      for (size_t i = 0; i < layout.lines.size(); ++i)
        if (layout.lines[i].label && PtInRect(&layout.textRects[i], p)) {
          line = static_cast<int>(i);
          return CellPart::Label;
        }
      return CellPart::Cell;
    }
    default: return CellPart::Cell;
  }
}

}  // namespace menuvo::controls
