#pragma once
// The tree view (the system tree-view control): nodes with text, image and a data pointer,
// flat lists or nested ones, custom drawing of an item before the control paints it, an
// update bracket, selection that follows the mouse, info tips, and the scroll style chosen
// when the window is made.
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/windowed_control.h"

namespace menuvo::ui {

class ImageList;
class TreeView;

class TreeNode {
 public:
  const std::wstring& Text() const { return text_; }
  void SetText(std::wstring text);
  int ImageIndex() const { return image_; }
  void SetImageIndex(int index);
  void* Data() const { return data_; }
  void SetData(void* data) { data_ = data; }
  TreeNode* Parent() const { return parent_; }
  int Count() const { return int(children_.size()); }
  TreeNode* Item(int i) const { return children_[size_t(i)].get(); }
  int Level() const { return parent_ ? parent_->Level() + 1 : 0; }
  HTREEITEM Handle() const { return handle_; }
  bool Expanded() const;
  void Expand();
  void Collapse();

 private:
  friend class TreeView;
  TreeView* tree_ = nullptr;
  TreeNode* parent_ = nullptr;
  std::wstring text_;
  int image_ = -1;
  void* data_ = nullptr;
  HTREEITEM handle_ = nullptr;
  std::vector<std::unique_ptr<TreeNode>> children_;
};

enum class TreeScroll { None, VerticalOnly, Both };

class TreeView : public WindowedControl {
 public:
  explicit TreeView(Component* owner);
  ~TreeView() override;

  Kind GetKind() const override { return Kind::TreeView; }
  bool IsKindOf(Kind kind) const override { return kind == Kind::TreeView || WindowedControl::IsKindOf(kind); }

  // Settings taken when the window is made.
  void SetScroll(TreeScroll scroll) { scroll_ = scroll; }
  void SetShowLinesAndButtons(bool value) { linesAndButtons_ = value; }
  void SetRowSelect(bool value) { rowSelect_ = value; }
  // Every row is drawn by OnCustomDrawItem: the tree then paints its background and rows
  // itself instead of through the control's paint, which under Wine asks the server for the
  // focus once per row and draws the scroll bar again after the rows. A row the handler
  // leaves to the default shows the background.
  void SetOwnerDrawsRows(bool value) { ownerDrawsRows_ = value; }

  TreeNode* AddChild(TreeNode* parent, std::wstring text, int imageIndex = -1, void* data = nullptr);
  void Delete(TreeNode* node);
  void Clear();
  int TopCount() const { return int(roots_.size()); }
  TreeNode* TopItem(int i) const { return roots_[size_t(i)].get(); }
  // Every node, parents before children, in display order.
  std::vector<TreeNode*> AllNodes() const;

  TreeNode* Selected() const;
  void SetSelected(TreeNode* node);
  TreeNode* NodeAt(int x, int y) const;
  RECT NodeRect(const TreeNode* node, bool textOnly) const;

  void BeginUpdate();
  void EndUpdate();
  bool Updating() const { return updateCount_ > 0; }

  ImageList* Images() const { return images_; }
  void SetImages(ImageList* images);
  int ItemHeight() const { return itemHeight_; }
  void SetItemHeight(int height);
  int Indent() const { return indent_; }
  void SetIndent(int indent);
  bool HoverSelect() const { return hoverSelect_; }
  void SetHoverSelect(bool value) { hoverSelect_ = value; }

  // Before the control draws an item: draw it yourself and clear defaultDraw to suppress
  // the control's drawing. state: CDIS_* flags.
  std::function<void(TreeView&, TreeNode&, HDC dc, const RECT& row, UINT state, bool& defaultDraw)>
      OnCustomDrawItem;
  // A node is about to go (free its data here).
  std::function<void(TreeView&, TreeNode&)> OnDeletion;
  std::function<void(TreeView&, TreeNode*)> OnSelectionChange;
  std::function<void(TreeView&, TreeNode&, std::wstring& tip)> OnGetInfoTip;
  // After the control has drawn its rows (the end of a paint).
  std::function<void(TreeView&)> OnPainted;

  TreeNode* FromHandle(HTREEITEM item) const;

 protected:
  void FillCreateParams(CreateParams& params) override;
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void HandleCreated() override;

 private:
  friend class TreeNode;
  void InsertIntoControl(TreeNode& node);
  void UpdateNode(TreeNode& node);
  LRESULT CustomDraw(NMTVCUSTOMDRAW& draw);
  bool PaintsOwnRows() const { return ownerDrawsRows_ && OnCustomDrawItem != nullptr; }
  void PaintOwnRows(HDC dc, const RECT& area);

  std::vector<std::unique_ptr<TreeNode>> roots_;
  TreeScroll scroll_ = TreeScroll::VerticalOnly;
  bool linesAndButtons_ = false;
  bool rowSelect_ = true;
  bool hoverSelect_ = false;
  bool ownerDrawsRows_ = false;
  int updateCount_ = 0;
  ImageList* images_ = nullptr;
  int itemHeight_ = 0;
  int indent_ = 19;
  bool clearing_ = false;
};

}  // namespace menuvo::ui
