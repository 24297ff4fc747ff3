#include "controls/image_panel.h"

#include <algorithm>

#include "ui/canvas.h"

namespace menuvo::controls {

using ui::Align;

RECT ImageItemRect(const TImageItem& item, int w, int h) {
  switch (item.Align) {
    case Align::Top: return RECT{0, 0, w, item.Height};
    case Align::Bottom: return RECT{0, h - item.Height, w, h};
    case Align::Left: return RECT{0, 0, item.Width, h};
    case Align::Right: return RECT{w - item.Width, 0, w, h};
    case Align::Client: return RECT{0, 0, w, h};
    default: return ui::MakeRect(item.Left, item.Top, item.Width, item.Height);
  }
}

TRdImagePanel::TRdImagePanel(ui::Component* owner) : ui::WindowedControl(owner) {
  SetBounds(0, 0, 105, 105);
}

TImageItem& TRdImagePanel::AddItem() {
  auto item = std::make_unique<TImageItem>();
  item->Name = L"Image_" + std::to_wstring(items_.size());
  item->Width = Width();
  item->Height = Height();
  items_.push_back(std::move(item));
  Invalidate();
  return *items_.back();
}

void TRdImagePanel::DeleteItem(int index) {
  if (index < 0 || index >= ItemCount()) return;
  items_.erase(items_.begin() + index);
  Invalidate();
}

void TRdImagePanel::PaintWindow(ui::Canvas& canvas) {
  RECT client = ClientRect();
  canvas.FillRect(client, GetColor());
  for (const auto& item : items_) {
    if (!item->Visible || item->Picture.Empty()) continue;
    RECT r = ImageItemRect(*item, ui::RectWidth(client), ui::RectHeight(client));
    if (item->Stretch)
      canvas.StretchDraw(r, item->Picture);
    else
      canvas.Draw(r.left, r.top, item->Picture);
  }
}

// ---- fold panel ----

TRdFoldPanel::TRdFoldPanel(ui::Component* owner) : TRdImagePanel(owner) {
  button_ = new TRdImageButton(this);
  button_->SetName(L"Button");
  button_->SetCaption(L"ButtonCaption");
  button_->SetDisabledFontColor(ui::kColorGrayText);
  button_->SetBounds(0, 0, Width(), 25);
  button_->SetAlign(Align::Top);
  button_->SetParent(this);
  button_->OnClick = [this](ui::Control&) { HeaderClick(); };
  button_->OnMouseEnter = [this](ui::Control&) {
    if (OnButtonMouseEnter) OnButtonMouseEnter(*this);
  };
  button_->OnMouseExit = [this](ui::Control&) {
    if (OnButtonMouseLeave) OnButtonMouseLeave(*this);
  };
}

void TRdFoldPanel::SetButtonHeight(int height) {
  button_->SetHeight(height);
  minHeight_ = height;
}

void TRdFoldPanel::SetMaxHeight(int height) {
  maxHeight_ = height;
  if (Parent()) Parent()->RealignControls();
}

void TRdFoldPanel::BoundsChanged(const RECT& oldBounds) {
  if (Height() < minHeight_) {
    SetHeight(minHeight_);
    return;
  }
  TRdImagePanel::BoundsChanged(oldBounds);
  if (button_ && button_->Width() != Width()) button_->SetWidth(Width());
}

void TRdFoldPanel::HeaderClick() {
  if (canExpand_) StartFold(!isOpen_);
  if (OnTopButtonClick) OnTopButtonClick(*this);
}

void TRdFoldPanel::SetIsOpen(bool open) {
  if (open == isOpen_) return;
  StartFold(open);
}

void TRdFoldPanel::StartFold(bool open) {
  if (open) {
    isOpen_ = true;
    parentHeight_ = Parent() ? Parent()->Height() : 0;
    button_->SetExpand(true);
  } else {
    oldHeight_ = std::min(Height(), maxHeight_);
    isOpen_ = false;
    button_->SetExpand(false);
  }
  opening_ = open;
  // The change of height happens in one step at the first tick.
  timer_.Start(5, [this] { Tick(); });
}

void TRdFoldPanel::Tick() {
  timer_.Stop();
  if (opening_) {
    ResizeWithSiblings(maxHeight_);
    if (OnOpened) OnOpened(*this);
  } else {
    ResizeWithSiblings(button_->Height());
    button_->BringToFront();
    if (OnClosed) OnClosed(*this);
  }
  RealignControls();
}

void TRdFoldPanel::ResizeWithSiblings(int height) {
  int delta = std::max(height, minHeight_) - Height();
  if (delta == 0) return;
  int oldBottom = Top() + Height();
  ui::WindowedControl* parent = Parent();
  if (parent) {
    for (ui::Control* sibling : std::vector<ui::Control*>(parent->Controls())) {
      if (sibling == this || !sibling->IsWindowed() || sibling->GetAlign() != Align::None) continue;
      if (sibling->Top() >= oldBottom) sibling->SetTop(sibling->Top() + delta);
    }
  }
  SetHeight(Height() + delta);
  // A plain panel around the fold panel grows and shrinks with it; a form keeps its size.
  if (parent && parent->GetKind() == ui::Kind::Panel) parent->SetHeight(parent->Height() + delta);
}

}  // namespace menuvo::controls
