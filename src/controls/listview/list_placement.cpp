// Where rows stand: groups' blocks, header rows, joining and leaving groups, collapsing.
#include <algorithm>
#include <utility>

#include "common/win/trace.h"
#include "controls/listview/list_items.h"

namespace menuvo::controls {

namespace {
constexpr wchar_t kHeaderCaption[] = L"Group";
}

// The row after the last row of the group's block: the next later group's header row, or,
// when no later group has one, the first of the ungrouped rows that close the list (so rows
// outside every group keep standing after all groups).
int TkListItems::BlockEnd(const TkListGroup& group) const {
  for (int g = group.id_ + 1; g < groups_.Count(); ++g)
    if (const TkListItem* header = groups_[g]->headerRow_) return RowOf(header);
  return Count() - looseTail_;
}

int TkListItems::HeaderInsertRow(const TkListGroup& group) const {
  for (int g = group.id_ - 1; g >= 0; --g)
    if (groups_[g]->headerRow_) return BlockEnd(group);
  return 0;
}

bool TkListItems::InsideBlock(const TkListGroup& group, int row) const {
  if (!group.headerRow_) return false;
  return row > RowOf(group.headerRow_) && row < BlockEnd(group);
}

void TkListItems::EnsureHeaderRow(TkListGroup& group) {
  if (group.headerRow_ || !useHeaderRows_) return;
  TkListItem* header = NewItem();
  header->caption_ = kHeaderCaption;
  header->header_ = true;
  header->groupId_ = header->placedGroupId_ = group.id_;
  header->group_ = &group;
  group.headerRow_ = header;
  ++headerRows_;
  InsertRow(HeaderInsertRow(group), header);
}

void TkListItems::RemoveHeaderRow(TkListGroup& group) {
  if (group.headerRow_) DestroyItem(group.headerRow_, false);
}

void TkListItems::UpdateGroupChecked(TkListGroup& group) {
  group.checked_ = group.members_.Count() > 0 && group.checkedCount_ == group.members_.Count();
}

void TkListItems::LeaveGroup(TkListItem* item) {
  TkListGroup* group = item->group_;
  if (!group) return;
  group->members_.Remove(item);
  group->hidden_.Remove(item);
  if (item->checked_) --group->checkedCount_;
  item->group_ = nullptr;
  item->placedGroupId_ = -1;
  if (RowOf(item) == Count() - looseTail_ - 1) ExtendLooseTail();
  UpdateGroupChecked(*group);
  if (group->members_.Count() == 0) RemoveHeaderRow(*group);
}

void TkListItems::PlaceInGroup(TkListItem* item, int groupId) {
  if (!groups_.InRange(groupId)) {
    LeaveGroup(item);
    item->groupId_ = groupId;
    if (RowOf(item) < 0) InsertRow(Count(), item);  // new, or set aside by a collapsed group
    return;
  }
  TkListGroup& group = *groups_[groupId];
  const bool joins = item->group_ != &group;
  if (joins) {
    LeaveGroup(item);
    item->group_ = &group;
    group.members_.InsertIfAbsent(item);
    if (item->checked_) ++group.checkedCount_;
    UpdateGroupChecked(group);
  }
  item->groupId_ = item->placedGroupId_ = groupId;
  const int row = RowOf(item);
  if (group.expanded_ && !group.hiding_) {
    EnsureHeaderRow(group);
    // A member already inside its block keeps its place, so rows follow the join order.
    if (!joins && row >= 0 && InsideBlock(group, row)) return;
    if (row >= 0) RemoveRow(item);
    InsertRow(BlockEnd(group), item);
    if (!InUpdate() && row >= 0) host_->RowsChanged(std::min(row, RowOf(item)));
    return;
  }
  if (row >= 0) RemoveRow(item);
  SetSelected(item, false);
  group.hidden_.Remove(item);  // its order key changes below
  item->hideOrder_ = TkItemQuickList::NextStamp(hideCounter_);
  group.hidden_.InsertIfAbsent(item);
}

void TkListItems::HideGroup(int groupIndex) {
  TkListGroup* group = groups_[groupIndex];
  if (!group || !GroupCanExpand || !group->expanded_) return;
  bool allow = true;
  host_->GroupShowHide(*group, allow);
  if (!allow) return;
  BeginUpdate();
  group->hiding_ = true;
  group->expanded_ = false;
  std::vector<std::pair<int, TkListItem*>> shown;
  for (TkListItem* member : group->members_)
    if (const int row = RowOf(member); row >= 0) shown.emplace_back(row, member);
  std::sort(shown.begin(), shown.end());
  for (auto& [row, member] : shown) {
    RemoveRow(member);
    SetSelected(member, false);
    member->hideOrder_ = TkItemQuickList::NextStamp(hideCounter_);
    group->hidden_.InsertIfAbsent(member);
  }
  group->hiding_ = false;
  EndUpdate();
}

void TkListItems::ShowGroup(int groupIndex, bool force) {
  TkListGroup* group = groups_[groupIndex];
  if (!group) return;
  if (!force) {
    bool allow = true;
    host_->GroupShowHide(*group, allow);
    if (!allow) return;
  }
  group->expanded_ = true;
  if (group->members_.Count() == 0) return;
  BeginUpdate(group->hidden_.Count());
  EnsureHeaderRow(*group);
  for (TkListItem* member : group->members_) {
    const int row = RowOf(member);
    if (row < 0 || InsideBlock(*group, row) || !group->headerRow_) continue;
    RemoveRow(member);
    const int to = BlockEnd(*group);
    InsertRow(to, member);
    Trace(kTraceShowGroupMove, row, L" to ", to);
  }
  int at = group->headerRow_ ? RowOf(group->headerRow_) + 1 : BlockEnd(*group);
  const std::vector<TkListItem*> hidden = group->hidden_.Items();
  group->hidden_.Clear();
  for (TkListItem* item : hidden) InsertRow(at++, item);
  EndUpdate();
  CheckHeaderOrder(*group);
}

// Header rows stand in group order; anything else means the rows were corrupted.
void TkListItems::CheckHeaderOrder(const TkListGroup& group) const {
  if (!group.headerRow_) return;
  const int row = RowOf(group.headerRow_);
  for (int g = 0; g < groups_.Count(); ++g) {
    const TkListItem* other = groups_[g]->headerRow_;
    if (!other || g == group.id_) continue;
    const int otherRow = RowOf(other);
    if ((g < group.id_ && otherRow > row) || (g > group.id_ && otherRow < row))
      throw ListViewError(kErrShowGroupNotSame);
  }
}

}  // namespace menuvo::controls
