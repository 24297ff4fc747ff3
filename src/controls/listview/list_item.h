#pragma once
// One row of the list: an ordinary item or a group header row. Items are created and owned
// by their TkListItems; callers hold pointers and free their own Data in OnDeletion.
#include <string>
#include <utility>
#include <vector>

#include "controls/listview/list_color.h"
#include "controls/listview/row_sequence.h"

namespace menuvo::controls {

class TkListItems;
class TkListGroup;

// Texts of columns 1..n-1, each with its own image index.
class TkSubItems {
 public:
  struct Entry {
    std::wstring text;
    int imageIndex = -1;
  };
  int Count() const { return static_cast<int>(entries_.size()); }
  void Add(std::wstring text, int imageIndex = -1) { entries_.push_back({std::move(text), imageIndex}); }
  void Insert(int index, std::wstring text, int imageIndex = -1);
  void Delete(int index);
  // Replaces the entry's text; an index past the end grows the list with empty entries.
  void Put(int index, std::wstring text);
  void Clear() { entries_.clear(); }
  const std::wstring& Text(int index) const;
  int ImageIndex(int index) const;
  void SetImageIndex(int index, int imageIndex);

 private:
  bool Valid(int index) const { return index >= 0 && index < Count(); }
  std::vector<Entry> entries_;
};

// Name/value pairs stored per item with the list ("ItemColumn").
using TStringValueList = std::vector<std::pair<std::wstring, std::wstring>>;

class TkListItem {
 public:
  TkListItem(const TkListItem&) = delete;
  TkListItem& operator=(const TkListItem&) = delete;
  virtual ~TkListItem() = default;

  const std::wstring& Caption() const { return caption_; }
  void SetCaption(std::wstring caption);
  TkSubItems& SubItems() { return subItems_; }
  const TkSubItems& SubItems() const { return subItems_; }

  int ImageIndex = -1;
  int OverlayIndex = -1;
  int StateIndex = -1;
  void* Data = nullptr;
  Color BackgroundColor = kColorDefault;
  bool Enabled = true;
  TStringValueList ColumnValues;

  int GroupID() const { return groupId_; }
  // Moves the item into that group (out of range: the item leaves its group, stays put).
  void SetGroupID(int groupId);
  bool Checked() const { return checked_; }
  void SetChecked(bool checked);

  bool IsHeader() const { return header_; }
  int PlacedGroupId() const { return placedGroupId_; }
  TkListGroup* Group() const { return group_; }
  int Serial() const { return serial_; }
  // Current row, or -1 while the item is hidden in a collapsed group.
  int Index() const;
  bool Selected() const { return selected_; }
  bool Focused() const;
  TkListItems& Owner() const { return *owner_; }

 protected:
  TkListItem(TkListItems& owner, int serial) : owner_(&owner), serial_(serial) {}

 private:
  friend class TkListItems;
  friend class TkListGroup;

  TkListItems* owner_;
  int serial_;
  std::wstring caption_;
  TkSubItems subItems_;
  int groupId_ = -1;
  int placedGroupId_ = -1;
  bool checked_ = false;
  bool header_ = false;
  bool selected_ = false;
  TkListGroup* group_ = nullptr;
  int hideOrder_ = 0;
  RowNode node_;
};

}  // namespace menuvo::controls
