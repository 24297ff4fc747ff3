#include "controls/listview/list_item.h"

#include "controls/listview/list_items.h"

namespace menuvo::controls {

void TkSubItems::Insert(int index, std::wstring text, int imageIndex) {
  index = std::clamp(index, 0, Count());
  entries_.insert(entries_.begin() + index, Entry{std::move(text), imageIndex});
}

void TkSubItems::Delete(int index) {
  if (Valid(index)) entries_.erase(entries_.begin() + index);
}

void TkSubItems::Put(int index, std::wstring text) {
  if (index < 0) return;
  if (index >= Count()) entries_.resize(index + 1);
  entries_[index].text = std::move(text);
}

const std::wstring& TkSubItems::Text(int index) const {
  static const std::wstring empty;
  return Valid(index) ? entries_[index].text : empty;
}

int TkSubItems::ImageIndex(int index) const { return Valid(index) ? entries_[index].imageIndex : -1; }

void TkSubItems::SetImageIndex(int index, int imageIndex) {
  if (Valid(index)) entries_[index].imageIndex = imageIndex;
}

void TkListItem::SetCaption(std::wstring caption) {
  caption_ = std::move(caption);
  if (!owner_->InUpdate()) {
    const int row = Index();
    if (row >= 0) owner_->host_->RowChanged(row);
  }
}

void TkListItem::SetGroupID(int groupId) {
  if (header_) {
    groupId_ = groupId;
    return;
  }
  owner_->PlaceInGroup(this, groupId);
}

void TkListItem::SetChecked(bool checked) {
  if (checked_ == checked) return;
  checked_ = checked;
  owner_->MemberCheckedChanged(*this);
}

int TkListItem::Index() const { return owner_->RowOf(this); }

bool TkListItem::Focused() const { return owner_->FocusedItem() == this; }

void TkListGroup::SetGroupExpand(bool expand) {
  if (expand == expanded_) return;
  if (expand)
    owner_->ShowGroup(id_);
  else
    owner_->HideGroup(id_);
}

TkListGroup& TkListGroups::Add(std::wstring header) {
  groups_.push_back(std::unique_ptr<TkListGroup>(new TkListGroup(*owner_, Count())));
  groups_.back()->Header = std::move(header);
  return *groups_.back();
}

}  // namespace menuvo::controls
