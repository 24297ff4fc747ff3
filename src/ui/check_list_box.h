#pragma once
// The tick-list box: the system LISTBOX, owner-drawn, each item a caption with a tick box in
// front. A click on the tick box or Space on the selected item toggles its tick and fires
// OnClickCheck. Items live in the object too, so they survive the window being made later.
#include <functional>
#include <string>
#include <vector>

#include "ui/windowed_control.h"

namespace menuvo::ui {

struct CheckListItem {
  std::wstring caption;
  bool checked = false;
};

// The tick box of an item drawn in itemRect, and whether a point of the item hits it.
RECT CheckMarkRect(const RECT& itemRect);
bool HitsCheckMark(const RECT& itemRect, POINT p);
// A path as it fits into width pixels in the font selected into dc: whole when it fits,
// otherwise with its middle given up for an ellipsis, so the drive and the last name stay
// readable (as Explorer shows long paths).
std::wstring FitPath(HDC dc, const std::wstring& path, int width);

class CheckListBox : public WindowedControl {
 public:
  explicit CheckListBox(Component* owner);

  Kind GetKind() const override { return Kind::CheckListBox; }
  bool IsKindOf(Kind kind) const override { return kind == Kind::CheckListBox || WindowedControl::IsKindOf(kind); }

  int Count() const { return int(items_.size()); }
  const CheckListItem& Item(int index) const { return items_[size_t(index)]; }
  void Add(std::wstring caption, bool checked = false);
  void Clear();
  // Replaces an item's caption; its tick and the selection stay.
  void SetItemCaption(int index, std::wstring caption);
  void SetChecked(int index, bool checked);
  int ItemIndex() const;
  void SetItemIndex(int index);
  // Row rectangle of an item in client coordinates (empty without a window).
  RECT ItemRect(int index) const;
  // The captions are paths: one too long for its row is shown with FitPath.
  void SetPathCaptions(bool paths);

  std::function<void(CheckListBox&, int index)> OnClickCheck;

 protected:
  void FillCreateParams(CreateParams& params) override;
  void HandleCreated() override;
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void FontChanged() override;

 private:
  void Toggle(int index);
  void DrawItem(const DRAWITEMSTRUCT& draw);
  void RepaintItem(int index);
  int RowHeight() const;

  std::vector<CheckListItem> items_;
  int itemIndex_ = -1;
  bool pathCaptions_ = false;
};

}  // namespace menuvo::ui
