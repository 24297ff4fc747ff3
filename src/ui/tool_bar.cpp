/*
 * Lays out ToolButtons left to right in a bar aligned to the top of its parent, each as wide as
 * its caption plus padding. A button asks its bar to rearrange when its caption, font, visibility
 * or parent changes. The bar rearranges when its font or height changes, and draws a sunken line
 * along its bottom.
 */
#include "ui/tool_bar.h"

#include <algorithm>

#include "common/win/handles.h"
#include "ui/canvas.h"

namespace menuvo::ui {

namespace {
constexpr int kPadding = 8;    // each side of a caption
constexpr int kMinWidth = 23;  // an empty button stays clickable
constexpr int kMargin = 2;     // around the row of buttons
}  // namespace

ToolBar::ToolBar(Component* owner) : WindowedControl(owner) {
  SetBounds(0, 0, 150, 29);
  SetAlign(Align::Top);
}

void ToolBar::FillCreateParams(CreateParams& params) {
  WindowedControl::FillCreateParams(params);
  params.className = L"MenuvoToolBar";
}

void ToolBar::PaintWindow(Canvas& canvas) {
  WindowedControl::PaintWindow(canvas);
  RECT r = ClientRect();
  ::DrawEdge(canvas.Dc(), &r, BDR_SUNKENOUTER, BF_BOTTOM);
}

void ToolBar::ArrangeButtons() {
  int x = kMargin;
  // One pixel is left for the bottom edge drawn in PaintWindow. With the default height of 29,
  // buttons are 29 - 4 - 1 = 24 high.
  int height = Height() - 2 * kMargin - 1;
  for (Control* child : Controls()) {
    auto* button = dynamic_cast<ToolButton*>(child);
    // Hidden buttons and other controls take no space.
    if (!button || !button->Visible()) continue;
    int width = button->PreferredWidth();
    button->SetBounds(x, kMargin, width, height);
    x += width;
  }
}

void ToolBar::FontChanged() {
  WindowedControl::FontChanged();
  ArrangeButtons();
}

void ToolBar::BoundsChanged(const RECT& oldBounds) {
  WindowedControl::BoundsChanged(oldBounds);
  // Width changes alone need no layout, because button positions depend only on the buttons'
  // widths.
  if (RectHeight(oldBounds) != Height()) ArrangeButtons();
}

ToolButton::ToolButton(Component* owner) : FlatButton(owner) {}

int ToolButton::PreferredWidth() const {
  if (Caption().empty()) return kMinWidth;
  // A memory DC with the button's font selected measures the caption. A 40-pixel-wide caption
  // gives 40 + 16 = 56; narrower results are raised to kMinWidth.
  win::UniqueMemoryDc dc(::CreateCompatibleDC(nullptr));
  if (!dc) return kMinWidth;
  ::SelectObject(dc.Get(), GetFont().Handle());
  SIZE size{};
  ::GetTextExtentPoint32W(dc.Get(), Caption().c_str(), int(Caption().size()), &size);
  return std::max(kMinWidth, int(size.cx) + 2 * kPadding);
}

void ToolButton::Rearrange() {
  if (auto* bar = dynamic_cast<ToolBar*>(Parent())) bar->ArrangeButtons();
}

void ToolButton::CaptionChanged() {
  Rearrange();
  Invalidate();
}

void ToolButton::ParentChanged() {
  FlatButton::ParentChanged();
  Rearrange();
}

void ToolButton::FontChanged() {
  FlatButton::FontChanged();
  Rearrange();
}

void ToolButton::VisibleChanged() {
  FlatButton::VisibleChanged();
  Rearrange();
}

}  // namespace menuvo::ui
