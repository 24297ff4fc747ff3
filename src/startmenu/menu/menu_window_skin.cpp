// The window's look: its colour, alpha blending and shape, the style 1 backdrop and border,
// the pictures of each style, fonts, text colours and icon sizes. The colour rules, the
// shape, the blur and the pictures themselves live in skin/.
#include <dwmapi.h>

#include "common/ini/settings.h"
#include "common/win/trace.h"
#include "startmenu/menu/menu_layout.h"
#include "startmenu/menu/menu_window.h"
#include "startmenu/menu/search_box_logic.h"
#include "startmenu/menu/skin/backdrop.h"
#include "startmenu/menu/skin/dwm_colors.h"
#include "startmenu/menu/skin/menu_pictures.h"
#include "startmenu/menu/skin/skin_colors.h"
#include "startmenu/menu/skin/window_shape.h"
#include "ui/canvas.h"

namespace menuvo::menu {

namespace {

constexpr BYTE kAlphaBlendValue = 230;
constexpr int kRoundedRadius = 11;

const ui::Picture& PictureOf(controls::TImageNote& store, int index) {
  static const ui::Picture none;
  return index >= 0 && index < store.Items().Count() ? store.Items()[index].Picture : none;
}

void SetHoverPictures(controls::TRdImageButton& button, const ui::Picture& picture) {
  button.SetImage(controls::TButtonPicture::Over, picture);
  button.SetImage(controls::TButtonPicture::Selected, picture);
}

void SetFontColor(ui::Control& control, COLORREF color) {
  ui::Font font = control.GetFont();
  font.SetColor(color);
  control.SetFont(font);
}

void SetFontHeight(ui::Control& control, int height) {
  ui::Font font = control.GetFont();
  font.SetHeight(height);
  control.SetFont(font);
}

void SetFontName(ui::Control& control, const std::wstring& name) {
  ui::Font font = control.GetFont();
  font.SetName(name);
  control.SetFont(font);
}

std::wstring SystemMenuFontName() {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return L"Tahoma";
  return metrics.lfMenuFont.lfFaceName;
}

}  // namespace

void MenuWindow::ApplyBackgroundColor() {
  form_->SetColor(skin::CurrentMenuBackgroundColor(ini::GetBackgroundFollowsSystem()));
}

void MenuWindow::OnColorizationChanged(WPARAM wp) {
  form_->SetColor(
      skin::ColorFromColorizationMessage(ini::GetBackgroundFollowsSystem(), uint32_t(wp)));
}

void MenuWindow::ApplyAlphaBlending() {
  if (disableTransparency_) {
    form_->SetAlphaBlend(false, kAlphaBlendValue);
  } else if (win8Style_ == 0) {
    form_->SetAlphaBlend(true, kAlphaBlendValue);
  }  // style 1 with transparency allowed keeps what it has
}

void MenuWindow::ApplyWindowShape() {
  win8Style_ = ini::GetWin8Style();
  HWND window = Handle();
  const RECT client = form_->ClientRect();
  const int w = client.right - client.left, h = client.bottom - client.top;
  // A region equal to the window's current one is not handed over again (each hand-over
  // reshapes the window on the display server).
  if (win8Style_ == 0) {
    if (!regionCache_.Matches(0, w, h)) skin::SetRectangularRegion(window, w, h);
    regionCache_.Remember(0, w, h);
    backdrop_ = ui::Bitmap32();
    backdropToTake_.reset();
    backdropCapture_.Release();
    lastBackdropPlace_.reset();
  } else if (win8Style_ == 1) {
    if (!regionCache_.Matches(1, w, h)) skin::SetRoundedRegion(window, kRoundedRadius, h + 1, w + 1);
    regionCache_.Remember(1, w, h);
    app_.showTimeline.Mark(L"region");
    // The screen must be copied before the window appears; the blur and the tint of the
    // copy go on beside Wine's work of showing the window and are taken at the first paint.
    backdropCapture_.WaitForCopy();
    app_.showTimeline.Mark(L"capture wait");
    // The tint read when this show was asked for, when the capture started then.
    const COLORREF tint = backdropCapture_.Started()
                              ? backdropCapture_.StartedTint()
                              : skin::CurrentBackdropTint(ini::GetBackgroundFollowsSystem());
    app_.showTimeline.Mark(L"tint");
    const skin::BackdropPlace place{menuPos_.x, menuPos_.y, w, h};
    if (backdropCapture_.Holds(place, tint)) {
      backdropToTake_ = BackdropRequest{place, tint};
    } else {
      backdropToTake_.reset();
      backdrop_ = backdropCapture_.Take(place, tint, std::move(backdrop_));
    }
    app_.showTimeline.Mark(L"backdrop");
    lastBackdropPlace_ = place;
  }
}

void MenuWindow::StartBackdropCapture() {
  // The window is hidden now and most shows land where the last one did: the screen there
  // is copied while the show does its other work. Take() checks the place. The style is
  // the snapshot (the show reads the setting again before it shapes the window), and the
  // tint is read on the worker: neither costs the show's own thread a file or registry read.
  backdropToTake_.reset();
  if (!lastBackdropPlace_ || win8Style_ != 1) return;
  backdropCapture_.Start(*lastBackdropPlace_,
                         [] { return skin::CurrentBackdropTint(ini::GetBackgroundFollowsSystem()); });
}

void MenuWindow::PaintBackdrop(ui::Canvas& canvas) {
  if (win8Style_ != 1) return;
  try {
    if (backdropToTake_) {
      backdrop_ = backdropCapture_.Take(backdropToTake_->place, backdropToTake_->tint, std::move(backdrop_));
      backdropToTake_.reset();
    }
    if (!backdrop_.Empty())
      BitBlt(canvas.Dc(), 0, 0, backdrop_.Width(), backdrop_.Height(), backdrop_.Dc(), 0, 0, SRCCOPY);
    RECT area = form_->ClientRect();
    InflateRect(&area, -1, -1);
    DrawBorder(canvas.Dc(), area);
  } catch (...) {
    Trace(L"DrawBorder failed");
  }
}

void MenuWindow::DrawBorder(HDC dc, const RECT& area) {
  const int r = area.right, b = area.bottom;
  const std::pair<ui::Image*, RECT> pieces[] = {
      {c_.imgTop, {5, 0, r - 5, 2}},          {c_.imgBottom, {1, b - 1, r - 1, b + 1}},
      {c_.imgLeft, {0, 5, 2, b}},             {c_.imgRight, {r - 1, 5, r + 1, b}},
      {c_.imgTopLeft, {0, 1, 5, 5}},          {c_.imgTopRight, {r - 5, 1, r, 5}}};
  for (const auto& [image, dest] : pieces) ui::DrawPicture(dc, dest, image->GetPicture());
}

void MenuWindow::ApplyStyleImages(int style) {
  if (style != 0 && style != 1) return;
  const bool rounded = style == 1;
  c_.bgBottomLeft->SetStretch(!rounded);
  const std::pair<ui::Image*, int> pieces[] = {
      {c_.bgTopLeft, 2},    {c_.bgTopCenter, 3},    {c_.bgTopRight, 4},
      {c_.bgCenterRight, 5}, {c_.bgBottomRight, 6}, {c_.bgBottomCenter, 7},
      {c_.bgBottomLeft, 8}, {c_.bgCenterLeft, 9}};
  for (const auto& [image, index] : pieces)
    image->SetPicture(PictureOf(*c_.rounded, rounded ? index : 10));
  const ui::Picture& rowHighlight = PictureOf(*c_.treeviewSelect, rounded ? 3 : 2);
  SetHoverPictures(*c_.programsRow, rowHighlight);
  SetHoverPictures(*c_.moreResultsRow, rowHighlight);
  ApplyPowerButtonImages(rounded ? 2 : 0);
  const ui::Picture& rightHighlight = PictureOf(*c_.rounded, rounded ? 1 : 0);
  for (auto* button : c_.rowButtons) SetHoverPictures(*button, rightHighlight);
}

void MenuWindow::ApplyPowerButtonImages(int set) {
  const int first = skin::PowerSetIndex(set);
  auto apply = [&](controls::TRdImageButton& button, controls::TImageNote& store) {
    button.SetImage(controls::TButtonPicture::Normal, PictureOf(store, first));
    SetHoverPictures(button, PictureOf(store, first + 1));
    button.SetImage(controls::TButtonPicture::Down, PictureOf(store, first + 2));
    const ui::Picture& normal = PictureOf(store, first);
    if (!normal.Empty()) button.SetBounds(button.Left(), button.Top(), normal.Width(), normal.Height());
  };
  apply(*c_.powerButton, *c_.shutdownLeft);
  apply(*c_.powerArrow, *c_.shutdownDown);
  // The button keeps the width its caption asks for (the pictures stretch).
  if (powerButtonWidth_ > 0) c_.powerButton->SetWidth(powerButtonWidth_);
  const PowerRow row = LayoutPowerRow(c_.powerButton->Top(), c_.powerButton->Width(), largeText_);
  c_.powerArrow->SetLeft(row.arrow.x);
  // The caption stays on its button (style 1's is narrow): a long name ends in an ellipsis.
  c_.powerCaption->SetWidth(c_.powerButton->Width() - 6);
}

void MenuWindow::ApplyMenuFont() {
  const std::wstring name = SystemMenuFontName();
  std::vector<ui::Control*> texts = {c_.pinnedTree, c_.frequentTree, c_.programTree,
                                     c_.searchList, c_.searchEdit, c_.programCaption,
                                     c_.moreResultsCaption, c_.powerCaption, c_.searchTitle,
                                     c_.searchBusy};
  texts.insert(texts.end(), c_.rowLabels.begin(), c_.rowLabels.end());
  for (ui::Control* control : texts) SetFontName(*control, name);
  for (ui::Control* list : {static_cast<ui::Control*>(c_.pinnedTree),
                            static_cast<ui::Control*>(c_.frequentTree),
                            static_cast<ui::Control*>(c_.programTree),
                            static_cast<ui::Control*>(c_.searchList)})
    SetFontColor(*list, RGB(0, 0, 0));
}

void MenuWindow::ApplyTextSizes(bool large) {
  std::vector<ui::Control*> texts = {c_.powerCaption, c_.programCaption, c_.moreResultsCaption,
                                     c_.pinnedTree, c_.frequentTree, c_.programTree,
                                     c_.searchEdit};
  texts.insert(texts.end(), c_.rowLabels.begin(), c_.rowLabels.end());
  for (ui::Control* control : texts) SetFontHeight(*control, large ? 15 : 12);
  for (ui::Control* label : {c_.searchBusy, c_.searchTitle}) SetFontHeight(*label, large ? 14 : 11);
  c_.searchEdit->SetHeight(large ? 24 : 21);
  if (OnTextSizeApplied) OnTextSizeApplied(large);
}

void MenuWindow::LoadFontColors() {
  leftFontColor_ = ini::GetFontColorLeft();
  rightFontColor_ = ini::GetFontColorRight();
  ApplyLeftFontColor(leftFontColor_);
  ApplyRightFontColor(rightFontColor_);
}

void MenuWindow::ApplyLeftFontColor(COLORREF color) {
  for (ui::Control* control : {static_cast<ui::Control*>(c_.programCaption),
                               static_cast<ui::Control*>(c_.pinnedTree),
                               static_cast<ui::Control*>(c_.frequentTree),
                               static_cast<ui::Control*>(c_.programTree),
                               static_cast<ui::Control*>(c_.searchList)})
    SetFontColor(*control, color);
}

void MenuWindow::ApplyRightFontColor(COLORREF color) {
  for (ui::Label* label : c_.rowLabels) SetFontColor(*label, color);
  powerCaptionColor_ = color;
  SetFontColor(*c_.powerCaption, PowerCaptionColor(searchShown_, color));
}

void MenuWindow::SetupImageLists() {
  c_.allProgramsIcons->AssignSystem(ui::SystemImageSize::Small);
  c_.icons->AssignSystem(ui::SystemImageSize::Small);
  c_.programTree->SetItemHeight(20);
  c_.programTree->SetImages(c_.allProgramsIcons);
  c_.treeIcons->AssignSystem(iconSize_ == 1 ? ui::SystemImageSize::Large : ui::SystemImageSize::Small);
  const int rowHeight = ini::ItemHeightFor(iconSize_);
  for (ui::TreeView* tree : {c_.pinnedTree, c_.frequentTree}) {
    tree->SetImages(c_.treeIcons);
    tree->SetItemHeight(rowHeight);
  }
}

}  // namespace menuvo::menu
