#include "controls/listview/list_items.h"

#include <algorithm>

#include "common/win/trace.h"

namespace menuvo::controls {

TkListItems::TkListItems(ListHost* host)
    : host_(host ? host : &nullHost_),
      groups_(*this),
      allItems_(TkItemQuickList::BySerial) {}

TkListItems::~TkListItems() {
  destroying_ = true;
  for (TkListItem* item : allItems_.Items()) delete item;
}

TkListItem* TkListItems::Row(int row) const {
  RowNode* node = rows_.At(row);
  return node ? static_cast<TkListItem*>(node->payload) : nullptr;
}

TkListItem* TkListItems::NewItem() {
  auto* item = new TkListItem(*this, TkItemQuickList::NextStamp(serialCounter_));
  allItems_.InsertIfAbsent(item);
  return item;
}

TkListItem* TkListItems::Add() {
  TkListItem* item = NewItem();
  InsertRow(Count(), item);
  return item;
}

TkListItem* TkListItems::Insert(int row) {
  TkListItem* item = NewItem();
  InsertRow(std::clamp(row, 0, Count()), item);
  return item;
}

TkListItem* TkListItems::AddToGroup(int groupId) {
  TkListItem* item = NewItem();
  PlaceInGroup(item, groupId);
  return item;
}

void TkListItems::Delete(int row) {
  if (TkListItem* item = Row(row)) DestroyItem(item, true);
}

void TkListItems::DeleteItem(TkListItem* item) {
  if (item && allItems_.Contains(item)) DestroyItem(item, true);
}

void TkListItems::DestroyItem(TkListItem* item, bool notify) {
  if (item->header_) {
    if (item->group_ && item->group_->headerRow_ == item) item->group_->headerRow_ = nullptr;
    --headerRows_;
  } else {
    if (notify && !destroying_) host_->ItemDeleting(*item);
    if (item->checked_) --checkedItems_;
    LeaveGroup(item);
  }
  RemoveRow(item);
  if (item->selected_) std::erase(selection_, item);
  if (focused_ == item) focused_ = nullptr;
  allItems_.Remove(item);
  delete item;
}

void TkListItems::Clear() {
  BeginUpdate();
  if (!destroying_) {
    for (RowNode* node : rows_.InOrder()) {
      auto* item = static_cast<TkListItem*>(node->payload);
      if (!item->header_) host_->ItemDeleting(*item);
    }
    for (int g = 0; g < groups_.Count(); ++g)
      for (TkListItem* item : groups_[g]->hidden_) host_->ItemDeleting(*item);
  }
  const int removed = rows_.Size();
  rows_.Clear();
  looseTail_ = 0;
  if (!records_.empty()) records_.back().real -= removed;
  for (int g = 0; g < groups_.Count(); ++g) {
    TkListGroup& group = *groups_[g];
    group.members_.Clear();
    group.hidden_.Clear();
    group.headerRow_ = nullptr;
    group.checkedCount_ = 0;
    group.checked_ = false;
  }
  selection_.clear();
  focused_ = nullptr;
  headerRows_ = 0;
  checkedItems_ = 0;
  for (TkListItem* item : allItems_.Items()) delete item;
  allItems_.Clear();
  if (records_.empty()) SetShownRows(0);
  Changed(0);
  EndUpdate();
}

void TkListItems::InsertRow(int row, TkListItem* item) {
  const int tailStart = Count() - looseTail_;
  item->node_.payload = item;
  rows_.Insert(row, &item->node_);
  row = RowOf(item);
  if (IsLoose(item) && row >= tailStart)
    ++looseTail_;
  else if (row > tailStart)
    looseTail_ = Count() - row - 1;  // a grouped row splits the tail
  if (!records_.empty())
    ++records_.back().real;
  else
    SetShownRows(Count());
  Changed(row);
}

void TkListItems::RemoveRow(TkListItem* item) {
  const int row = RowOf(item);
  if (row < 0) return;
  const bool inTail = row >= Count() - looseTail_;
  rows_.Erase(&item->node_);
  if (inTail)
    --looseTail_;
  else if (row == Count() - looseTail_)
    ExtendLooseTail();  // the row that closed the tail's front is gone
  if (!records_.empty())
    --records_.back().real;
  else
    SetShownRows(Count());
  Changed(row);
}

void TkListItems::ExtendLooseTail() {
  for (int row = Count() - looseTail_ - 1; row >= 0 && IsLoose(Row(row)); --row) ++looseTail_;
}

void TkListItems::SetShownRows(int count) {
  if (count == shownRows_) return;
  shownRows_ = count;
  host_->ShownRowCountChanged(count);
}

void TkListItems::Changed(int firstRow) {
  if (!InUpdate()) host_->RowsChanged(firstRow);
}

bool TkListItems::BeginUpdate(int prepareCount) {
  const bool outermost = depth_ == 0;
  ++depth_;
  if (outermost) host_->UpdateOpened();
  if (prepareCount > 0) {
    records_.push_back({prepareCount, 0, 0, depth_});
    SetShownRows(shownRows_ + prepareCount);
  } else if (prepareCount < 0) {
    // Announced removals never exceed the rows there are.
    const int announced = std::min(-static_cast<long long>(prepareCount), static_cast<long long>(shownRows_));
    records_.push_back({prepareCount, 0, announced, depth_});
    SetShownRows(shownRows_ - announced);
  }
  return outermost;
}

bool TkListItems::EndUpdate() {
  if (depth_ == 0) throw ListViewError(kErrEndUpdateOverflow);
  if (!records_.empty() && records_.back().depth == depth_) {
    const UpdateRecord record = records_.back();
    records_.pop_back();
    if (record.prepared > 0) {
      if (record.real < 0) Trace(kTracePrepareMismatch, record.prepared, L",", record.real);
      SetShownRows(shownRows_ - record.prepared + record.real);
    } else {
      SetShownRows(shownRows_ + record.announced + record.real);
    }
  }
  --depth_;
  if (depth_ > 0) return false;
  SetShownRows(Count());
  if (TkListItem* first = Row(ItemIndex())) focused_ = first;
  host_->UpdateClosed();
  host_->RowsChanged(0);
  return true;
}

void TkListItems::SetUseHeaderRows(bool use) {
  if (use == useHeaderRows_) return;
  useHeaderRows_ = use;
  RebuildHeaderRows();
}

void TkListItems::RebuildHeaderRows() {
  BeginUpdate();
  for (int g = 0; g < groups_.Count(); ++g) RemoveHeaderRow(*groups_[g]);
  for (int g = 0; g < groups_.Count(); ++g) {
    TkListGroup& group = *groups_[g];
    if (group.members_.Count() == 0) continue;
    EnsureHeaderRow(group);
    for (TkListItem* member : group.members_) {
      if (RowOf(member) < 0) continue;
      RemoveRow(member);
      InsertRow(BlockEnd(group), member);
    }
  }
  EndUpdate();
}

}  // namespace menuvo::controls
