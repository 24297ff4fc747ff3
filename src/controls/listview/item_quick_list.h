#pragma once
// An ordered set of item references (default order: by serial): the list's items, a group's
// members and its hidden items. Insert, find and remove cost O(log n).
#include <atomic>
#include <set>
#include <vector>

#include "controls/listview/list_item.h"

namespace menuvo::controls {

class TkItemQuickList {
 public:
  using Less = bool (*)(const TkListItem*, const TkListItem*);
  static bool BySerial(const TkListItem* a, const TkListItem* b) { return a->Serial() < b->Serial(); }

  explicit TkItemQuickList(Less less = BySerial) : items_(less) {}

  int Count() const { return static_cast<int>(items_.size()); }
  // The items in order (a copy: callers may change the list while they walk it).
  std::vector<TkListItem*> Items() const { return {items_.begin(), items_.end()}; }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  bool Contains(const TkListItem* item) const { return items_.count(const_cast<TkListItem*>(item)) > 0; }
  // Inserts the item in order unless present; returns true when it was already there.
  bool InsertIfAbsent(TkListItem* item) { return !items_.insert(item).second; }
  // O(log n), so deleting rows one by one never moves the rest of the list.
  bool Remove(const TkListItem* item) { return items_.erase(const_cast<TkListItem*>(item)) > 0; }
  void Clear() { items_.clear(); }

  // Next value of a shared counter, skipping 0 (0 means "never stamped").
  static int NextStamp(std::atomic<int>& counter) {
    int v = ++counter;
    if (v == 0) v = ++counter;
    return v;
  }

 private:
  std::set<TkListItem*, Less> items_;
};

}  // namespace menuvo::controls
