/*
 * Keeps the tab sheets in a list that matches the tabs of the system tab control item for item.
 * The active pointer must be null or one of those sheets. Each change to the list (adding,
 * removing, renaming or choosing a sheet) edits the window's items when a window exists. It then
 * calls PlaceSheets, which selects the matching tab and fits every sheet into the display area.
 * Sheets added before the window exists get their tabs in HandleCreated.
 */
#include "ui/page_control.h"

#include <commctrl.h>

#include <algorithm>

#include "ui/reflect.h"

namespace menuvo::ui {

// A new sheet stays hidden until PlaceSheets shows it as the active one.
TabSheet::TabSheet(Component* owner) : Panel(owner) { SetVisible(false); }

// Leaving the page control here removes its tab and keeps the control from holding a dead pointer.
TabSheet::~TabSheet() { SetPageControl(nullptr); }

void TabSheet::SetCaption(std::wstring caption) {
  caption_ = std::move(caption);
  if (pageControl_) pageControl_->UpdateTab(this);
}

void TabSheet::SetPageControl(PageControl* pageControl) {
  if (pageControl == pageControl_) return;
  // The old control drops the sheet before the parent changes; the new control adds it only after
  // it has become the parent.
  if (pageControl_) pageControl_->RemoveSheet(this);
  pageControl_ = pageControl;
  SetParent(pageControl);
  if (pageControl_) pageControl_->AddSheet(this);
}

PageControl::PageControl(Component* owner) : WindowedControl(owner) {
  SetBounds(0, 0, 289, 193);
  SetTabStop(true);
}

PageControl::~PageControl() {
  // Clearing each sheet's back pointer stops sheets destroyed later from calling into this
  // control.
  for (TabSheet* sheet : sheets_) sheet->pageControl_ = nullptr;
  sheets_.clear();
}

void PageControl::FillCreateParams(CreateParams& params) {
  params.systemClass = WC_TABCONTROLW;
  params.style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP;
}

int PageControl::IndexOf(const TabSheet* sheet) const {
  auto it = std::find(sheets_.begin(), sheets_.end(), sheet);
  return it == sheets_.end() ? -1 : int(it - sheets_.begin());
}

void PageControl::HandleCreated() {
  HWND h = HandleIfCreated();
  for (int i = 0; i < PageCount(); ++i) {
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    // The tab control only reads the text, so the const_cast does not let it change the caption.
    item.pszText = const_cast<wchar_t*>(sheets_[size_t(i)]->Caption().c_str());
    ::SendMessageW(h, TCM_INSERTITEMW, WPARAM(i), reinterpret_cast<LPARAM>(&item));
  }
  PlaceSheets();
}

void PageControl::AddSheet(TabSheet* sheet) {
  sheets_.push_back(sheet);
  if (HWND h = HandleIfCreated()) {
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<wchar_t*>(sheet->Caption().c_str());
    ::SendMessageW(h, TCM_INSERTITEMW, WPARAM(PageCount() - 1), reinterpret_cast<LPARAM>(&item));
  }
  // The first sheet added becomes active.
  if (!active_) active_ = sheet;
  PlaceSheets();
}

void PageControl::RemoveSheet(TabSheet* sheet) {
  int index = IndexOf(sheet);
  if (index < 0) return;
  sheets_.erase(sheets_.begin() + index);
  if (HWND h = HandleIfCreated()) ::SendMessageW(h, TCM_DELETEITEM, WPARAM(index), 0);
  // The sheet now at the removed index takes over, or the new last one, e.g. removing index 2 of 3
  // selects index 1.
  if (active_ == sheet) active_ = sheets_.empty() ? nullptr : sheets_[size_t(std::min(index, PageCount() - 1))];
  PlaceSheets();
}

void PageControl::UpdateTab(TabSheet* sheet) {
  HWND h = HandleIfCreated();
  int index = IndexOf(sheet);
  if (!h || index < 0) return;
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = const_cast<wchar_t*>(sheet->Caption().c_str());
  ::SendMessageW(h, TCM_SETITEMW, WPARAM(index), reinterpret_cast<LPARAM>(&item));
  PlaceSheets();  // a longer caption may have moved the display area
}

void PageControl::SetActivePage(TabSheet* sheet) {
  // A sheet of another control is ignored; null clears the active page.
  if (sheet && IndexOf(sheet) < 0) return;
  active_ = sheet;
  PlaceSheets();
}

int PageControl::ActivePageIndex() const { return IndexOf(active_); }

RECT PageControl::TabRect(int index) const {
  RECT r{0, 0, 0, 0};
  if (HWND h = HandleIfCreated()) ::SendMessageW(h, TCM_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&r));
  return r;
}

void PageControl::PlaceSheets() {
  HWND h = HandleIfCreated();
  // With no active sheet the index is -1, which leaves no tab selected.
  if (h) ::SendMessageW(h, TCM_SETCURSEL, WPARAM(ActivePageIndex()), 0);
  RECT area = ClientRect();
  // FALSE turns the whole client rect into the display area below the tabs.
  if (h) ::SendMessageW(h, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
  for (TabSheet* sheet : sheets_) {
    // Without a window the display area is unknown, so the sheets keep their bounds and only their
    // visibility changes.
    if (h) sheet->SetBounds(area.left, area.top, RectWidth(area), RectHeight(area));
    sheet->SetVisible(sheet == active_);
  }
}

void PageControl::BoundsChanged(const RECT& oldBounds) {
  WindowedControl::BoundsChanged(oldBounds);
  // Moves alone leave the sheets where they are; only a size change refits them.
  if (RectWidth(oldBounds) != Width() || RectHeight(oldBounds) != Height()) PlaceSheets();
}

LRESULT PageControl::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  // Notifications reach here reflected back from the parent. Every reflected WM_NOTIFY returns 0,
  // and only a selection change is acted on.
  if (msg == kReflectBase + WM_NOTIFY) {
    if (reinterpret_cast<NMHDR*>(lParam)->code == TCN_SELCHANGE) {
      int index = int(::SendMessageW(HandleIfCreated(), TCM_GETCURSEL, 0, 0));
      // The active sheet is taken from the control's selection, so it follows the user's click.
      active_ = index >= 0 && index < PageCount() ? sheets_[size_t(index)] : nullptr;
      PlaceSheets();
      if (OnChange) OnChange(*this);
    }
    return 0;
  }
  return WindowedControl::WndProc(msg, wParam, lParam);
}

}  // namespace menuvo::ui
