#include "controls/listview/rd_list_view.h"

#include <windowsx.h>

#include <algorithm>

#include "common/win/trace.h"

namespace menuvo::controls {

namespace {
constexpr wchar_t kClassName[] = L"TRdListView";

}  // namespace

win::UniqueFont MakeFont(const FontSpec& spec) {
  return win::UniqueFont(CreateFontW(-spec.height, 0, 0, 0, spec.bold ? FW_BOLD : FW_NORMAL, FALSE,
                                     spec.underline, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                     CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH,
                                     spec.name.c_str()));
}

TRdListView::TRdListView() : items_(this) {
  Font = FontSpec{L"Tahoma", 12, SystemColor(COLOR_WINDOWTEXT)};
  items_.SetUseHeaderRows(false);
  MakeFonts();
}

TRdListView::~TRdListView() {
  destroying_ = true;  // rows deleted from here on fire no OnDeletion
  items_.SetHost(nullptr);
  if (window_) DestroyWindow(window_);
}

bool TRdListView::Create(HWND parent, const RECT& bounds, const std::wstring& name) {
  static const bool registered = [] {
    WNDCLASSEXW wc{sizeof(wc)};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &TRdListView::WndProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kClassName;
    return RegisterClassExW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
  }();
  if (!registered || window_) return false;
  name_ = name;
  const DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_TABSTOP | (ShowVertScroll ? WS_VSCROLL : 0);
  window_ = CreateWindowExW(0, kClassName, name.c_str(), style, bounds.left, bounds.top,
                            bounds.right - bounds.left, bounds.bottom - bounds.top, parent, nullptr,
                            GetModuleHandleW(nullptr), this);
  if (!window_) return false;
  Refresh();
  return true;
}

void TRdListView::MakeFonts() {
  cellFont_ = MakeFont(Font);
  groupFont_ = MakeFont(AllSkinGroup.GroupFont);
  labelFont_ = AllSkinItem.LabelFontParent ? win::UniqueFont() : MakeFont(AllSkinItem.LabelFont);
}

void TRdListView::SetItemHeight(int height) {
  AllSkinItem.ItemHeight = std::clamp(height, 1, 1000);
  Refresh();
}

void TRdListView::Refresh() {
  MakeFonts();
  FitColumns();
  UpdateScrollBar();
  if (window_) InvalidateRect(window_, nullptr, FALSE);
}

RowPaintContext TRdListView::Context() const {
  RowPaintContext ctx;
  ctx.item = &AllSkinItem;
  ctx.group = &AllSkinGroup;
  ctx.listColor = ListColor;
  ctx.cellFont = cellFont_.Get();
  ctx.cellTextColor = ToColorRef(Font.color);
  ctx.labelFont = labelFont_.Get();
  ctx.groupFont = groupFont_.Get();
  ctx.groupTextColor = ToColorRef(AllSkinGroup.GroupFont.color);
  ctx.icons = IconImgList;
  ctx.columns = &columns_;
  ctx.crossMode = AllSkinItem.ItemPic_BgCrossMode;
  return ctx;
}

int TRdListView::VisibleRows() const {
  RECT client{};
  if (window_) GetClientRect(window_, &client);
  return std::max<int>(0, (client.bottom - client.top) / ItemHeight());
}

RECT TRdListView::RowRect(int row) const {
  RECT client{};
  if (window_) GetClientRect(window_, &client);
  const int top = (row - topRow_) * ItemHeight();
  return RECT{0, top, std::min<LONG>(client.right, 60000), top + ItemHeight()};
}

int TRdListView::RowAt(POINT p) const {
  if (p.y < 0 || ItemHeight() <= 0) return -1;
  const long long row = topRow_ + p.y / ItemHeight();
  return row < items_.Count() ? static_cast<int>(row) : -1;
}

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
  if (below.top < below.bottom) {
    HDC off = rowBitmap_.Prepare(below);
    PaintBelowRows(off, below, row, count > 0 ? ItemHeight() : ItemHeight() + 1, ctx);
    BitBlt(dc, below.left, below.top, below.right - below.left, below.bottom - below.top, off, below.left, below.top, SRCCOPY);
  }
}

void TRdListView::OnPaint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window_, &ps);
  try {
    PaintTo(dc, ps.rcPaint);
  } catch (const ListViewError& e) {
    Trace(e.Text());
  }
  EndPaint(window_, &ps);
}

void TRdListView::InvalidateRow(int row) {
  if (!window_ || row < 0 || items_.InUpdate()) return;
  const RECT r = RowRect(row);
  InvalidateRect(window_, &r, FALSE);
}

void TRdListView::SetHotRow(int row) {
  if (row == hotRow_) return;
  const int old = hotRow_;
  hotRow_ = row;
  InvalidateRow(old);
  InvalidateRow(row);
  if (window_) UpdateWindow(window_);  // hover repaints at once
}

void TRdListView::OnMouseMoveMessage(POINT p) {
  if (!tracking_) {
    TRACKMOUSEEVENT t{sizeof(t), TME_LEAVE, window_, 0};
    tracking_ = TrackMouseEvent(&t) != FALSE;
  }
  SetHotRow(RowAt(p));
  if (OnMouseMove) OnMouseMove(*this, p.x, p.y);
}

void TRdListView::OnMouseLeave() {
  tracking_ = false;
  SetHotRow(-1);
}

void TRdListView::OnLeftDown(POINT p, int button) {
  if (!IsWindowVisible(window_)) return;
  SetFocus(window_);
  const int row = RowAt(p);
  if (button == 0 && row >= 0) {
    TkListItem* item = items_[row];
    if (item->IsHeader()) {
      if (AllSkinGroup.GroupClickExpand && item->Group()) item->Group()->SetGroupExpand(!item->Group()->GroupExpand());
    } else {
      items_.SetItemIndex(row);
    }
  }
  if (OnMouseDown) OnMouseDown(*this, button, p.x, p.y);
}

void TRdListView::OnWheel(int delta) {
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
  if (window_) {
    POINT p;
    GetCursorPos(&p);
    ScreenToClient(window_, &p);
    RECT client;
    GetClientRect(window_, &client);
    hotRow_ = PtInRect(&client, p) ? RowAt(p) : -1;
    InvalidateRect(window_, nullptr, FALSE);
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
  SCROLLINFO si{sizeof(si), SIF_ALL};
  GetScrollInfo(window_, SB_VERT, &si);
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

void TRdListView::UpdateScrollBar() {
  if (!window_ || items_.InUpdate()) return;
  SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL};
  si.nMin = 0;
  si.nMax = std::max(items_.ShownRowCount() - 1, 0);
  si.nPage = static_cast<UINT>(VisibleRows());
  si.nPos = topRow_;
  si.fMask &= ~SIF_DISABLENOSCROLL;
  if (ShowVertScroll) SetScrollInfo(window_, SB_VERT, &si, TRUE);
}

void TRdListView::FitColumns() {
  RECT client{};
  if (window_) GetClientRect(window_, &client);  // the client already excludes the system bar
  const std::vector<int> widths = FitColumnWidths(columns_, {client.right, 0});
  for (size_t i = 0; i < columns_.size(); ++i) columns_[i].Width = widths[i];
}

void TRdListView::OnPrivate(WPARAM what) {
  if (what == 'e' || what == 'f') FitColumns();
  UpdateScrollBar();
  InvalidateRect(window_, nullptr, FALSE);
}

void TRdListView::Clear() {
  hotRow_ = -1;
  items_.Clear();
  topRow_ = 0;
  UpdateScrollBar();
}

void TRdListView::ItemDeleting(TkListItem& item) {
  if (!destroying_ && OnDeletion) OnDeletion(*this, item);
}
void TRdListView::ItemCheckedChanged(TkListItem& item) {
  if (OnItemChecked) OnItemChecked(*this, item);
}
void TRdListView::RowChanged(int row) { InvalidateRow(row); }
void TRdListView::RowsChanged(int) {
  if (!window_) return;
  topRow_ = std::clamp(topRow_, 0, std::max(0, items_.Count() - VisibleRows()));
  UpdateScrollBar();
  InvalidateRect(window_, nullptr, FALSE);
}
void TRdListView::ShownRowCountChanged(int) { UpdateScrollBar(); }
void TRdListView::UpdateOpened() {
  if (window_) SendMessageW(window_, WM_SETREDRAW, FALSE, 0);
}
void TRdListView::UpdateClosed() {
  if (!window_) return;
  SendMessageW(window_, WM_SETREDRAW, TRUE, 0);
  UpdateScrollBar();
  InvalidateRect(window_, nullptr, FALSE);
}
void TRdListView::GroupShowHide(TkListGroup& group, bool& allow) {
  if (OnGroupShowHide) OnGroupShowHide(*this, group, allow);
}

LRESULT CALLBACK TRdListView::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<TRdListView*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    self->window_ = window;
  }
  auto* self = reinterpret_cast<TRdListView*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (message == WM_NCDESTROY && self) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    self->window_ = nullptr;
    return DefWindowProcW(window, message, wParam, lParam);
  }
  if (!self) return DefWindowProcW(window, message, wParam, lParam);
  try {
    return self->Handle(message, wParam, lParam);
  } catch (const ListViewError& e) {
    Trace(e.Text());
  } catch (...) {
    Trace(L"TRdListView: error in message ", message);
  }
  return 0;
}

LRESULT TRdListView::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case WM_PAINT: OnPaint(); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SIZE: FitColumns(); UpdateScrollBar(); InvalidateRect(window_, nullptr, FALSE); return 0;
    case WM_MOUSEMOVE: OnMouseMoveMessage(p); return 0;
    case WM_MOUSELEAVE: OnMouseLeave(); return 0;
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: OnLeftDown(p, 0); return 0;
    case WM_RBUTTONDOWN: OnLeftDown(p, 1); return 0;
    case WM_MOUSEWHEEL: OnWheel(GET_WHEEL_DELTA_WPARAM(wParam)); return 0;
    case WM_VSCROLL: OnVScroll(LOWORD(wParam)); return 0;
    case WM_KEYDOWN: if (OnKey(wParam)) return 0; break;
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case kPrivateMessage: OnPrivate(wParam); return 0;
    case WM_DESTROY:
      // The window going away clears the rows (with OnDeletion, unless the control itself is
      // being destroyed).
      hotRow_ = -1;
      items_.Clear();
      return 0;
    default: break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace menuvo::controls
