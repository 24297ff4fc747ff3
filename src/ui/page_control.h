#pragma once
// The page control (the system tab control) and its tab sheets: each sheet is a panel whose
// caption is its tab's text. Choosing a tab shows its sheet and hides the others.
#include <functional>
#include <string>
#include <vector>

#include "ui/captioned.h"
#include "ui/panel.h"

namespace menuvo::ui {

class PageControl;

class TabSheet : public Panel, public Captioned {
 public:
  explicit TabSheet(Component* owner);
  ~TabSheet() override;

  Kind GetKind() const override { return Kind::TabSheet; }
  bool IsKindOf(Kind kind) const override { return kind == Kind::TabSheet || Panel::IsKindOf(kind); }

  const std::wstring& Caption() const override { return caption_; }
  void SetCaption(std::wstring caption) override;
  PageControl* GetPageControl() const { return pageControl_; }
  // Adds the sheet as the last tab of pageControl (null takes it out).
  void SetPageControl(PageControl* pageControl);

 private:
  friend class PageControl;
  std::wstring caption_;
  PageControl* pageControl_ = nullptr;
};

class PageControl : public WindowedControl {
 public:
  explicit PageControl(Component* owner);
  ~PageControl() override;

  Kind GetKind() const override { return Kind::PageControl; }
  bool IsKindOf(Kind kind) const override { return kind == Kind::PageControl || WindowedControl::IsKindOf(kind); }

  int PageCount() const { return int(sheets_.size()); }
  TabSheet* Page(int index) const { return sheets_[size_t(index)]; }
  TabSheet* ActivePage() const { return active_; }
  void SetActivePage(TabSheet* sheet);
  int ActivePageIndex() const;
  // A tab's rectangle in client coordinates (empty without a window).
  RECT TabRect(int index) const;

  // After the user chose another tab.
  std::function<void(PageControl&)> OnChange;

 protected:
  void FillCreateParams(CreateParams& params) override;
  void HandleCreated() override;
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void BoundsChanged(const RECT& oldBounds) override;

 private:
  friend class TabSheet;
  void AddSheet(TabSheet* sheet);
  void RemoveSheet(TabSheet* sheet);
  void UpdateTab(TabSheet* sheet);
  int IndexOf(const TabSheet* sheet) const;
  // Shows the active sheet in the display area and hides the others.
  void PlaceSheets();

  std::vector<TabSheet*> sheets_;
  TabSheet* active_ = nullptr;
};

}  // namespace menuvo::ui
