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
  items_.SetHost(nullptr);
  for (TRdScrollBar* bar : {vertBar_, horzBar_}) bar->OnChange = nullptr;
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
    bar->SetSmallChange(1);  // one row
    bar->SetVisible(false);
    bar->SetParent(this);
    (kind == ScrollKind::Vertical ? vertBar_ : horzBar_) = bar;
  }
  vertBar_->OnChange = [this](TRdScrollBar& bar) { ScrollToRow(bar.Position()); };
}

void TRdListView::FillCreateParams(ui::CreateParams& params) {
  params.className = L"TRdListView";
  params.style = WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_TABSTOP | (showVertScroll_ ? WS_VSCROLL : 0);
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
  ctx.columns = &columns_;
  ctx.crossMode = AllSkinItem.ItemPic_BgCrossMode;
  return ctx;
}

int TRdListView::VisibleRows() const {
  return std::max<int>(0, ui::RectHeight(ClientRect()) / ItemHeight());
}

RECT TRdListView::RowRect(int row) const {
  const int width = std::max(0, ui::RectWidth(ClientRect()) - SkinnedVertWidth());
  const int top = (row - topRow_) * ItemHeight();
  return RECT{0, top, std::min(width, 60000), top + ItemHeight()};
}

int TRdListView::RowAt(POINT p) const {
  if (p.y < 0 || ItemHeight() <= 0) return -1;
  const long long row = topRow_ + p.y / ItemHeight();
  return row < items_.Count() ? static_cast<int>(row) : -1;
}

void TRdListView::FitColumns() {
  // The client already excludes the system bar; the skinned one stands inside it.
  const int width = std::max(0, ui::RectWidth(ClientRect()) - SkinnedVertWidth());
  const std::vector<int> widths = FitColumnWidths(columns_, {width, 0});
  for (size_t i = 0; i < columns_.size(); ++i) columns_[i].Width = widths[i];
}

// ---- painting ----

void TRdListView::PaintTo(HDC dc, const RECT& area) {
  const RowPaintContext ctx = Context();
  const int count = items_.Count();
  const int first = topRow_ + std::max<int>(0, area.top / ItemHeight());
  int row = first;
  for (; row < count; ++row) {
    const RECT rect = RowRect(row);
    if (rect.top >= area.bottom) break;
    const TkListItem* item = items_[row];
    HDC off = rowBitmap_.Prepare(rect);
    const RowState state = item->Selected() ? RowState::Selected : row == hotRow_ ? RowState::Hot : RowState::Normal;
    if (item->IsHeader()) {
      PaintHeaderRow(off, rect, *item, row, state, ctx);
    } else {
      RowNeighbours around;
      around.hot = row == hotRow_;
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
  below.top = std::max<LONG>(area.top, (row - topRow_) * ItemHeight());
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
  if (!HandleAllocated() || row < 0 || items_.InUpdate()) return;
  InvalidateRect(RowRect(row));
}

// ---- mouse and keys ----

void TRdListView::SetHotRow(int row) {
  if (row == hotRow_) return;
  const int old = hotRow_;
  hotRow_ = row;
  InvalidateRow(old);
  InvalidateRow(row);
  if (HWND h = HandleIfCreated()) UpdateWindow(h);  // hover repaints at once
}

void TRdListView::MouseMove(ui::ShiftState shift, int x, int y) {
  SetHotRow(RowAt(POINT{x, y}));
  WindowedControl::MouseMove(shift, x, y);
}

void TRdListView::MouseLeave() {
  SetHotRow(-1);
  WindowedControl::MouseLeave();
}

void TRdListView::MouseDown(ui::MouseButton button, ui::ShiftState shift, int x, int y) {
  if (!OnScreen()) return;
  SetFocus();
  const int row = RowAt(POINT{x, y});
  if (button == ui::MouseButton::Left && row >= 0) {
    TkListItem* item = items_[row];
    if (item->IsHeader()) {
      if (AllSkinGroup.GroupClickExpand && item->Group()) item->Group()->SetGroupExpand(!item->Group()->GroupExpand());
    } else {
      items_.SetItemIndex(row);
    }
  }
  WindowedControl::MouseDown(button, shift, x, y);
}

void TRdListView::OnWheel(int delta) {
  if (delta == 0) return;
  if (vertBar_->Visible()) {
    // The skinned bar scrolls by three of its small steps per notch.
    const int step = 3 * vertBar_->EffectiveSmallChange();
    ScrollToRow(topRow_ + (delta > 0 ? -step : step));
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
  topRow_ = row;
  UpdateScrollBar();
  if (HWND h = HandleIfCreated()) {
    POINT p;
    GetCursorPos(&p);
    ::ScreenToClient(h, &p);
    const RECT client = ClientRect();
    hotRow_ = PtInRect(&client, p) ? RowAt(p) : -1;
    Invalidate();
  }
}

void TRdListView::SetItemIndex(int row) {
  items_.SetItemIndex(row);
  if (row >= 0 && row < topRow_) ScrollToRow(row);
  else if (row >= topRow_ + VisibleRows()) ScrollToRow(row - VisibleRows() + 1);
}

bool TRdListView::OnKey(WPARAM key) {
  if (items_.ItemIndex() < 0 && key != VK_DOWN && key != VK_UP) return false;
  const int current = items_.ItemIndex();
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
  LayoutSkinnedBars();
}

// Places the skinned bars at the right and bottom edges and feeds them the rows; hidden
// when not chosen or when the list has no rows. A change of the vertical bar's visibility
// re-fits the columns (posted, as it may come in the middle of a paint or a resize).
void TRdListView::LayoutSkinnedBars() {
  const bool wasShown = vertBar_->Visible();
  const RECT client = ClientRect();
  const int count = items_.Count();
  if (ShowCustomVertScroll() && count > 0) {
    vertBar_->SetParams(0, count - 1, VisibleRows(), topRow_);
    const int w = vertBar_->Width();
    vertBar_->SetBounds(client.right - w, 0, w, ui::RectHeight(client));
  } else {
    vertBar_->SetVisible(false);
  }
  horzBar_->SetVisible(false);  // the columns are fitted to the width: nothing to scroll across
  if (wasShown != vertBar_->Visible())
    if (HWND h = HandleIfCreated()) PostMessageW(h, kPrivateMessage, 'e', 0);
}

void TRdListView::OnPrivate(WPARAM what) {
  if (what == 'e' && !OnScreen()) return;
  if (what == 'e' || what == 'f') FitColumns();
  UpdateScrollBar();
  Invalidate();
  if (vertBar_->Visible()) vertBar_->Invalidate();
}

void TRdListView::Clear() {
  hotRow_ = -1;
  items_.Clear();
  topRow_ = 0;
  UpdateScrollBar();
}

// ---- model events ----

void TRdListView::ItemDeleting(TkListItem& item) {
  if (!destroying_ && OnDeletion) OnDeletion(*this, item);
}
void TRdListView::ItemCheckedChanged(TkListItem& item) {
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
  if (HWND h = HandleIfCreated()) SendMessageW(h, WM_SETREDRAW, FALSE, 0);
}
void TRdListView::UpdateClosed() {
  HWND h = HandleIfCreated();
  if (!h) return;
  SendMessageW(h, WM_SETREDRAW, TRUE, 0);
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
        // is being destroyed).
        hotRow_ = -1;
        items_.Clear();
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
