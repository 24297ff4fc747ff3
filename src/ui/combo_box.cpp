/*
 * Keeps the drop-down list's texts and selected index in items_ and itemIndex_, and copies each
 * change into the system combo box once its window exists. HandleCreated replays the stored texts
 * and selection into a new window. After that, ItemIndex reads the selection from the window. A
 * reflected CBN_SELCHANGE copies the selection back into itemIndex_ before OnChange fires.
 */
#include "ui/combo_box.h"

#include <commctrl.h>

#include "ui/reflect.h"

namespace menuvo::ui {

ComboBox::ComboBox(Component* owner) : WindowedControl(owner) {
  SetBounds(0, 0, 145, 21);
  SetColor(kColorWindow);
  SetTabStop(true);
}

void ComboBox::FillCreateParams(CreateParams& params) {
  params.systemClass = WC_COMBOBOXW;
  // CBS_DROPDOWNLIST makes the field read-only, so the user can only pick one of the stored texts.
  // WS_VSCROLL lets a long dropped list scroll.
  params.style = WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
}

void ComboBox::HandleCreated() {
  HWND h = HandleIfCreated();
  // Texts are added in stored order, so window indices match items_ indices. A stored index of -1
  // sent with CB_SETCURSEL leaves nothing selected.
  for (const std::wstring& item : items_)
    ::SendMessageW(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
  ::SendMessageW(h, CB_SETCURSEL, WPARAM(itemIndex_), 0);
}

void ComboBox::Add(std::wstring text) {
  items_.push_back(std::move(text));
  if (HWND h = HandleIfCreated())
    ::SendMessageW(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(items_.back().c_str()));
}

void ComboBox::Clear() {
  items_.clear();
  itemIndex_ = -1;
  if (HWND h = HandleIfCreated()) ::SendMessageW(h, CB_RESETCONTENT, 0, 0);
}

void ComboBox::SetItem(int index, std::wstring text) {
  if (index < 0 || index >= Count()) return;
  // The selection is taken before the entry is deleted and reinserted, then set again, so
  // replacing a text keeps the same index selected.
  int selected = ItemIndex();
  items_[size_t(index)] = std::move(text);
  if (HWND h = HandleIfCreated()) {
    ::SendMessageW(h, CB_DELETESTRING, WPARAM(index), 0);
    ::SendMessageW(h, CB_INSERTSTRING, WPARAM(index), reinterpret_cast<LPARAM>(items_[size_t(index)].c_str()));
    ::SendMessageW(h, CB_SETCURSEL, WPARAM(selected), 0);
  }
  itemIndex_ = selected;
}

int ComboBox::ItemIndex() const {
  // With a window, the window's answer wins, because the user can change the selection there
  // without SetItemIndex being called.
  if (HWND h = HandleIfCreated()) return int(::SendMessageW(h, CB_GETCURSEL, 0, 0));
  return itemIndex_;
}

void ComboBox::SetItemIndex(int index) {
  // Any index out of range becomes -1 (no selection); for example, 5 with three items, or -2.
  if (index < -1 || index >= Count()) index = -1;
  itemIndex_ = index;
  if (HWND h = HandleIfCreated()) ::SendMessageW(h, CB_SETCURSEL, WPARAM(index), 0);
}

LRESULT ComboBox::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  // Commands the system sends to the parent come back here offset by kReflectBase. Each reflected
  // command is answered with 0, and only a selection change acts on it.
  if (msg == kReflectBase + WM_COMMAND) {
    if (HIWORD(wParam) == CBN_SELCHANGE) {
      itemIndex_ = ItemIndex();
      if (OnChange) OnChange(*this);
    }
    return 0;
  }
  return WindowedControl::WndProc(msg, wParam, lParam);
}

}  // namespace menuvo::ui
