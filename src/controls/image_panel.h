#pragma once
// TRdImagePanel paints a collection of positioned pictures as its background; TRdFoldPanel
// adds a header image button that folds the panel down to the header and opens it again,
// growing or shrinking a plain parent panel and moving the sibling controls below it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/image_button.h"
#include "ui/panel.h"
#include "ui/picture.h"
#include "ui/timer.h"

namespace menuvo::controls {

struct TImageItem {
  std::wstring Name;
  ui::Picture Picture;
  int Left = 0, Top = 0, Width = 0, Height = 0;
  bool Stretch = false;
  ui::Align Align = ui::Align::None;
  bool Visible = true;
  void Assign(const TImageItem& other) { Picture = other.Picture; }
};

// Where an item goes in a panel of the given size.
RECT ImageItemRect(const TImageItem& item, int panelWidth, int panelHeight);

class TRdImagePanel : public ui::WindowedControl {
 public:
  explicit TRdImagePanel(ui::Component* owner);
  ui::Kind GetKind() const override { return ui::Kind::ImagePanel; }
  bool IsKindOf(ui::Kind kind) const override {
    return kind == ui::Kind::ImagePanel || WindowedControl::IsKindOf(kind);
  }

  // A new item named "Image_<index>", as large as the panel is now.
  TImageItem& AddItem();
  void DeleteItem(int index);
  int ItemCount() const { return int(items_.size()); }
  TImageItem& Item(int index) { return *items_[size_t(index)]; }

 protected:
  void PaintWindow(ui::Canvas& canvas) override;

 private:
  std::vector<std::unique_ptr<TImageItem>> items_;
};

class TRdFoldPanel : public TRdImagePanel {
 public:
  explicit TRdFoldPanel(ui::Component* owner);
  ui::Kind GetKind() const override { return ui::Kind::FoldPanel; }
  bool IsKindOf(ui::Kind kind) const override { return kind == ui::Kind::FoldPanel || TRdImagePanel::IsKindOf(kind); }

  // The header; its properties are the panel's Button* properties.
  TRdImageButton& Button() { return *button_; }
  const std::wstring& ButtonCaption() const { return button_->Caption(); }
  void SetButtonCaption(std::wstring caption) { button_->SetCaption(std::move(caption)); }
  int ButtonHeight() const { return button_->Height(); }
  void SetButtonHeight(int height);

  bool IsOpen() const { return isOpen_; }
  // Opens or folds through the timer, without the click event.
  void SetIsOpen(bool open);
  bool CanExpand() const { return canExpand_; }
  void SetCanExpand(bool value) { canExpand_ = value; }
  int MaxHeight() const { return maxHeight_; }
  void SetMaxHeight(int height);
  int MinHeight() const { return minHeight_; }
  void SetMinHeight(int height) { minHeight_ = height; }
  int OldHeight() const { return oldHeight_; }
  int ParentHeight() const { return parentHeight_; }
  unsigned ExpandTime() const { return expandTime_; }
  void SetExpandTime(unsigned ms) { expandTime_ = ms; }
  // True while a fold or unfold waits for its timer tick.
  bool Folding() const { return timer_.Running(); }

  std::function<void(TRdFoldPanel&)> OnOpened, OnClosed, OnTopButtonClick;
  std::function<void(TRdFoldPanel&)> OnButtonMouseEnter, OnButtonMouseLeave;

 protected:
  void BoundsChanged(const RECT& oldBounds) override;

 private:
  void HeaderClick();
  void StartFold(bool open);
  void Tick();
  // Resizes to height, growing or shrinking a plain parent panel and moving the siblings
  // that lie below this panel by the same amount.
  void ResizeWithSiblings(int height);

  TRdImageButton* button_ = nullptr;
  ui::ThreadTimer timer_;
  bool isOpen_ = false;
  bool opening_ = false;
  bool canExpand_ = true;
  int maxHeight_ = 105;
  int minHeight_ = 25;
  int oldHeight_ = 0;
  int parentHeight_ = 0;
  unsigned expandTime_ = 200;
};

}  // namespace menuvo::controls
