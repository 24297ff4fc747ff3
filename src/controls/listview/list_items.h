#pragma once
// The list's model without a window: rows (items and group header rows), groups, the update
// protocol, selection and the keyboard rules. The windowed list view owns one and draws it;
// tests drive it directly.
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "controls/listview/list_errors.h"
#include "controls/listview/list_group.h"

namespace menuvo::controls {

// What the model tells the window that shows it. Every method has a harmless default.
class ListHost {
 public:
  virtual ~ListHost() = default;
  // An item (never a header row) is about to be deleted; the owner frees its Data here.
  virtual void ItemDeleting(TkListItem&) {}
  virtual void ItemCheckedChanged(TkListItem&) {}
  // Outside updates: one row's content changed / rows from firstRow on moved or changed.
  virtual void RowChanged(int /*row*/) {}
  virtual void RowsChanged(int /*firstRow*/) {}
  // The number of rows the view should show changed (prepared updates move it in steps).
  virtual void ShownRowCountChanged(int /*count*/) {}
  virtual void UpdateOpened() {}
  virtual void UpdateClosed() {}
  // Asked before a group is shown or hidden; clearing allow stops it.
  virtual void GroupShowHide(TkListGroup&, bool& /*allow*/) {}
};

// Row chosen by Home or End; scrollTo is -1 (top) or +1 (bottom).
struct KeyTarget {
  int row = -1;  // -1: select nothing
  int scrollTo = 0;
};

class TkListItems {
 public:
  explicit TkListItems(ListHost* host = nullptr);
  ~TkListItems();  // deletes every item without OnDeletion
  TkListItems(const TkListItems&) = delete;
  TkListItems& operator=(const TkListItems&) = delete;

  void SetHost(ListHost* host) { host_ = host ? host : &nullHost_; }
  TkListGroups& Groups() { return groups_; }
  const TkListGroups& Groups() const { return groups_; }

  // Rows, header rows included.
  int Count() const { return rows_.Size(); }
  TkListItem* operator[](int row) const { return Row(row); }
  TkListItem* Row(int row) const;
  int RowOf(const TkListItem* item) const { return item ? rows_.PositionOf(&item->node_) : -1; }
  int HeaderRowCount() const { return headerRows_; }
  // Items (not header rows), shown or hidden in collapsed groups.
  int ItemCount() const { return allItems_.Count() - headerRows_; }

  TkListItem* Add();
  TkListItem* Insert(int row);
  TkListItem* AddToGroup(int groupId);
  void Delete(int row);
  void DeleteItem(TkListItem* item);
  // Removes every header row and item, OnDeletion for each item, inside one update.
  void Clear();

  // Returns true when this call opened the outermost bracket.
  bool BeginUpdate(int prepareCount = 0);
  // Returns true when this call closed the outermost bracket. Throws ListViewError on a
  // call without a matching BeginUpdate.
  bool EndUpdate();
  bool InUpdate() const { return depth_ > 0; }
  int UpdateDepth() const { return depth_; }
  int ShownRowCount() const { return shownRows_; }

  // Header rows are used only when the list draws groups itself (OpenGroupDraw).
  bool UseHeaderRows() const { return useHeaderRows_; }
  void SetUseHeaderRows(bool use);
  // Removes the header rows and creates them again from the groups.
  void RebuildHeaderRows();
  // The group skin's GroupCanExpand: without it groups cannot be collapsed.
  bool GroupCanExpand = true;
  bool MultiSelect = false;

  void ShowGroup(int groupIndex, bool force = false);
  void HideGroup(int groupIndex);

  int ItemIndex() const;
  void SetItemIndex(int row);
  void SetSelected(TkListItem* item, bool selected);
  std::vector<TkListItem*> SelectedItems() const;
  TkListItem* FocusedItem() const { return focused_; }
  void SetFocused(TkListItem* item) { focused_ = item; }
  void DeleteSelected();

  // Checked items (header rows never count); CheckAll holds when there is at least one item
  // and every item, shown or hidden, is checked.
  int CheckedCount() const { return checkedItems_; }
  bool CheckAll() const { return ItemCount() > 0 && checkedItems_ == ItemCount(); }
  // Checks or unchecks every item inside one update.
  void SetAllChecked(bool checked);
  // Counts the checked items (and each group's checked members) again from the items.
  void RecountChecked();

  KeyTarget HomeTarget(int visibleRows) const;
  KeyTarget EndTarget() const;

  // <0, 0, >0 as a sorts before, with or after b (ascending).
  using ItemCompare = std::function<int(const TkListItem& a, const TkListItem& b)>;
  // Sorts the items within their groups (and the ungrouped items at the end among
  // themselves); header rows stay in place, selection and focus stay with their items.
  void SortRows(const ItemCompare& compare, bool descending);
  // The same with the sorting of each run left to sortRun (which must keep equal items in
  // their order): a run is the items between two header rows, the ungrouped items that close
  // the list, or a collapsed group's hidden items.
  using RunSorter = std::function<void(std::vector<TkListItem*>& run)>;
  void SortRuns(const RunSorter& sortRun);

 private:
  friend class TkListItem;
  friend class TkListGroup;
  struct UpdateRecord {
    int prepared = 0;
    int real = 0;
    int announced = 0;  // removals announced by a negative count, undone at its end
    int depth = 0;      // the bracket that pushed it; only its own EndUpdate pops it
  };

  TkListItem* NewItem();
  void DestroyItem(TkListItem* item, bool notify);
  void InsertRow(int row, TkListItem* item);
  void RemoveRow(TkListItem* item);
  void PlaceInGroup(TkListItem* item, int groupId);
  void LeaveGroup(TkListItem* item);
  void EnsureHeaderRow(TkListGroup& group);
  void RemoveHeaderRow(TkListGroup& group);
  int BlockEnd(const TkListGroup& group) const;  // row after the group's block
  int HeaderInsertRow(const TkListGroup& group) const;
  bool InsideBlock(const TkListGroup& group, int row) const;
  void CheckHeaderOrder(const TkListGroup& group) const;
  static void UpdateGroupChecked(TkListGroup& group);
  void MemberCheckedChanged(TkListItem& item);
  void SetShownRows(int count);
  // Rows outside every group that close the list; groups' blocks end before them.
  static bool IsLoose(const TkListItem* item) { return !item->header_ && !item->group_; }
  void ExtendLooseTail();
  void Changed(int firstRow);

  ListHost nullHost_;
  ListHost* host_;
  TkListGroups groups_;
  RowSequence rows_;
  TkItemQuickList allItems_;
  std::atomic<int> serialCounter_{0};
  std::atomic<int> hideCounter_{0};
  int headerRows_ = 0;
  int checkedItems_ = 0;
  int looseTail_ = 0;
  int depth_ = 0;
  std::vector<UpdateRecord> records_;
  int shownRows_ = 0;
  bool useHeaderRows_ = true;
  bool destroying_ = false;
  std::vector<TkListItem*> selection_;
  TkListItem* focused_ = nullptr;
};

}  // namespace menuvo::controls
