#pragma once
// An ordered list of item references with binary search (default order: by serial). Used for
// a group's members and its hidden items.
#include <algorithm>
#include <atomic>
#include <functional>
#include <vector>

#include "controls/listview/list_item.h"

namespace menuvo::controls {

class TkItemQuickList {
 public:
  using Less = std::function<bool(const TkListItem*, const TkListItem*)>;
  static bool BySerial(const TkListItem* a, const TkListItem* b) { return a->Serial() < b->Serial(); }

  explicit TkItemQuickList(Less less = BySerial, int capacity = 1024) : less_(std::move(less)) {
    items_.reserve(capacity);
  }

  int Count() const { return static_cast<int>(items_.size()); }
  TkListItem* operator[](int i) const { return items_[i]; }
  const std::vector<TkListItem*>& Items() const { return items_; }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  // Index of the item, or -1.
  int Find(const TkListItem* item) const {
    auto it = std::lower_bound(items_.begin(), items_.end(), item, less_);
    return (it != items_.end() && *it == item) ? static_cast<int>(it - items_.begin()) : -1;
  }
  // Inserts the item in order unless present; returns true when it was already there.
  bool InsertIfAbsent(TkListItem* item) {
    auto it = std::lower_bound(items_.begin(), items_.end(), item, less_);
    if (it != items_.end() && *it == item) return true;
    items_.insert(it, item);
    return false;
  }
  bool Remove(const TkListItem* item) {
    const int i = Find(item);
    if (i < 0) return false;
    items_.erase(items_.begin() + i);
    return true;
  }
  void Clear() { items_.clear(); }

  // Next value of a shared counter, skipping 0 (0 means "never stamped").
  static int NextStamp(std::atomic<int>& counter) {
    int v = ++counter;
    if (v == 0) v = ++counter;
    return v;
  }

 private:
  Less less_;
  std::vector<TkListItem*> items_;
};

}  // namespace menuvo::controls
