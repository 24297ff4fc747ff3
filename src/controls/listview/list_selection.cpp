// Selection, focus and the Home/End rules of the list.
#include <algorithm>

#include "controls/listview/list_items.h"

namespace menuvo::controls {

int TkListItems::ItemIndex() const {
  int best = -1;
  for (const TkListItem* item : selection_) {
    const int row = RowOf(item);
    if (row >= 0 && (best < 0 || row < best)) best = row;
  }
  return best;
}

void TkListItems::SetItemIndex(int row) {
  if (row < 0) {
    if (TkListItem* first = Row(ItemIndex())) SetSelected(first, false);
    return;
  }
  TkListItem* item = Row(row);
  if (!item) return;
  SetSelected(item, true);
  focused_ = item;
}

void TkListItems::SetSelected(TkListItem* item, bool selected) {
  if (!item || item->selected_ == selected) return;
  if (selected && !MultiSelect) {
    const std::vector<TkListItem*> others = selection_;
    for (TkListItem* other : others) SetSelected(other, false);
  }
  item->selected_ = selected;
  if (selected)
    selection_.push_back(item);
  else
    std::erase(selection_, item);
  if (!InUpdate()) {
    const int row = RowOf(item);
    if (row >= 0) host_->RowChanged(row);
  }
}

std::vector<TkListItem*> TkListItems::SelectedItems() const {
  std::vector<TkListItem*> out = selection_;
  std::sort(out.begin(), out.end(),
            [this](const TkListItem* a, const TkListItem* b) { return RowOf(a) < RowOf(b); });
  return out;
}

void TkListItems::DeleteSelected() {
  BeginUpdate();
  std::vector<TkListItem*> doomed = SelectedItems();
  std::erase_if(doomed, [this](const TkListItem* item) { return RowOf(item) < 0; });
  for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) DestroyItem(*it, true);
  EndUpdate();
}

void TkListItems::MemberCheckedChanged(TkListItem& item) {
  if (!item.header_) checkedItems_ += item.checked_ ? 1 : -1;
  if (item.group_ && !item.header_) {
    item.group_->checkedCount_ += item.checked_ ? 1 : -1;
    UpdateGroupChecked(*item.group_);
  }
  host_->ItemCheckedChanged(item);
  if (!InUpdate()) {
    const int row = RowOf(&item);
    if (row >= 0) host_->RowChanged(row);
  }
}

void TkListItems::SetAllChecked(bool checked) {
  BeginUpdate();
  for (TkListItem* item : allItems_)
    if (!item->header_) item->SetChecked(checked);
  EndUpdate();
}

void TkListItems::RecountChecked() {
  checkedItems_ = 0;
  for (int g = 0; g < groups_.Count(); ++g) groups_[g]->checkedCount_ = 0;
  for (TkListItem* item : allItems_) {
    if (item->header_ || !item->checked_) continue;
    ++checkedItems_;
    if (item->group_) ++item->group_->checkedCount_;
  }
  for (int g = 0; g < groups_.Count(); ++g) UpdateGroupChecked(*groups_[g]);
}

// Home takes the first row that is not a header row, but never one beyond row V (the number
// of rows a page shows), so a page full of header rows still selects row V.
KeyTarget TkListItems::HomeTarget(int visibleRows) const {
  KeyTarget target;
  target.scrollTo = -1;
  if (Count() == 0 || headerRows_ == Count()) return target;
  const int limit = std::min(std::max(visibleRows, 0), Count() - 1);
  for (int row = 0; row <= limit; ++row) {
    if (!Row(row)->header_ || row == visibleRows) {
      target.row = row;
      break;
    }
  }
  return target;
}

KeyTarget TkListItems::EndTarget() const { return {Count() - 1, +1}; }

}  // namespace menuvo::controls
