#pragma once
// A group of the list: its header text and looks, its members (in the order they joined),
// the header row standing for it in the rows, and the items set aside while it is collapsed.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/listview/item_quick_list.h"

namespace menuvo::controls {

enum class TkGroupBtnAlign { tkgNone, tkgLeft, tkgRight };
enum class TextAlign { Left, Center, Right };

class TkListGroup {
 public:
  TkListGroup(const TkListGroup&) = delete;
  TkListGroup& operator=(const TkListGroup&) = delete;

  std::wstring Header;
  int State = 0;
  TextAlign HeaderAlign = TextAlign::Left;
  TextAlign FooterAlign = TextAlign::Left;
  int TitleImage = -1;
  int ExtendedImage = -1;
  bool GroupCheckboxes = true;
  TkGroupBtnAlign GroupExpandBtnAlign = TkGroupBtnAlign::tkgRight;
  bool GroupHeadCheckbox = true;

  int GroupID() const { return id_; }
  bool GroupChecked() const { return checked_; }
  void SetGroupChecked(bool checked) { checked_ = checked; }
  bool GroupExpand() const { return expanded_; }
  // Collapsing is refused unless the list allows it (the group skin's GroupCanExpand).
  void SetGroupExpand(bool expand);

  TkListItem* HeaderRow() const { return headerRow_; }
  const TkItemQuickList& Members() const { return members_; }
  const TkItemQuickList& Hidden() const { return hidden_; }
  int CheckedCount() const { return checkedCount_; }

 private:
  friend class TkListItems;
  friend class TkListGroups;
  TkListGroup(TkListItems& owner, int id)
      : owner_(&owner),
        id_(id),
        hidden_([](const TkListItem* a, const TkListItem* b) { return a->hideOrder_ < b->hideOrder_; }) {}

  TkListItems* owner_;
  int id_;
  bool checked_ = false;
  bool expanded_ = true;
  bool hiding_ = false;
  TkListItem* headerRow_ = nullptr;
  TkItemQuickList members_;
  TkItemQuickList hidden_;
  int checkedCount_ = 0;
};

// The group collection; a group's id is its position.
class TkListGroups {
 public:
  explicit TkListGroups(TkListItems& owner) : owner_(&owner) {}
  int Count() const { return static_cast<int>(groups_.size()); }
  TkListGroup* operator[](int id) const { return InRange(id) ? groups_[id].get() : nullptr; }
  bool InRange(int id) const { return id >= 0 && id < Count(); }
  TkListGroup& Add(std::wstring header);

 private:
  TkListItems* owner_;
  std::vector<std::unique_ptr<TkListGroup>> groups_;
};

}  // namespace menuvo::controls
