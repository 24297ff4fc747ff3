// The list under the mouse: the hot part and the hand cursor, presses on header rows (expand
// button, check box, click-to-expand) and on cells (check boxes, buttons, labels, editors),
// and the actions that complete when the button is released over the part it went down on.
#include <algorithm>

#include "common/win/handles.h"
#include "common/win/trace.h"
#include "controls/listview/cell_painter.h"
#include "controls/listview/rd_list_view.h"

namespace menuvo::controls {

PartRef TRdListView::PartAt(POINT p) const {
  if (p.y < HeaderHeight()) return HitColumnHeader(p, HeaderRect(), HeaderLook());
  const int row = RowAt(p);
  if (row < 0) return PartRef{};
  HDC dc = MeasureDc();
  win::SaveDcScope saved(dc);  // the hit test selects fonts into it
  return HitRow(dc, p, RowRect(row), *items_[row], row, Context());
}

void TRdListView::SetHot(const PartRef& hot) {
  if (hot == hot_) return;
  const PartRef old = hot_;
  hot_ = hot;
  InvalidateRow(old.row);
  if (hot.row != old.row) InvalidateRow(hot.row);
  if (hot.row != old.row || hot.column != old.column) UpdateToolTip();
  if (HWND h = HandleIfCreated()) {
    UpdateWindow(h);  // hover repaints at once
    // The cursor follows at once (WM_SETCURSOR came before this move was seen).
    if (IsClickable(old.part) != IsClickable(hot.part) && GetCapture() != h && !OnSetCursor())
      SetCursor(LoadCursorW(nullptr, IDC_ARROW));
  }
}

void TRdListView::UpdateToolTip() {
  const HWND h = HandleIfCreated();
  if (!h) return;
  std::wstring text;
  RECT cell{};
  const TkListItem* item = hot_.row >= 0 ? items_[hot_.row] : nullptr;
  if (ShowToolTip && item && !item->IsHeader() && hot_.column >= 0 && size_t(hot_.column) < columns_.size()) {
    const RowPaintContext ctx = Context();
    const RECT row = RowRect(hot_.row);
    cell = CellRects(columns_, RowGeometry(row, *item, ctx))[size_t(hot_.column)];
    HDC dc = MeasureDc();
    win::SaveDcScope saved(dc);
    text = ClippedCellText(dc, cell, *item, hot_.column, ctx);
  }
  TTTOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
  tool.hwnd = h;
  tool.uId = 1;
  if (!tip_ || !IsWindow(tip_)) {
    if (text.empty()) return;
    tip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, 0, 0, 0, 0,
                           h, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!tip_) return;
    tool.lpszText = const_cast<wchar_t*>(L"");
    SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageW(tip_, TTM_SETMAXTIPWIDTH, 0, 600);
  }
  if (text.empty()) {
    SendMessageW(tip_, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
    return;
  }
  tool.lpszText = text.data();
  SendMessageW(tip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
  POINT at{cell.left, cell.bottom};  // just below the cell, so it never covers the pointer's row
  ::ClientToScreen(h, &at);
  SendMessageW(tip_, TTM_TRACKPOSITION, 0, MAKELPARAM(at.x, at.y));
  SendMessageW(tip_, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
}

// The hand over a clickable part; anything else keeps the class cursor.
bool TRdListView::OnSetCursor() {
  if (!IsClickable(hot_.part)) return false;
  SetCursor(LoadCursorW(nullptr, IDC_HAND));
  return true;
}

void TRdListView::MouseMove(ui::ShiftState shift, int x, int y) {
  SetHot(PartAt(POINT{x, y}));
  WindowedControl::MouseMove(shift, x, y);
}

void TRdListView::MouseLeave() {
  SetHot(PartRef{});
  WindowedControl::MouseLeave();
}

void TRdListView::MouseDown(ui::MouseButton button, ui::ShiftState shift, int x, int y) {
  EndEdit(true);  // a press anywhere ends an edit in progress
  if (!OnScreen()) return;
  SetFocus();
  const PartRef part = PartAt(POINT{x, y});
  SetHot(part);
  if (button == ui::MouseButton::Left && part.row == kColumnHeaderRow) ColumnHeaderPress(part);
  if (button == ui::MouseButton::Left && part.row >= 0) {
    TkListItem* item = items_[part.row];
    if (item->IsHeader())
      HeaderPress(*item, part);
    else
      ItemPress(*item, part);
  }
  WindowedControl::MouseDown(button, shift, x, y);
}

void TRdListView::MouseUp(ui::MouseButton button, ui::ShiftState shift, int x, int y) {
  if (button == ui::MouseButton::Left && pressed_.part != CellPart::None) {
    const PartRef pressed = pressed_;
    pressed_ = PartRef{};
    const PartRef over = PartAt(POINT{x, y});
    SetHot(over);
    InvalidateRow(pressed.row);
    if (over == pressed) ReleaseAction(pressed);
  }
  WindowedControl::MouseUp(button, shift, x, y);
}

void TRdListView::HeaderPress(TkListItem& header, const PartRef& part) {
  TkListGroup* group = header.Group();
  if (!group || !OpenOwnerDraw) return;
  switch (part.part) {
    case CellPart::ExpandButton:
      pressed_ = part;  // toggles on release over the button
      InvalidateRow(part.row);
      break;
    case CellPart::HeaderCheckBox: {
      const bool check = !group->GroupChecked();
      items_.BeginUpdate();
      for (TkListItem* member : group->Members().Items()) member->SetChecked(check);
      items_.EndUpdate();
      break;
    }
    default:
      if (AllSkinGroup.GroupClickExpand) ToggleGroup(*group);
      break;
  }
}

void TRdListView::ItemPress(TkListItem& item, const PartRef& part) {
  const int row = part.row;
  switch (part.part) {
    case CellPart::RowCheckBox:
      item.SetChecked(!item.Checked());
      if (OnItemCheckBoxClick) OnItemCheckBoxClick(*this, item);
      break;
    case CellPart::CellCheckBox: ToggleCellCheck(item, part.column); break;
    case CellPart::Button:
    case CellPart::Label:
      if (item.Enabled) pressed_ = part;
      InvalidateRow(row);
      break;
    default: break;
  }
  // The row is selected after the cell has acted; its index may have changed meanwhile.
  SetItemIndex(item.Index());
  if (part.part != CellPart::Edit && part.part != CellPart::ComboBox && part.part != CellPart::ComboButton) return;
  try {
    EditCell(item.Index(), part.column, part.part == CellPart::ComboButton);
  } catch (const ListViewError& e) {
    Trace(e.Text());  // a row without all its sub-items: no editor
  }
}

void TRdListView::ColumnHeaderPress(const PartRef& part) {
  if (part.part == CellPart::ColumnHeaderCheckBox) {
    SetCheckAll(!CheckAll());
    InvalidateRow(kColumnHeaderRow);
    if (OnCheckBoxClick) OnCheckBoxClick(*this);
  } else if (part.part == CellPart::ColumnHeader) {
    pressed_ = part;  // a click completes on release over the same column
    InvalidateRow(kColumnHeaderRow);
  }
}

void TRdListView::ReleaseAction(const PartRef& part) {
  if (part.part == CellPart::ColumnHeader) {
    if (OnColumnClick) OnColumnClick(*this, part.column);
    if (size_t(part.column) < columns_.size() && columns_[size_t(part.column)].AutoClickSort)
      SortByColumn(part.column, NextSortDirection(part.column, sortColumn_, sortDirection_));
    return;
  }
  TkListItem* item = items_[part.row];
  if (!item) return;
  if (part.part == CellPart::ExpandButton) {
    if (item->Group()) ToggleGroup(*item->Group());
    return;
  }
  if (part.part == CellPart::Button) {
    if (OnButtonClick) OnButtonClick(*this, *item, part.column);
    return;
  }
  if (part.part == CellPart::Label) {
    const bool iconCell = ResolveCellKind(columns_[size_t(part.column)].ColumnType, CellText(*item, part.column)).type ==
                          TListColumnType::ltIconCaption;
    auto& handler = iconCell ? OnIconLabelClick : OnLabelClick;
    if (handler) handler(*this, *item, part.column, part.line);
  }
}

// Collapsing needs the group skin's consent; GroupShowHide may still refuse either way.
void TRdListView::ToggleGroup(TkListGroup& group) {
  items_.GroupCanExpand = AllSkinGroup.GroupCanExpand;
  group.SetGroupExpand(!group.GroupExpand());
  hot_ = pressed_ = PartRef{};
  if (HWND h = HandleIfCreated()) {
    POINT p;
    GetCursorPos(&p);
    ::ScreenToClient(h, &p);
    const RECT client = ClientRect();
    if (PtInRect(&client, p)) hot_ = PartAt(p);
  }
  Invalidate();
}

// An ltCheckbox cell: "1" is checked; any other text unchecked. A leading kind code stays.
void TRdListView::ToggleCellCheck(TkListItem& item, int column) {
  bool allow = true;
  if (OnSubItemChecking) OnSubItemChecking(*this, item, column, allow);
  if (!allow) return;
  const std::wstring& text = CellText(item, column);
  const CellKind kind = ResolveCellKind(columns_[size_t(column)].ColumnType, text);
  std::wstring next = text.substr(0, text.size() - kind.text.size()) + (kind.text == L"1" ? L"0" : L"1");
  if (column == 0)
    item.SetCaption(std::move(next));
  else
    item.SubItems().Put(column - 1, std::move(next));
  InvalidateRow(item.Index());
  if (OnSubItemChecked) OnSubItemChecked(*this, item, column);
}

}  // namespace menuvo::controls
