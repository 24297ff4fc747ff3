/*
 * Keeps a tree of TreeNode objects in memory and mirrors it into the system tree-view window,
 * which may be created after the nodes or destroyed before them. Once inserted, each node holds
 * its HTREEITEM, and each item holds its node pointer as lParam, so handles map to nodes in both
 * directions without a search. Changes to nodes go to the window when it exists and are replayed
 * by HandleCreated when it is made. The parent reflects the control's notifications here as
 * kReflectBase + WM_NOTIFY; with SetOwnerDrawsRows the view paints its rows itself through
 * OnCustomDrawItem.
 */
#include "ui/tree_view.h"

#include <windowsx.h>

#include <algorithm>

#include "ui/image_list.h"
#include "ui/reflect.h"

namespace menuvo::ui {

void TreeNode::SetText(std::wstring text) {
  text_ = std::move(text);
  if (tree_) tree_->UpdateNode(*this);
}

void TreeNode::SetImageIndex(int index) {
  image_ = index;
  if (tree_) tree_->UpdateNode(*this);
}

// False whenever the node is not in a created window, since the expanded state lives only in the
// control.
bool TreeNode::Expanded() const {
  if (!tree_ || !handle_ || !tree_->HandleIfCreated()) return false;
  return (TreeView_GetItemState(tree_->HandleIfCreated(), handle_, TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
}

void TreeNode::Expand() {
  if (tree_ && handle_ && tree_->HandleIfCreated()) TreeView_Expand(tree_->HandleIfCreated(), handle_, TVE_EXPAND);
}

void TreeNode::Collapse() {
  if (tree_ && handle_ && tree_->HandleIfCreated()) TreeView_Expand(tree_->HandleIfCreated(), handle_, TVE_COLLAPSE);
}

TreeView::TreeView(Component* owner) : WindowedControl(owner) {
  SetBounds(0, 0, 121, 97);
  SetColor(kColorWindow);
  SetTabStop(true);
}

TreeView::~TreeView() {
  // The window goes first, so deletion events run while the nodes still exist.
  DestroyHandle();
  Clear();
}

// Read only when the window is made, so SetScroll, SetShowLinesAndButtons and SetRowSelect act on
// the next window.
void TreeView::FillCreateParams(CreateParams& params) {
  params.systemClass = WC_TREEVIEWW;
  DWORD style = WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | TVS_SHOWSELALWAYS | TVS_INFOTIP;
  if (linesAndButtons_) style |= TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT;
  if (rowSelect_ && !linesAndButtons_) style |= TVS_FULLROWSELECT;
  // TreeScroll::None drops both scroll bars, VerticalOnly drops only the horizontal one, and Both
  // adds no style.
  if (scroll_ == TreeScroll::None) style |= TVS_NOSCROLL;
  if (scroll_ == TreeScroll::VerticalOnly) style |= TVS_NOHSCROLL;
  params.style = style;
}

// Applies what the setters stored while there was no window, then inserts every node; AllNodes
// lists parents first, so each parent has its handle before its children go under it.
void TreeView::HandleCreated() {
  HWND h = HandleIfCreated();
  TreeView_SetBkColor(h, ToColorRef(GetColor()));
  TreeView_SetIndent(h, indent_);
  if (images_) TreeView_SetImageList(h, images_->Handle(), TVSIL_NORMAL);
  if (itemHeight_ > 0) TreeView_SetItemHeight(h, itemHeight_);
  for (TreeNode* node : AllNodes()) InsertIntoControl(*node);
}

// Does nothing without a window; the node then waits for HandleCreated. The parent must already be
// inserted, because its handle_ is the insertion parent.
void TreeView::InsertIntoControl(TreeNode& node) {
  HWND h = HandleIfCreated();
  if (!h) return;
  TVINSERTSTRUCTW insert{};
  insert.hParent = node.parent_ ? node.parent_->handle_ : TVI_ROOT;
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  insert.item.pszText = node.text_.data();
  insert.item.iImage = insert.item.iSelectedImage = node.image_;
  insert.item.lParam = reinterpret_cast<LPARAM>(&node);
  node.handle_ = reinterpret_cast<HTREEITEM>(::SendMessageW(h, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
}

void TreeView::UpdateNode(TreeNode& node) {
  HWND h = HandleIfCreated();
  if (!h || !node.handle_) return;
  TVITEMW item{};
  item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  item.hItem = node.handle_;
  item.pszText = node.text_.data();
  item.iImage = item.iSelectedImage = node.image_;
  ::SendMessageW(h, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
}

// A null parent adds a top-level node. The node is appended last, both in its parent's children_
// (or roots_) and in the control.
TreeNode* TreeView::AddChild(TreeNode* parent, std::wstring text, int imageIndex, void* data) {
  auto node = std::make_unique<TreeNode>();
  node->tree_ = this;
  node->parent_ = parent;
  node->text_ = std::move(text);
  node->image_ = imageIndex;
  node->data_ = data;
  TreeNode* raw = node.get();
  (parent ? parent->children_ : roots_).push_back(std::move(node));
  InsertIntoControl(*raw);
  return raw;
}


// Depth-first walk with an explicit stack; roots and children are pushed in reverse so the first
// one pops first. Roots A and B, with A holding A1 and A2, give A, A1, A2, B.
std::vector<TreeNode*> TreeView::AllNodes() const {
  std::vector<TreeNode*> out;
  std::vector<TreeNode*> stack;
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    TreeNode* node = stack.back();
    stack.pop_back();
    out.push_back(node);
    for (int i = node->Count() - 1; i >= 0; --i) stack.push_back(node->Item(i));
  }
  return out;
}

// Ignores null nodes, nodes of another tree and nodes already removed. The deleted node and each
// descendant get OnDeletion: from the control's TVN_DELETEITEMW when the node has an item,
// otherwise from the loop below.
void TreeView::Delete(TreeNode* node) {
  if (!node || node->tree_ != this) return;
  auto& siblings = node->parent_ ? node->parent_->children_ : roots_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [node](const auto& p) { return p.get() == node; });
  if (it == siblings.end()) return;
  if (HWND h = HandleIfCreated(); h && node->handle_) {
    TreeView_DeleteItem(h, node->handle_);  // deletion events for it and its children
  } else if (OnDeletion) {
    // A breadth-first list that grows while it is read: the index loop also visits the children
    // appended by earlier passes.
    std::vector<TreeNode*> gone{node};
    for (size_t i = 0; i < gone.size(); ++i)
      for (int c = 0; c < gone[i]->Count(); ++c) gone.push_back(gone[i]->Item(c));
    for (TreeNode* n : gone) OnDeletion(*this, *n);
  }
  // Moved out before the erase, so the node and its subtree are freed when owned leaves scope,
  // after the sibling list no longer holds them.
  std::unique_ptr<TreeNode> owned = std::move(*it);
  siblings.erase(it);
}

// Deletes the last root until none is left; the update bracket keeps the control from redrawing
// after each deletion.
void TreeView::Clear() {
  BeginUpdate();
  while (!roots_.empty()) Delete(roots_.back().get());
  EndUpdate();
}

TreeNode* TreeView::FromHandle(HTREEITEM item) const {
  HWND h = HandleIfCreated();
  if (!h || !item) return nullptr;
  TVITEMW tv{};
  tv.mask = TVIF_PARAM;
  tv.hItem = item;
  if (!::SendMessageW(h, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&tv))) return nullptr;
  return reinterpret_cast<TreeNode*>(tv.lParam);
}

TreeNode* TreeView::Selected() const {
  HWND h = HandleIfCreated();
  return h ? FromHandle(TreeView_GetSelection(h)) : nullptr;
}

void TreeView::SetSelected(TreeNode* node) {
  if (HWND h = HandleIfCreated()) TreeView_SelectItem(h, node ? node->handle_ : nullptr);
}

// Takes client coordinates. Only hits on a row's text, image, indent, button or the space to its
// right count, so a point below the last row gives null.
TreeNode* TreeView::NodeAt(int x, int y) const {
  HWND h = HandleIfCreated();
  if (!h) return nullptr;
  TVHITTESTINFO hit{};
  hit.pt = POINT{x, y};
  HTREEITEM item = TreeView_HitTest(h, &hit);
  if (!item || !(hit.flags & (TVHT_ONITEM | TVHT_ONITEMINDENT | TVHT_ONITEMRIGHT | TVHT_ONITEMBUTTON)))
    return nullptr;
  return FromHandle(item);
}

RECT TreeView::NodeRect(const TreeNode* node, bool textOnly) const {
  RECT r{0, 0, 0, 0};
  HWND h = HandleIfCreated();
  if (h && node && node->handle_) TreeView_GetItemRect(h, node->handle_, &r, textOnly);
  return r;
}

// Nests: only the outermost Begin turns redrawing off, and only the End that matches it turns
// redrawing on and repaints everything. Begin, Begin, End leaves redrawing off; the second End
// restores it.
void TreeView::BeginUpdate() {
  if (updateCount_++ == 0)
    if (HWND h = HandleIfCreated()) ::SendMessageW(h, WM_SETREDRAW, FALSE, 0);
}

void TreeView::EndUpdate() {
  if (updateCount_ == 0) return;
  if (--updateCount_ == 0)
    if (HWND h = HandleIfCreated()) {
      ::SendMessageW(h, WM_SETREDRAW, TRUE, 0);
      ::InvalidateRect(h, nullptr, TRUE);
    }
}

void TreeView::SetImages(ImageList* images) {
  images_ = images;
  if (HWND h = HandleIfCreated()) {
    TreeView_SetImageList(h, images ? images->Handle() : nullptr, TVSIL_NORMAL);
    if (itemHeight_ > 0) TreeView_SetItemHeight(h, itemHeight_);
  }
}

void TreeView::SetItemHeight(int height) {
  itemHeight_ = height;
  if (HWND h = HandleIfCreated()) TreeView_SetItemHeight(h, height);
}

void TreeView::SetIndent(int indent) {
  indent_ = indent;
  if (HWND h = HandleIfCreated()) TreeView_SetIndent(h, indent);
}

// CDRF_DODEFAULT is zero, so the PREPAINT answer asks for per-item notifications only when
// OnCustomDrawItem is set, and for the post-paint stage only when OnPainted is set.
LRESULT TreeView::CustomDraw(NMTVCUSTOMDRAW& draw) {
  switch (draw.nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
      return (OnCustomDrawItem ? CDRF_NOTIFYITEMDRAW : CDRF_DODEFAULT) |
             (OnPainted ? CDRF_NOTIFYPOSTPAINT : CDRF_DODEFAULT);
    case CDDS_POSTPAINT:
      if (OnPainted) OnPainted(*this);
      return CDRF_DODEFAULT;
    case CDDS_ITEMPREPAINT: {
      auto* node = reinterpret_cast<TreeNode*>(draw.nmcd.lItemlParam);
      if (!node || !OnCustomDrawItem) return CDRF_DODEFAULT;
      bool defaultDraw = true;
      OnCustomDrawItem(*this, *node, draw.nmcd.hdc, draw.nmcd.rc, draw.nmcd.uItemState, defaultDraw);
      // A handler that clears defaultDraw has drawn the row itself, and the control then skips its
      // own drawing of that row.
      return defaultDraw ? CDRF_DODEFAULT : CDRF_SKIPDEFAULT;
    }
  }
  return CDRF_DODEFAULT;
}

void TreeView::PaintOwnRows(HDC dc, const RECT& area) {
  HWND h = HandleIfCreated();
  // As the control does: nothing while updates are suspended (the end of the bracket
  // invalidates the whole window).
  if (!h || updateCount_ > 0) return;
  {
    // ExtTextOutW with ETO_OPAQUE and no text fills area with the background colour; the DC's
    // previous colour is put back.
    const COLORREF old = ::SetBkColor(dc, ToColorRef(GetColor()));
    ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &area, nullptr, 0, nullptr);
    ::SetBkColor(dc, old);
  }
  const HTREEITEM caret = TreeView_GetSelection(h);
  for (HTREEITEM item = TreeView_GetFirstVisible(h); item; item = TreeView_GetNextVisible(h, item)) {
    RECT row{};
    // Rows come top to bottom: the first row starting at or below the bottom of area ends the
    // walk, and rows ending above its top are skipped.
    if (!TreeView_GetItemRect(h, item, &row, FALSE) || row.top >= area.bottom) break;
    if (row.bottom <= area.top) continue;
    TVITEMW tv{};
    tv.mask = TVIF_PARAM | TVIF_STATE;
    tv.hItem = item;
    tv.stateMask = TVIS_SELECTED;
    if (!::SendMessageW(h, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&tv))) continue;
    auto* node = reinterpret_cast<TreeNode*>(tv.lParam);
    if (!node) continue;
    const UINT state = ((tv.state & TVIS_SELECTED) ? CDIS_SELECTED : 0) | (item == caret ? CDIS_FOCUS : 0);
    bool defaultDraw = true;
    OnCustomDrawItem(*this, *node, dc, row, state, defaultDraw);
  }
  if (OnPainted) OnPainted(*this);
}

LRESULT TreeView::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT:
      if (!PaintsOwnRows()) break;
      if (wParam) {
        PaintOwnRows(reinterpret_cast<HDC>(wParam), ClientRect());
      } else {
        PAINTSTRUCT ps;
        HDC dc = ::BeginPaint(HandleIfCreated(), &ps);
        PaintOwnRows(dc, ps.rcPaint);
        ::EndPaint(HandleIfCreated(), &ps);
      }
      return 0;
    case WM_PRINTCLIENT:
      if (!PaintsOwnRows()) break;
      PaintOwnRows(reinterpret_cast<HDC>(wParam), ClientRect());
      return 0;
    case WM_ERASEBKGND:
      if (PaintsOwnRows()) return 1;  // the paint fills what it paints
      break;
    // The parent reflects the control's notifications here; every code, handled or not, answers 0.
    case kReflectBase + WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      switch (header->code) {
        case NM_CUSTOMDRAW:
          return CustomDraw(*reinterpret_cast<NMTVCUSTOMDRAW*>(lParam));
        case TVN_DELETEITEMW: {
          auto* tv = reinterpret_cast<NMTREEVIEWW*>(lParam);
          auto* node = reinterpret_cast<TreeNode*>(tv->itemOld.lParam);
          if (node) {
            // Cleared first, so calls on the node during or after OnDeletion no longer use the
            // removed item.
            node->handle_ = nullptr;
            if (OnDeletion) OnDeletion(*this, *node);
          }
          return 0;
        }
        case TVN_SELCHANGEDW:
          if (OnSelectionChange) OnSelectionChange(*this, Selected());
          return 0;
        case TVN_GETINFOTIPW: {
          auto* tip = reinterpret_cast<NMTVGETINFOTIPW*>(lParam);
          TreeNode* node = reinterpret_cast<TreeNode*>(tip->lParam);
          // lstrcpynW copies at most cchTextMax characters including the terminator, so a longer
          // tip is cut short.
          if (node && OnGetInfoTip && tip->pszText && tip->cchTextMax > 0) {
            std::wstring text;
            OnGetInfoTip(*this, *node, text);
            lstrcpynW(tip->pszText, text.c_str(), tip->cchTextMax);
          }
          return 0;
        }
      }
      return 0;
    }
    case WM_MOUSEMOVE:
      if (hoverSelect_) {
        TreeNode* node = NodeAt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        if (node && node != Selected()) SetSelected(node);
      }
      break;
  }
  return WindowedControl::WndProc(msg, wParam, lParam);
}

}  // namespace menuvo::ui
