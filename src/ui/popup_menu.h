#pragma once
// Popup menus built from menu item components. Items show images from the menu's image list;
// a submenu is filled by its item's OnBeforeOpen just before it opens; captions keep their
// own '&' accelerators. Beyond a plain popup menu: item double-click, item right-click (the
// item's own action does not run), a close event after the modal loop, a before-position
// event with the anchor height rule, nested submenus that open left or right and change
// sides when there is no room, closing from code, and at most one popup open at a time (a
// popup asked for while another is open closes that one and opens when its loop has ended).
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/component.h"

namespace menuvo::ui {

class ImageList;
class PopupMenu;

class MenuItem : public Component {
 public:
  explicit MenuItem(Component* owner);
  ~MenuItem() override;

  Kind GetKind() const override { return Kind::MenuItem; }
  bool IsKindOf(Kind kind) const override { return kind == Kind::MenuItem || Component::IsKindOf(kind); }

  const std::wstring& Caption() const { return caption_; }
  void SetCaption(std::wstring caption) { caption_ = std::move(caption); }
  bool IsSeparator() const { return caption_ == L"-"; }
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int index) { imageIndex_ = index; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value) { enabled_ = value; }
  bool Visible() const { return visible_; }
  void SetVisible(bool value) { visible_ = value; }
  bool Checked() const { return checked_; }
  void SetChecked(bool value) { checked_ = value; }
  const std::wstring& Hint() const { return hint_; }
  void SetHint(std::wstring hint) { hint_ = std::move(hint); }
  void* Data() const { return data_; }
  void SetData(void* data) { data_ = data; }

  MenuItem* ParentItem() const { return parentItem_; }
  const std::vector<MenuItem*>& Items() const { return items_; }
  int Count() const { return int(items_.size()); }
  // A new item owned by this one, appended.
  MenuItem* Add(std::wstring caption);
  // Appends an item owned elsewhere (a form's designed item).
  void Append(MenuItem* item);
  void Remove(MenuItem* item);
  // Deletes the items this one owns and lets go of the others.
  void Clear();

  std::function<void(MenuItem&)> OnClick;
  // The submenu is about to open: fill it now.
  std::function<void(MenuItem&)> OnBeforeOpen;

  // Is this item (still) alive? Menus use it for items deleted while a menu was open.
  static bool Alive(const MenuItem* item);

 private:
  std::wstring caption_;
  int imageIndex_ = -1;
  bool enabled_ = true;
  bool visible_ = true;
  bool checked_ = false;
  std::wstring hint_;
  void* data_ = nullptr;
  MenuItem* parentItem_ = nullptr;
  std::vector<MenuItem*> items_;
};

class PopupMenu : public Component {
 public:
  explicit PopupMenu(Component* owner);
  ~PopupMenu() override;

  Kind GetKind() const override { return Kind::PopupMenu; }
  bool IsKindOf(Kind kind) const override { return kind == Kind::PopupMenu || Component::IsKindOf(kind); }

  MenuItem& Items() { return *root_; }
  ImageList* Images() const { return images_; }
  void SetImages(ImageList* images) { images_ = images; }
  Component* PopupComponent() const { return popupComponent_; }
  void SetPopupComponent(Component* component) { popupComponent_ = component; }
  int AnchorHeight() const { return anchorHeight_; }
  void SetAnchorHeight(int height) { anchorHeight_ = height; }
  // The first level's submenus open to the left (for a right-to-left taskbar).
  // (A before-position handler that moved the popup to the left may set it too.)
  void SetFirstLevelOpensLeft(bool value) { firstLevelLeft_ = value; }
  bool FirstLevelOpensLeft() const { return firstLevelLeft_; }

  // Shows the menu at the screen point and runs its modal loop (or, while another popup is
  // open, closes that one and shows this one once its loop has ended).
  void Popup(int x, int y);
  // Ends this menu's loop when it is open.
  void CloseMenu();
  bool IsOpen() const;
  // The popup open on this thread, if any.
  static PopupMenu* OpenMenu();

  std::function<void(PopupMenu&)> OnPopup;
  std::function<void(PopupMenu&)> OnClose;
  std::function<void(PopupMenu&, MenuItem&)> OnItemDblClick, OnItemRightClick;
  // While the first-level popup window computes its place: the handler may change the
  // proposed rectangle and set AnchorHeight.
  std::function<void(PopupMenu&, HWND popupWindow, RECT& proposed)> OnBeforePosition;

  struct Tracking;

 private:
  void Track(int x, int y);

  MenuItem* root_;
  ImageList* images_ = nullptr;
  Component* popupComponent_ = nullptr;
  int anchorHeight_ = 0;
  bool firstLevelLeft_ = false;
};

}  // namespace menuvo::ui
