#pragma once
// A tree of the menu as the pinned and usage stores fill it.
#include <vector>

#include "startmenu/catalogue/pinned_store.h"
#include "startmenu/catalogue/usage_store.h"
#include "ui/tree_view.h"

namespace menuvo::menu {

class TreeRows final : public catalogue::PinnedListTarget, public catalogue::FrequentListTarget {
 public:
  explicit TreeRows(ui::TreeView& tree) : tree_(tree) {}
  void Clear() override { tree_.Clear(); }
  void AddNode(const std::wstring& text, catalogue::TUserPinedInfo* entry, int image) override {
    tree_.AddChild(nullptr, text, image, entry);
  }
  void SetHeight(int height) override { tree_.SetHeight(height); }
  void BeginUpdate() override { tree_.BeginUpdate(); }
  void EndUpdate() override { tree_.EndUpdate(); }
  void AddNode(const std::wstring& text, catalogue::TUseProgramInfo* entry, int image) override {
    tree_.AddChild(nullptr, text, image, entry);
  }

 private:
  ui::TreeView& tree_;
};

// Fills a tree with the rows handed over between BeginUpdate and EndUpdate, and leaves it
// alone when it shows exactly those rows already: an opening of the menu with unchanged
// usage then costs the tree nothing.
class ReplacedRows final : public catalogue::FrequentListTarget {
 public:
  explicit ReplacedRows(ui::TreeView& tree) : tree_(tree) {}
  void BeginUpdate() override { rows_.clear(); }
  void AddNode(const std::wstring& text, catalogue::TUseProgramInfo* entry, int image) override {
    rows_.push_back({text, entry, image});
  }
  void EndUpdate() override {
    if (Shown()) {
      tree_.SetSelected(nullptr);  // as a tree filled anew
      return;
    }
    tree_.BeginUpdate();
    tree_.Clear();
    for (const Row& row : rows_) tree_.AddChild(nullptr, row.text, row.image, row.entry);
    tree_.EndUpdate();
  }

 private:
  struct Row {
    std::wstring text;
    catalogue::TUseProgramInfo* entry;
    int image;
  };
  bool Shown() const {
    if (tree_.TopCount() != int(rows_.size())) return false;
    for (int i = 0; i < tree_.TopCount(); ++i) {
      const ui::TreeNode& node = *tree_.TopItem(i);
      const Row& row = rows_[size_t(i)];
      if (node.Data() != row.entry || node.Text() != row.text || node.ImageIndex() != row.image)
        return false;
    }
    return true;
  }

  ui::TreeView& tree_;
  std::vector<Row> rows_;
};

}  // namespace menuvo::menu
