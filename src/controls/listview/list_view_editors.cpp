// In-place editing of ltEdit and ltComboBox cells: an edit box or a drop-down list placed on
// the cell. Enter and losing the focus commit, Escape cancels. The editors are made once and
// hidden between uses, so closing one from inside its own key handler is safe.
#include <algorithm>

#include "controls/listview/cell_painter.h"
#include "controls/listview/rd_list_view.h"

namespace menuvo::controls {

namespace {
// Stores a cell's text as it is (kind code included); false when nothing changed.
bool WriteCell(TkListItem& item, int column, std::wstring stored) {
  if (stored == CellText(item, column)) return false;
  if (column == 0)
    item.SetCaption(std::move(stored));
  else
    item.SubItems().Put(column - 1, std::move(stored));
  return true;
}
}  // namespace

void TRdListView::MakeEditors() {
  if (edit_) return;
  edit_ = new ui::Edit(this);
  edit_->SetBorderless(false);
  edit_->SetVisible(false);
  edit_->SetParent(this);
  combo_ = new ui::ComboBox(this);
  combo_->SetVisible(false);
  combo_->SetParent(this);
  auto keys = [this](ui::Control& editor, WORD& key, ui::ShiftState) {
    if (&editor == combo_ && SendMessageW(combo_->HandleIfCreated(), CB_GETDROPPEDSTATE, 0, 0)) return;
    if (key == VK_RETURN || key == VK_ESCAPE) {
      const bool commit = key == VK_RETURN;
      key = 0;
      EndEdit(commit);
    }
  };
  edit_->OnKeyDown = keys;
  combo_->OnKeyDown = keys;
  // The characters of Enter and Escape would only beep in a single-line edit.
  edit_->OnKeyPress = [](ui::Control&, wchar_t& ch) {
    if (ch == L'\r' || ch == 27) ch = 0;
  };
  auto focusLoss = [this](UINT msg, WPARAM, LPARAM, LRESULT&) {
    if (msg == WM_KILLFOCUS) EndEdit(true);
    return false;
  };
  edit_->OnMessage = focusLoss;
  combo_->OnMessage = focusLoss;
  combo_->OnChange = [this](ui::ComboBox& box) {
    const int index = box.ItemIndex();
    if (!editItem_ || index < 0) return;
    CommitText(box.Item(index));
    if (OnColumnComboBoxChange) OnColumnComboBoxChange(*this, *editItem_, editColumn_, index);
  };
}

void TRdListView::PlaceEditor(ui::WindowedControl& editor, int row, int column) {
  const RowPaintContext ctx = Context();
  const std::vector<RECT> cells = CellRects(columns_, RowGeometry(RowRect(row), *items_[row], ctx));
  const RECT box = CellBoxRect(cells[size_t(column)], AllSkinItem.EditHeight);
  editor.SetBounds(box.left, box.top, box.right - box.left, box.bottom - box.top);
}

bool TRdListView::EditCell(int row, int column, bool dropDown) {
  TkListItem* item = items_[row];
  if (!item || item->IsHeader() || column < 0 || column >= ColumnCount()) return false;
  const std::wstring& text = CellText(*item, column);
  const CellKind kind = ResolveCellKind(columns_[size_t(column)].ColumnType, text);
  const bool combo = kind.type == TListColumnType::ltComboBox;
  if (kind.type != TListColumnType::ltEdit && !combo) return false;
  if (item->SubItems().Count() < ColumnCount() - 1) throw ListViewError(combo ? kErrComboSubItems : kErrEditSubItems);
  EndEdit(true);
  if (!HandleAllocated()) return false;
  // Bring the cell into view first: the editor stands on it.
  if (row < topRow_ || row >= topRow_ + VisibleRows()) SetItemIndex(row);
  MakeEditors();
  editItem_ = item;
  editColumn_ = column;
  editOriginal_ = text;
  row = item->Index();
  ui::WindowedControl& editor = combo ? static_cast<ui::WindowedControl&>(*combo_) : *edit_;
  editor.SetFont(GetFont());  // the cell's own font, not the system one
  PlaceEditor(editor, row, column);
  if (combo) {
    combo_->Clear();
    for (const std::wstring& choice : columns_[size_t(column)].ComboBoxItems) combo_->Add(choice);
    const auto& choices = columns_[size_t(column)].ComboBoxItems;
    const auto at = std::find(choices.begin(), choices.end(), std::wstring(kind.text));
    combo_->SetItemIndex(at == choices.end() ? -1 : int(at - choices.begin()));
  } else {
    edit_->SetText(std::wstring(kind.text));
  }
  editor.SetVisible(true);
  editor.SetFocus();
  if (!combo) edit_->SelectAll();
  if (EditOnEnter) EditOnEnter(*this, *item, column);
  if (combo && dropDown) {
    if (OnColumnComboBoxDropDown) OnColumnComboBoxDropDown(*this, *item, column);
    if (editItem_ == item) SendMessageW(combo_->HandleIfCreated(), CB_SHOWDROPDOWN, TRUE, 0);
  }
  return true;
}

// Writes text into the edited cell, keeping a leading kind code of the stored text.
void TRdListView::CommitText(const std::wstring& text) {
  TkListItem* item = editItem_;
  const std::wstring& stored = CellText(*item, editColumn_);
  const CellKind kind = ResolveCellKind(columns_[size_t(editColumn_)].ColumnType, stored);
  if (WriteCell(*item, editColumn_, stored.substr(0, stored.size() - kind.text.size()) + text))
    InvalidateRow(item->Index());
}

void TRdListView::EndEdit(bool commit) {
  TkListItem* item = editItem_;
  if (!item) return;
  const int column = editColumn_;
  const bool combo = combo_ && combo_->Visible();
  if (!commit) {
    // Cancelling restores what the cell held when editing began (a combo box writes as it
    // changes).
    if (WriteCell(*item, column, editOriginal_)) InvalidateRow(item->Index());
  } else if (!combo) {
    CommitText(edit_->Text());
  }
  const std::wstring after = CellText(*item, column);
  if (commit && after != editOriginal_ && EditOnChange) EditOnChange(*this, *item, column, after);
  // Closed before the focus moves, so the editor's focus loss finds nothing left to end.
  editItem_ = nullptr;
  editColumn_ = -1;
  const bool hadFocus = (edit_ && edit_->Focused()) || (combo_ && combo_->Focused());
  if (edit_) edit_->SetVisible(false);
  if (combo_) combo_->SetVisible(false);
  if (hadFocus) SetFocus();
  if (EditOnExit) EditOnExit(*this, *item, column, commit);
}

}  // namespace menuvo::controls
