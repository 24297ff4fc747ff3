#pragma once
// A tree of the menu as the pinned and usage stores fill it.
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

}  // namespace menuvo::menu
