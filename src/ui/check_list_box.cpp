/*
 * An owner-drawn list box with a tick box in each row. items_ holds the caption and tick of each
 * row, index for index with the window's strings. The window keeps only the strings and the
 * selection, and it is refilled from items_ when it is made. Ticks live only in items_: changing
 * one repaints its row, and DrawItem paints the box and caption from items_. A click in a row's
 * tick area, or Space, toggles that row and raises OnClickCheck. With path captions on, FitPath
 * shortens each caption to the row's width.
 */
#include "ui/check_list_box.h"

#include <windowsx.h>

#include <algorithm>
#include <cwchar>

#include "ui/reflect.h"

namespace menuvo::ui {

namespace {
constexpr int kMarkSize = 13;
constexpr int kMarkGap = 2;  // around the tick box
}  // namespace

RECT CheckMarkRect(const RECT& itemRect) {
  // Centres the box vertically: in a 17-pixel row it sits 2 pixels down from the top and 2 in from
  // the left.
  int top = itemRect.top + (RectHeight(itemRect) - kMarkSize) / 2;
  return MakeRect(itemRect.left + kMarkGap, top, kMarkSize, kMarkSize);
}

// For an item whose left edge is at 0, the box spans x = 2 to 14, so any x from 0 through 16 hits.
bool HitsCheckMark(const RECT& itemRect, POINT p) {
  RECT mark = CheckMarkRect(itemRect);
  // The whole height of the row counts, and the gaps beside the box, so a click a pixel off
  // still ticks.
  return p.x >= itemRect.left && p.x < mark.right + kMarkGap && p.y >= itemRect.top && p.y < itemRect.bottom;
}

std::wstring FitPath(HDC dc, const std::wstring& path, int width) {
  // DrawText writes the shortened text back, up to four characters longer than the input.
  std::wstring shown = path + std::wstring(4, L'\0');
  // A negative width is taken as 0.
  RECT r{0, 0, std::max(width, 0), 0};
  ::DrawTextW(dc, shown.data(), int(path.size()), &r,
              DT_SINGLELINE | DT_NOPREFIX | DT_PATH_ELLIPSIS | DT_MODIFYSTRING | DT_CALCRECT);
  // The text ends at the first null in the buffer, whether or not DrawText shortened it, so the
  // padding nulls are cut off.
  shown.resize(std::wcslen(shown.c_str()));
  return shown;
}

CheckListBox::CheckListBox(Component* owner) : WindowedControl(owner) {
  SetBounds(0, 0, 121, 97);
  SetColor(kColorWindow);
  SetTabStop(true);
}

void CheckListBox::FillCreateParams(CreateParams& params) {
  params.systemClass = L"LISTBOX";
  // LBS_HASSTRINGS keeps the captions in the window, LBS_NOTIFY sends selection changes, and
  // LBS_NOINTEGRALHEIGHT keeps the height exactly as set.
  params.style = WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS |
                 LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
  params.exStyle = WS_EX_CLIENTEDGE;
}

// At least 17 pixels, so the box and its gaps always fit.
int CheckListBox::RowHeight() const { return std::max(GetFont().Height() + 4, kMarkSize + 2 * kMarkGap); }

void CheckListBox::HandleCreated() {
  HWND h = HandleIfCreated();
  ::SendMessageW(h, LB_SETITEMHEIGHT, 0, RowHeight());
  for (const CheckListItem& item : items_)
    ::SendMessageW(h, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.caption.c_str()));
  ::SendMessageW(h, LB_SETCURSEL, WPARAM(itemIndex_), 0);
}

void CheckListBox::FontChanged() {
  WindowedControl::FontChanged();
  if (HWND h = HandleIfCreated()) ::SendMessageW(h, LB_SETITEMHEIGHT, 0, RowHeight());
}

void CheckListBox::Add(std::wstring caption, bool checked) {
  items_.push_back(CheckListItem{std::move(caption), checked});
  // The new string is appended to the window as well, so the window's rows stay aligned with
  // items_.
  if (HWND h = HandleIfCreated())
    ::SendMessageW(h, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(items_.back().caption.c_str()));
}

void CheckListBox::Clear() {
  items_.clear();
  itemIndex_ = -1;
  if (HWND h = HandleIfCreated()) ::SendMessageW(h, LB_RESETCONTENT, 0, 0);
}

void CheckListBox::SetItemCaption(int index, std::wstring caption) {
  if (index < 0 || index >= Count()) return;
  // Deleting and inserting the string drops the selection, so the selection is read first and set
  // again afterwards.
  int selected = ItemIndex();
  items_[size_t(index)].caption = std::move(caption);
  if (HWND h = HandleIfCreated()) {
    ::SendMessageW(h, LB_DELETESTRING, WPARAM(index), 0);
    ::SendMessageW(h, LB_INSERTSTRING, WPARAM(index), reinterpret_cast<LPARAM>(items_[size_t(index)].caption.c_str()));
    ::SendMessageW(h, LB_SETCURSEL, WPARAM(selected), 0);
  }
  itemIndex_ = selected;
}

void CheckListBox::SetChecked(int index, bool checked) {
  if (index < 0 || index >= Count()) return;
  items_[size_t(index)].checked = checked;
  // The window has no tick state, so only the row is repainted.
  RepaintItem(index);
}

int CheckListBox::ItemIndex() const {
  // LB_GETCURSEL gives -1 (LB_ERR) when no row is selected.
  if (HWND h = HandleIfCreated()) return int(::SendMessageW(h, LB_GETCURSEL, 0, 0));
  return itemIndex_;
}

void CheckListBox::SetItemIndex(int index) {
  // An index outside the rows means no selection: 5 in a three-row list becomes -1.
  if (index < -1 || index >= Count()) index = -1;
  itemIndex_ = index;
  if (HWND h = HandleIfCreated()) ::SendMessageW(h, LB_SETCURSEL, WPARAM(index), 0);
}

RECT CheckListBox::ItemRect(int index) const {
  RECT r{0, 0, 0, 0};
  // Without a window the rectangle stays all zero.
  if (HWND h = HandleIfCreated()) ::SendMessageW(h, LB_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&r));
  return r;
}

void CheckListBox::SetPathCaptions(bool paths) {
  pathCaptions_ = paths;
  if (HWND h = HandleIfCreated()) ::InvalidateRect(h, nullptr, FALSE);
}

void CheckListBox::RepaintItem(int index) {
  HWND h = HandleIfCreated();
  if (!h) return;
  // The FALSE passed to InvalidateRect means no erase, because DrawItem fills the whole row
  // itself.
  RECT r = ItemRect(index);
  ::InvalidateRect(h, &r, FALSE);
}

void CheckListBox::Toggle(int index) {
  if (index < 0 || index >= Count()) return;
  items_[size_t(index)].checked = !items_[size_t(index)].checked;
  RepaintItem(index);
  // The handler runs after the tick has changed and the row has been invalidated.
  if (OnClickCheck) OnClickCheck(*this, index);
}

void CheckListBox::DrawItem(const DRAWITEMSTRUCT& draw) {
  // itemID is -1 when an empty list has the focus, and rows beyond items_ are not drawn.
  if (draw.itemID == UINT(-1) || int(draw.itemID) >= Count()) return;
  const CheckListItem& item = items_[draw.itemID];
  HDC dc = draw.hDC;
  bool selected = (draw.itemState & ODS_SELECTED) != 0;
  COLORREF back = selected ? ::GetSysColor(COLOR_HIGHLIGHT) : ToColorRef(GetColor());
  COLORREF text = selected ? ::GetSysColor(COLOR_HIGHLIGHTTEXT) : ToColorRef(GetFont().GetColor());
  ::SetBkColor(dc, back);
  ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &draw.rcItem, nullptr, 0, nullptr);
  RECT mark = CheckMarkRect(draw.rcItem);
  UINT state = DFCS_BUTTONCHECK | DFCS_FLAT | (item.checked ? DFCS_CHECKED : 0) | (Enabled() ? 0 : DFCS_INACTIVE);
  ::DrawFrameControl(dc, &mark, DFC_BUTTON, state);
  RECT textRect = draw.rcItem;
  // The caption starts after the box plus twice the gap.
  textRect.left = mark.right + 2 * kMarkGap;
  ::SelectObject(dc, GetFont().Handle());
  ::SetTextColor(dc, Enabled() ? text : ::GetSysColor(COLOR_GRAYTEXT));
  ::SetBkMode(dc, TRANSPARENT);
  // With path captions on, the path is shortened with an ellipsis to fit the text area.
  std::wstring caption = pathCaptions_ ? FitPath(dc, item.caption, RectWidth(textRect)) : item.caption;
  ::DrawTextW(dc, caption.data(), int(caption.size()), &textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  // The focus rectangle covers the whole row, including the box.
  if (draw.itemState & ODS_FOCUS) ::DrawFocusRect(dc, &draw.rcItem);
}

LRESULT CheckListBox::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case kReflectBase + WM_DRAWITEM:
      DrawItem(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case kReflectBase + WM_COMMAND:
      // Keeps itemIndex_ in step with the window's selection.
      if (HIWORD(wParam) == LBN_SELCHANGE) itemIndex_ = ItemIndex();
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      // The default handling runs first, so the clicked row is selected and focused before its
      // tick changes.
      LRESULT result = WindowedControl::WndProc(msg, wParam, lParam);
      POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      // LB_ITEMFROMPOINT puts the row in the low word and sets the high word when the point lies
      // outside the client area; in that case nothing is toggled.
      LRESULT hit = ::SendMessageW(HandleIfCreated(), LB_ITEMFROMPOINT, 0, MAKELPARAM(p.x, p.y));
      int index = LOWORD(hit);
      // A double click also toggles, so two quick clicks on the box change the tick twice.
      if (!HIWORD(hit) && HitsCheckMark(ItemRect(index), p)) Toggle(index);
      return result;
    }
    case WM_KEYDOWN:
      if (wParam == VK_SPACE) {
        // The key events come first: a handler that eats Space keeps the tick as it is.
        WORD key = VK_SPACE;
        // The handler can set key to 0 to eat the Space key, which leaves the tick unchanged.
        if (OnKeyDown) OnKeyDown(*this, key, ShiftFromKeyboard());
        if (key == 0) return 0;
        // Toggles the selected row. With none selected, ItemIndex is -1 and Toggle does nothing.
        Toggle(ItemIndex());
        return DefaultProc(msg, wParam, lParam);
      }
      break;
  }
  return WindowedControl::WndProc(msg, wParam, lParam);
}

}  // namespace menuvo::ui
