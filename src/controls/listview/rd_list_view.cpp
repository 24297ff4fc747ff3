#include "controls/listview/rd_list_view.h"

#include <windowsx.h>

#include <algorithm>

#include "common/win/trace.h"
#include "ui/canvas.h"

namespace menuvo::controls {

TRdListView::TRdListView(ui::Component* owner) : WindowedControl(owner), items_(this) {
  SetFont(ui::Font(L"Tahoma", 12, SystemColor(COLOR_WINDOWTEXT)));
  SetColor(kColorWindow);
  SetTabStop(true);
  items_.SetUseHeaderRows(false);
  MakeSkinnedBars();
}

TRdListView::~TRdListView() {
  destroying_ = true;  // rows deleted from here on fire no OnDeletion
  if (tip_ && IsWindow(tip_)) DestroyWindow(tip_);
  items_.SetHost(nullptr);
  for (TRdScrollBar* bar : {vertBar_, horzBar_}) bar->OnChange = nullptr;
  editItem_ = nullptr;
  if (edit_) edit_->OnKeyDown = nullptr, edit_->OnKeyPress = nullptr, edit_->OnMessage = nullptr;
  if (combo_) combo_->OnKeyDown = nullptr, combo_->OnMessage = nullptr, combo_->OnChange = nullptr;
  DestroyHandle();
}

// The skinned bars: 16 pixels thick, hidden, showing themselves only while they can scroll,
// sized by their pictures and without arrow buttons unless pictures are given.
void TRdListView::MakeSkinnedBars() {
  for (ScrollKind kind : {ScrollKind::Vertical, ScrollKind::Horizontal}) {
    auto* bar = new TRdScrollBar(this, kind);
    TRdScrollBarImages images;
    images.AutoHide = true;
    images.AutoSize = true;
    images.AutoArrow = false;
    bar->SetAllSkinImage(images);
    bar->SetBounds(0, 0, kSkinnedBarThickness, kSkinnedBarThickness);
    // Vertical steps are rows; horizontal ones pixels, left automatic (9% of the page).
    bar->SetSmallChange(kind == ScrollKind::Vertical ? 1 : 0);
    bar->SetVisible(false);
    bar->SetParent(this);
    (kind == ScrollKind::Vertical ? vertBar_ : horzBar_) = bar;
  }
  vertBar_->OnChange = [this](TRdScrollBar& bar) { ScrollToRow(bar.Position()); };
  horzBar_->OnChange = [this](TRdScrollBar& bar) {
    EndEdit(true);
    ScrollToX(bar.Position());
  };
}

void TRdListView::FillCreateParams(ui::CreateParams& params) {
  params.className = L"TRdListView";
  params.style = WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_TABSTOP | (showVertScroll_ ? WS_VSCROLL : 0) |
                 (showHorzScroll_ ? WS_HSCROLL : 0);
}

void TRdListView::HandleCreated() { Refresh(); }

void TRdListView::SetItemHeight(int height) {
  AllSkinItem.ItemHeight = std::clamp(height, 1, 1000);
  Refresh();
}

void TRdListView::Refresh() {
  FitColumns();
  UpdateScrollBar();
  Invalidate();
}

// ---- scroll bar choice ----

void TRdListView::SetShowVertScroll(bool on) {
  showVertScroll_ = on;
  if (on) customVert_ = false;
  Refresh();
}

void TRdListView::SetShowCustomVertScroll(bool on) {
  customVert_ = on;
  if (on) showVertScroll_ = false;
  Refresh();
}

void TRdListView::SetShowColumnHeaders(bool on) {
  showColumnHeaders_ = on;
  Refresh();
}

// Tall enough for the captions and for a background picture.
int TRdListView::HeaderHeight() const {
  if (!showColumnHeaders_) return 0;
  return std::max(AllSkinHeader.HeaderFont.Height() + 12, AllSkinHeader.HeaderBackGround.Height());
}

// The header spans the client: a skinned vertical bar stands below it.
RECT TRdListView::HeaderRect() const { return RECT{0, 0, ClientRect().right, HeaderHeight()}; }

ColumnHeaderLook TRdListView::HeaderLook() const {
  ColumnHeaderLook look;
  look.skin = &AllSkinHeader;
  look.item = &AllSkinItem;
  look.columns = &columns_;
  look.scrollX = scrollX_;
  look.checkBox = CheckBoxOnColumnHeader;
  look.checked = items_.CheckAll();
  look.hot = hot_;
  look.pressed = pressed_;
  look.sortColumn = sortColumn_;
  look.sortDirection = sortDirection_;
  look.sortImage = &SortImage;
  return look;
}

void TRdListView::SetCheckBoxes(bool on) {
  checkBoxes_ = on;
  Invalidate();
}

void TRdListView::SetShowHorzScroll(bool on) {
  showHorzScroll_ = on;
  if (on) customHorz_ = false;
  Refresh();
}

void TRdListView::SetShowCustomHorzScroll(bool on) {
  customHorz_ = on;
  if (on) showHorzScroll_ = false;
  Refresh();
}

// New pictures may make an auto-hiding bar show itself; only the list decides that.
void TRdListView::SetAllSkinVertScroll(const TRdScrollBarImages& images) {
  vertBar_->SetAllSkinImage(images);
  if (!ShowCustomVertScroll()) vertBar_->SetVisible(false);
  Refresh();
}

void TRdListView::SetAllSkinHorzScroll(const TRdScrollBarImages& images) {
  horzBar_->SetAllSkinImage(images);
  horzBar_->SetVisible(false);
  Refresh();
}

// The window and all its parents are shown (the form layer's Showing stops at the first
// parent that is not a form window of its own).
bool TRdListView::OnScreen() const {
  HWND h = HandleIfCreated();
  return h && IsWindowVisible(h);
}

int TRdListView::SkinnedVertWidth() const { return vertBar_->Visible() ? vertBar_->Width() : 0; }
int TRdListView::SkinnedHorzHeight() const { return horzBar_->Visible() ? horzBar_->Height() : 0; }
int TRdListView::RowsAreaWidth() const { return std::max(0, ui::RectWidth(ClientRect()) - SkinnedVertWidth()); }

// ---- geometry ----

RowPaintContext TRdListView::Context() const {
  RowPaintContext ctx;
  ctx.item = &AllSkinItem;
  ctx.group = &AllSkinGroup;
  ctx.listColor = GetColor();
  ctx.cellFont = GetFont().Handle();
  ctx.cellTextColor = ToColorRef(GetFont().GetColor());
  ctx.labelFont = AllSkinItem.LabelFontParent ? nullptr : AllSkinItem.LabelFont.Handle();
  ctx.groupFont = AllSkinGroup.GroupFont.Handle();
  ctx.groupTextColor = ToColorRef(AllSkinGroup.GroupFont.GetColor());
  ctx.icons = IconImgList;
  ctx.groupImages = GroupHeaderImages;
  ctx.columns = &columns_;
  ctx.crossMode = AllSkinItem.ItemPic_BgCrossMode;
  ctx.checkBoxes = checkBoxes_;
  ctx.scrollX = scrollX_;
  ctx.hot = hot_;
  ctx.pressed = pressed_;
  ctx.underlined = &underlined_;
  ctx.iconCopies = &iconCopies_;
  return ctx;
}

HDC TRdListView::MeasureDc() const {
  if (!measureDc_) measureDc_.Reset(CreateCompatibleDC(nullptr));
  return measureDc_.Get();
}

int TRdListView::VisibleRows() const {
  return std::max<int>(0, (ui::RectHeight(ClientRect()) - HeaderHeight() - SkinnedHorzHeight()) / ItemHeight());
}

RECT TRdListView::RowRect(int row) const {
  const int width = RowsAreaWidth();
  const int top = HeaderHeight() + (row - topRow_) * ItemHeight();
  return RECT{0, top, std::min(width, 60000), top + ItemHeight()};
}

int TRdListView::RowAt(POINT p) const {
  if (p.y < HeaderHeight() || ItemHeight() <= 0) return -1;
  const long long row = topRow_ + (p.y - HeaderHeight()) / ItemHeight();
  return row < items_.Count() ? static_cast<int>(row) : -1;
}

void TRdListView::FitColumns() {
  // The client already excludes the system bar; the skinned one stands inside it.
  const std::vector<int> widths = FitColumnWidths(columns_, {RowsAreaWidth(), 0});
  for (size_t i = 0; i < columns_.size(); ++i) columns_[i].Width = widths[i];
  scrollX_ = std::clamp(scrollX_, 0, MaxScrollX());
}

int TRdListView::ContentWidth() const {
  long long total = 0;
  for (const TkListColumn& c : columns_) total += std::max(c.Width, 0);
  return static_cast<int>(std::min<long long>(total, INT32_MAX / 2));
}

// A sideways line: 9% of the rows' width, as the skinned bar's automatic small step.
int TRdListView::HorzLineStep() const { return std::max(RowsAreaWidth() * 9 / 100, 1); }

int TRdListView::MaxScrollX() const { return std::max(0, ContentWidth() - RowsAreaWidth()); }

void TRdListView::ScrollToX(int x) {
  x = std::clamp(x, 0, MaxScrollX());
  if (x == scrollX_) return;
  EndEdit(true);
  scrollX_ = x;
  UpdateScrollBar();
  Invalidate();
}

// ---- painting ----

void TRdListView::PaintTo(HDC dc, const RECT& area) {
  const RowPaintContext ctx = Context();
  const int count = items_.Count();
  const RECT header = HeaderRect();
  if (area.top < header.bottom && header.right > header.left) {
    HDC off = rowBitmap_.Prepare(header);
    PaintColumnHeader(off, header, HeaderLook());
    BitBlt(dc, 0, 0, header.right, header.bottom, off, 0, 0, SRCCOPY);
  }
  const int first = topRow_ + std::max<int>(0, (area.top - header.bottom) / ItemHeight());
  int row = first;
  for (; row < count; ++row) {
    const RECT rect = RowRect(row);
    if (rect.top >= area.bottom) break;
    const TkListItem* item = items_[row];
    HDC off = rowBitmap_.Prepare(rect);
    const RowState state = item->Selected() ? RowState::Selected : row == hot_.row ? RowState::Hot : RowState::Normal;
    if (item->IsHeader()) {
      PaintHeaderRow(off, rect, *item, row, state, ctx);
    } else {
      RowNeighbours around;
      around.hot = row == hot_.row;
      const TkListItem* above = items_[row - 1];
      const TkListItem* below = items_[row + 1];
      around.aboveSelected = above && above->Selected() && (!above->IsHeader() || !AllSkinGroup.GroupPic_BgSelect.Empty());
      around.belowSelected = below && below->Selected() && (!below->IsHeader() || !AllSkinGroup.GroupPic_BgSelect.Empty());
      PaintItemRow(off, rect, *item, row, state, around, ctx);
    }
    // One copy per row from the off-screen bitmap.
    BitBlt(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, off, rect.left, rect.top, SRCCOPY);
  }
  RECT below = area;
  below.top = std::max<LONG>(area.top, header.bottom + (row - topRow_) * ItemHeight());
  below.right = std::min<LONG>(below.right, RowRect(0).right);
  if (below.top < below.bottom && below.left < below.right) {
    HDC off = rowBitmap_.Prepare(below);
    PaintBelowRows(off, below, row, count > 0 ? ItemHeight() : ItemHeight() + 1, ctx);
    BitBlt(dc, below.left, below.top, below.right - below.left, below.bottom - below.top, off, below.left, below.top, SRCCOPY);
  }
}

void TRdListView::PaintWindow(ui::Canvas& canvas) {
  RECT area;
  if (GetClipBox(canvas.Dc(), &area) == ERROR) area = ClientRect();
  try {
    PaintTo(canvas.Dc(), area);
  } catch (const ListViewError& e) {
    Trace(e.Text());
  }
}

// Rows are already drawn off-screen one by one; they go straight to the window.
void TRdListView::OnPaint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(HandleIfCreated(), &ps);
  try {
    PaintTo(dc, ps.rcPaint);
  } catch (const ListViewError& e) {
    Trace(e.Text());
  }
  EndPaint(HandleIfCreated(), &ps);
}

void TRdListView::InvalidateRow(int row) {
  if (!HandleAllocated() || items_.InUpdate()) return;
  if (row == kColumnHeaderRow) InvalidateRect(HeaderRect());
  if (row >= 0) InvalidateRect(RowRect(row));
}

// ---- mouse and keys ----

void TRdListView::OnWheel(int delta) {
  if (delta == 0) return;
  if (vertBar_->Visible()) {
    // The skinned bar scrolls by three of its small steps per notch.
    const int step = 3 * vertBar_->EffectiveSmallChange();
    ScrollToRow(topRow_ + (delta > 0 ? -step : step));
    return;
  }
  if (horzBar_->Visible()) {
    const int step = 2 * horzBar_->EffectiveSmallChange();
    ScrollToX(scrollX_ + (delta > 0 ? -step : step));
    return;
  }
  UINT lines = 3;
  SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  if (lines == WHEEL_PAGESCROLL) lines = std::max(VisibleRows(), 1);
  // Whole notches scroll `lines` rows each; a partial notch still moves one row.
  long long rows = static_cast<long long>(lines) * delta / WHEEL_DELTA;
  if (rows == 0) rows = delta > 0 ? 1 : -1;
  ScrollToRow(static_cast<int>(std::clamp<long long>(topRow_ - rows, INT32_MIN / 2, INT32_MAX / 2)));
}

void TRdListView::ScrollToRow(int row) {
  const int maxTop = std::max(0, items_.Count() - VisibleRows());
  row = std::clamp(row, 0, maxTop);
  if (row == topRow_) return;
  EndEdit(true);
  topRow_ = row;
  UpdateScrollBar();
  if (HWND h = HandleIfCreated()) {
    POINT p;
    GetCursorPos(&p);
    ::ScreenToClient(h, &p);
    const RECT client = ClientRect();
    hot_ = PtInRect(&client, p) ? PartAt(p) : PartRef{};
    Invalidate();
  }
}

void TRdListView::SetItemIndex(int row) {
  items_.SetItemIndex(row);
  if (row >= 0 && row < topRow_) ScrollToRow(row);
  else if (row >= topRow_ + VisibleRows()) ScrollToRow(row - VisibleRows() + 1);
}

bool TRdListView::OnKey(WPARAM key) {
  // Left and right scroll the columns sideways when they are wider than the list.
  if ((key == VK_LEFT || key == VK_RIGHT) && MaxScrollX() > 0) {
    ScrollToX(scrollX_ + (key == VK_LEFT ? -HorzLineStep() : HorzLineStep()));
    return true;
  }
  if (items_.ItemIndex() < 0 && key != VK_DOWN && key != VK_UP) return false;
  const int current = items_.ItemIndex();
  if (key == VK_SPACE) {
    // Space toggles the selected row's check box, as a click on it would.
    TkListItem* item = items_[current];
    if (!checkBoxes_ || !item || item->IsHeader() || (item->Group() && !item->Group()->GroupCheckboxes)) return false;
    item->SetChecked(!item->Checked());
    if (OnItemCheckBoxClick) OnItemCheckBoxClick(*this, *item);
    return true;
  }
  switch (key) {
    case VK_HOME: {
      const KeyTarget t = items_.HomeTarget(VisibleRows());
      if (t.row >= 0) items_.SetItemIndex(t.row);
      ScrollToRow(0);
      return true;
    }
    case VK_END: {
      const KeyTarget t = items_.EndTarget();
      if (t.row >= 0) items_.SetItemIndex(t.row);
      ScrollToRow(items_.Count());
      return true;
    }
    case VK_DOWN: SetItemIndex(std::min(current + 1, items_.Count() - 1)); return true;
    case VK_UP: SetItemIndex(std::max(current - 1, 0)); return true;
    case VK_NEXT: SetItemIndex(std::min(current + std::max(VisibleRows() - 1, 1), items_.Count() - 1)); return true;
    case VK_PRIOR: SetItemIndex(std::max(current - std::max(VisibleRows() - 1, 1), 0)); return true;
    default: return false;
  }
}

void TRdListView::OnVScroll(int code) {
  SCROLLINFO si{};
  si.cbSize = sizeof(si);
  si.fMask = SIF_ALL;
  GetScrollInfo(HandleIfCreated(), SB_VERT, &si);
  switch (code) {
    case SB_LINEUP: ScrollToRow(topRow_ - 1); break;
    case SB_LINEDOWN: ScrollToRow(topRow_ + 1); break;
    case SB_PAGEUP: ScrollToRow(topRow_ - std::max(VisibleRows(), 1)); break;
    case SB_PAGEDOWN: ScrollToRow(topRow_ + std::max(VisibleRows(), 1)); break;
    case SB_TOP: ScrollToRow(0); break;
    case SB_BOTTOM: ScrollToRow(items_.Count()); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: ScrollToRow(si.nTrackPos); break;
    default: break;
  }
}

void TRdListView::OnHScroll(int code) {
  SCROLLINFO si{};
  si.cbSize = sizeof(si);
  si.fMask = SIF_ALL;
  GetScrollInfo(HandleIfCreated(), SB_HORZ, &si);
  const int line = HorzLineStep();
  switch (code) {
    case SB_LINELEFT: ScrollToX(scrollX_ - line); break;
    case SB_LINERIGHT: ScrollToX(scrollX_ + line); break;
    case SB_PAGELEFT: ScrollToX(scrollX_ - std::max(RowsAreaWidth(), 1)); break;
    case SB_PAGERIGHT: ScrollToX(scrollX_ + std::max(RowsAreaWidth(), 1)); break;
    case SB_LEFT: ScrollToX(0); break;
    case SB_RIGHT: ScrollToX(MaxScrollX()); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: ScrollToX(si.nTrackPos); break;
    default: break;
  }
}

// ---- scroll bars ----

void TRdListView::UpdateScrollBar() {
  HWND h = HandleIfCreated();
  if (!h || items_.InUpdate()) return;
  if (showVertScroll_) {
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMin = 0;
    si.nMax = std::max(items_.ShownRowCount() - 1, 0);
    si.nPage = static_cast<UINT>(VisibleRows());
    si.nPos = topRow_;
    SetScrollInfo(h, SB_VERT, &si, TRUE);
  } else if (GetWindowLongW(h, GWL_STYLE) & WS_VSCROLL) {
    ShowScrollBar(h, SB_VERT, FALSE);
  }
  if (showHorzScroll_) {
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMax = std::max(ContentWidth() - 1, 0);
    si.nPage = static_cast<UINT>(RowsAreaWidth());
    si.nPos = scrollX_;
    SetScrollInfo(h, SB_HORZ, &si, TRUE);
  } else if (GetWindowLongW(h, GWL_STYLE) & WS_HSCROLL) {
    ShowScrollBar(h, SB_HORZ, FALSE);
  }
  LayoutSkinnedBars();
}

// Places the skinned bars at the right and bottom edges and feeds them the rows; hidden
// when not chosen or when the list has no rows. A change of the vertical bar's visibility
// re-fits the columns (posted, as it may come in the middle of a paint or a resize).
void TRdListView::LayoutSkinnedBars() {
  const bool wasShown = vertBar_->Visible();
  const RECT client = ClientRect();
  const int count = items_.Count();
  // The horizontal bar first: whether it shows decides the rows a page holds. Its width
  // depends on the vertical bar, so a change there lays both out once more.
  for (int pass = 0; pass < 2; ++pass) {
    const bool vertBefore = vertBar_->Visible();
    if (ShowCustomHorzScroll() && count > 0) {
      horzBar_->SetParams(0, std::max(ContentWidth() - 1, 0), RowsAreaWidth(), scrollX_);
      const int h = horzBar_->Height();
      horzBar_->SetBounds(0, client.bottom - h, RowsAreaWidth(), h);
    } else {
      horzBar_->SetVisible(false);
    }
    if (ShowCustomVertScroll() && count > 0) {
      vertBar_->SetParams(0, count - 1, VisibleRows(), topRow_);
      const int w = vertBar_->Width();
      vertBar_->SetBounds(client.right - w, HeaderHeight(), w,
                          ui::RectHeight(client) - HeaderHeight() - SkinnedHorzHeight());
    } else {
      vertBar_->SetVisible(false);
    }
    if (vertBefore == vertBar_->Visible()) break;
  }
  if (wasShown != vertBar_->Visible())
    if (HWND h = HandleIfCreated()) PostMessageW(h, kPrivateMessage, 'e', 0);
}

// 'd' re-creates the window; 'h' re-arranges icon views, and as this list has only the report
// view it re-aligns like any other value; 'e' and 'f' re-fit the columns.
void TRdListView::OnPrivate(WPARAM what) {
  if (what == 'd') {
    RecreateWindow();
    return;
  }
  if (what == 'e' && !OnScreen()) return;
  if (what == 'e' || what == 'f') FitColumns();
  UpdateScrollBar();
  Invalidate();
  if (vertBar_->Visible()) vertBar_->Invalidate();
}

void TRdListView::RecreateWindow() {
  if (Loading() || recreating_) {
    Trace(L"CM_RecreateWnd exit!: ", Name());
    return;
  }
  if (!HandleAllocated()) return;
  EndEdit(false);
  items_.BeginUpdate();  // redrawing stays suspended until the new window is complete
  recreating_ = true;
  try {
    DestroyHandle();
    hot_ = pressed_ = PartRef{};
    Handle();
    items_.RebuildHeaderRows();
    items_.RecountChecked();
  } catch (...) {
    recreating_ = false;
    items_.EndUpdate();
    throw;
  }
  recreating_ = false;
  items_.EndUpdate();
}

void TRdListView::Clear() {
  EndEdit(false);
  hot_ = pressed_ = PartRef{};
  items_.Clear();
  topRow_ = 0;
  scrollX_ = 0;
  UpdateScrollBar();
}

void TRdListView::SortByColumn(int column, SortDirection direction) {
  if (column < 0 || size_t(column) >= columns_.size()) return;
  EndEdit(true);  // the edited row is about to move
  sortColumn_ = column;
  sortDirection_ = direction;
  if (direction != SortDirection::None) {
    const TListColumnType kind = columns_[size_t(column)].ColumnType;
    const bool descending = direction == SortDirection::Descending;
    if (OnCompare) {
      items_.SortRows([&](const TkListItem& a, const TkListItem& b) { return OnCompare(*this, a, b, column); },
                      descending);
    } else {
      items_.SortRuns([&](std::vector<TkListItem*>& run) { SortRunByColumn(run, column, kind, descending); });
    }
  }
  Invalidate();
}

// ---- model events ----

void TRdListView::ItemDeleting(TkListItem& item) {
  if (&item == editItem_) EndEdit(false);
  if (!destroying_ && OnDeletion) OnDeletion(*this, item);
}
void TRdListView::ItemCheckedChanged(TkListItem& item) {
  if (CheckBoxOnColumnHeader) InvalidateRow(kColumnHeaderRow);
  if (OnItemChecked) OnItemChecked(*this, item);
}
void TRdListView::RowChanged(int row) { InvalidateRow(row); }
void TRdListView::RowsChanged(int) {
  if (!HandleAllocated()) return;
  topRow_ = std::clamp(topRow_, 0, std::max(0, items_.Count() - VisibleRows()));
  UpdateScrollBar();
  Invalidate();
}
void TRdListView::ShownRowCountChanged(int) { UpdateScrollBar(); }
void TRdListView::UpdateOpened() {
  savedScrollX_ = scrollX_;
  if (HWND h = HandleIfCreated()) SendMessageW(h, WM_SETREDRAW, FALSE, 0);
}
void TRdListView::UpdateClosed() {
  HWND h = HandleIfCreated();
  if (!h) return;
  SendMessageW(h, WM_SETREDRAW, TRUE, 0);
  // The horizontal position survives the update (as far as the new content allows).
  scrollX_ = std::clamp(savedScrollX_, 0, MaxScrollX());
  UpdateScrollBar();
  Invalidate();
}
void TRdListView::GroupShowHide(TkListGroup& group, bool& allow) {
  if (OnGroupShowHide) OnGroupShowHide(*this, group, allow);
}

// ---- window procedure ----

LRESULT TRdListView::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  try {
    switch (msg) {
      case WM_PAINT: OnPaint(); return 0;
      case WM_ERASEBKGND: return 1;
      case WM_SIZE: {
        const LRESULT r = WindowedControl::WndProc(msg, wParam, lParam);
        FitColumns();
        UpdateScrollBar();
        Invalidate();
        return r;
      }
      case WM_MOUSEWHEEL: OnWheel(GET_WHEEL_DELTA_WPARAM(wParam)); return 0;
      case WM_VSCROLL: OnVScroll(LOWORD(wParam)); return 0;
      case WM_HSCROLL:
        if (lParam) break;  // a child scroll bar control's message
        OnHScroll(LOWORD(wParam));
        return 0;
      case WM_SETCURSOR:
        if (reinterpret_cast<HWND>(wParam) == HandleIfCreated() && LOWORD(lParam) == HTCLIENT && OnSetCursor()) return TRUE;
        break;
      case WM_KEYDOWN: {
        if (OnKeyDown) {
          WORD key = static_cast<WORD>(wParam);
          OnKeyDown(*this, key, ui::ShiftFromKeyboard());
          if (key == 0) return 0;
          wParam = key;
        }
        if (OnKey(wParam)) return 0;
        return DefaultProc(msg, wParam, lParam);
      }
      case WM_GETDLGCODE: return DLGC_WANTARROWS;
      case kPrivateMessage: OnPrivate(wParam); return 0;
      case WM_DESTROY:
        // The window going away clears the rows (with OnDeletion, unless the control itself
        // is being destroyed); a re-created window keeps them.
        hot_ = pressed_ = PartRef{};
        if (!recreating_) {
          EndEdit(false);
          items_.Clear();
        }
        break;
      default: break;
    }
  } catch (const ListViewError& e) {
    Trace(e.Text());
    return 0;
  }
  return WindowedControl::WndProc(msg, wParam, lParam);
}

}  // namespace menuvo::controls
