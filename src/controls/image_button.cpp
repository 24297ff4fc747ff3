/*
 * Implements the skinned button. Setters store a picture or a setting, then re-measure the size
 * and repaint. The mouse handlers move state_, hot_, iconState_ and the check state. Paint draws
 * background, caption, icon and check box in that order, using the layout helpers. Paint also
 * stores the caption rectangle in lastCaption_, and the check box hit test reads it, so check box
 * clicks follow the layout of the last paint.
 */
#include "controls/image_button.h"

#include "common/win/handles.h"
#include "ui/canvas.h"
#include "ui/windowed_control.h"

namespace menuvo::controls {

using ui::Alignment;

TRdImageButton::TRdImageButton(ui::Component* owner) : ui::Control(owner) {
  // Default size is 23 x 23. Every margin change, including a request for owner-chosen margins,
  // reaches BackgroundChanged as a change of the Normal picture.
  SetBounds(0, 0, 23, 23);
  imageOption_.OnChange = [this](TDesignRect& rect) {
    BackgroundChanged(TButtonPicture::Normal, rect.Requested());
  };
}

// ---- backgrounds ----

void TRdImageButton::SetImage(TButtonPicture which, const ui::Picture& picture) {
  backgrounds_[int(which)] = picture;
  BackgroundChanged(which, false);
}

void TRdImageButton::BackgroundChanged(TButtonPicture which, bool marginRequest) {
  const ui::Picture& normal = backgrounds_[int(TButtonPicture::Normal)];
  if (marginRequest) {
    // Requested margins are a third of the Normal picture's size. SetMargins does not raise
    // OnChange, so this does not call back into itself.
    imageOption_.SetMargins(normal.Width() / 3, normal.Height() / 3);
    return;
  }
  // Margins are set automatically only when none are set, for a new Normal picture, and not while
  // loading; a 30 x 30 picture gets 10 on every side.
  if (imageOption_.Empty() && which == TButtonPicture::Normal && !Loading()) {
    if (int margin = AutoMarginFor(normal.Width(), normal.Height())) imageOption_.SetMargins(margin, margin);
  }
  if (autoSize_ && !normal.Empty()) {
    ui::Align a = GetAlign();
    // Only the dimensions the Align setting leaves free follow the picture: Left or Right
    // alignment keeps the height, Top or Bottom keeps the width, and None takes both.
    int w = (a == ui::Align::None || a == ui::Align::Left || a == ui::Align::Right) ? normal.Width() : Width();
    int h = (a == ui::Align::None || a == ui::Align::Top || a == ui::Align::Bottom) ? normal.Height() : Height();
    SetBounds(Left(), Top(), w, h);
  }
  // A Disabled picture only shows while disabled, so it repaints only then, even during loading;
  // other pictures repaint only when not loading.
  if (!Loading() && which != TButtonPicture::Disabled) Invalidate();
  else if (which == TButtonPicture::Disabled && state_ == rbsDisabled) Invalidate();
}

void TRdImageButton::SetImageRange(const ui::Picture& mask) { imageRange_ = mask; }

void TRdImageButton::SetAutoSize(bool value) {
  if (value == autoSize_) return;
  autoSize_ = value;
  // Passing Over runs only the resize and repaint and leaves the margins alone.
  if (value) BackgroundChanged(TButtonPicture::Over, false);
}

void TRdImageButton::SetAutoSizeByText(bool value) {
  if (value == autoSizeByText_) return;
  autoSizeByText_ = value;
  Measure();
}

// ---- caption ----

void TRdImageButton::SetCaption(std::wstring caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  // The callback fires before the new size is measured.
  if (OnCaptionChanged) OnCaptionChanged(*this);
  Measure();
  Invalidate();
}

void TRdImageButton::SetFontHoverColor(ui::Color color) {
  if (color == fontHoverColor_) return;
  fontHoverColor_ = color;
  // The hover colour only shows while hot.
  if (hot_) Invalidate();
}

void TRdImageButton::SetDisabledFontColor(ui::Color color) {
  if (color == disabledFontColor_) return;
  disabledFontColor_ = color;
  Invalidate();
}

// ---- icons ----

void TRdImageButton::SetIconVisible(bool value) {
  if (value == iconVisible_) return;
  iconVisible_ = value;
  Measure();
  Invalidate();
}

void TRdImageButton::SetIconAlign(Alignment value) {
  if (value == iconAlign_) return;
  iconAlign_ = value;
  // A hidden icon takes no part in layout, so there is nothing to measure.
  if (!iconVisible_) return;
  Measure();
  Invalidate();
}

void TRdImageButton::SetIconOffset(int value) {
  if (value == iconOffset_) return;
  iconOffset_ = value;
  if (!iconVisible_) return;
  Measure();
  Invalidate();
}

void TRdImageButton::SetIcon(TIconSet set, TIconState state, const ui::Picture& picture) {
  icons_[int(set)][int(state)] = picture;
  // Dropping the cached grey copy makes GreyIcon rebuild it from the new Normal icon.
  if (state == TIconState::Normal) greyIcons_[int(set)].Clear();
  if (!iconVisible_) return;
  Measure();
  Invalidate();
}

void TRdImageButton::SetExpand(bool value) {
  if (value == expand_) return;
  expand_ = value;
  Measure();
  Invalidate();
}

bool TRdImageButton::IconInUse() const {
  // The current set follows expand_, and a set without a Normal icon counts as no icon.
  return iconVisible_ && !icons_[int(CurrentSet())][int(TIconState::Normal)].Empty();
}

RECT TRdImageButton::IconRectNow() const {
  const ui::Picture& normal = icons_[int(CurrentSet())][int(TIconState::Normal)];
  return IconRect(Width(), Height(), SIZE{normal.Width(), normal.Height()}, iconAlign_, iconOffset_,
                  iconVisible_);
}

bool TRdImageButton::OnIcon(int x, int y) const {
  if (!IconInUse()) return false;
  RECT icon = IconRectNow();
  return ::PtInRect(&icon, POINT{x, y}) != FALSE;
}

void TRdImageButton::SetIconState(TIconState state) {
  if (state == iconState_) return;
  const auto& set = icons_[int(CurrentSet())];
  // Repaints only when the old, the new and the Normal pictures all exist.
  bool repaint = !set[int(iconState_)].Empty() && !set[int(state)].Empty() &&
                 !set[int(TIconState::Normal)].Empty();
  iconState_ = state;
  if (repaint) Invalidate();
}

const ui::Picture& TRdImageButton::IconToDraw() const {
  const auto& set = icons_[int(CurrentSet())];
  const ui::Picture& wanted = set[int(Enabled() ? iconState_ : TIconState::Disabled)];
  // A disabled control asks for the Disabled state; when the wanted state has no picture, the
  // Normal icon is used.
  return wanted.Empty() ? set[int(TIconState::Normal)] : wanted;
}

// ---- check box ----

void TRdImageButton::SetShowCheckBox(bool value) {
  if (value == showCheckBox_) return;
  showCheckBox_ = value;
  Measure();
  Invalidate();
}

void TRdImageButton::SetCheckState(TCheckState state) { CheckBoxSetting(checkState_, state); }

void TRdImageButton::SetCheckBoxImage(TCheckBoxLook look, const ui::Picture& picture) {
  checkImages_[int(look)] = picture;
  if (!showCheckBox_ || !iconVisible_) return;
  Measure();
  Invalidate();
}

const ui::Picture& TRdImageButton::CheckBoxPicture() const {
  bool checked = checkState_ == TCheckState::Checked;
  const ui::Picture& look = checkImages_[int(checked ? TCheckBoxLook::Checked : TCheckBoxLook::Normal)];
  if (!Enabled()) {
    // A disabled control uses the grayed look when there is one. The Grayed check state is not
    // Checked, so it draws with the unchecked looks.
    const ui::Picture& grey = checkImages_[int(checked ? TCheckBoxLook::CheckedGrayed : TCheckBoxLook::Grayed)];
    if (!grey.Empty()) return grey;
  }
  return look;
}

RECT TRdImageButton::CheckBoxRectNow() const {
  const ui::Picture& box = checkImages_[int(TCheckBoxLook::Normal)];
  // Sized by the Normal look and placed against lastCaption_, the caption from the last paint.
  return CheckBoxRect(ClientRect(), SIZE{box.Width(), box.Height()}, lastCaption_, checkAlignX_,
                      checkAlignY_, checkOffset_, checkOffsetY_);
}

bool TRdImageButton::OnFoldPanel() const {
  return Parent() && Parent()->IsKindOf(ui::Kind::FoldPanel);
}

bool TRdImageButton::CheckBoxClick(int x, int y) {
  if (!showCheckBox_) return false;
  RECT box = CheckBoxRectNow();
  bool inside = ::PtInRect(&box, POINT{x, y}) != FALSE;
  // With full click on, any point off the icon toggles the box, except when the parent is a fold
  // panel.
  if (!inside && !(checkFullClick_ && !OnFoldPanel() && !OnIcon(x, y))) return false;
  checkState_ = ToggledCheckState(checkState_);
  if (CheckBoxOnClick) CheckBoxOnClick(*this);
  Invalidate();
  // Returns whether the box itself was hit, so a full-click toggle elsewhere still lets MouseDown
  // press the button. Example: a click on the caption toggles the check and also puts the button
  // down.
  return inside;
}

// ---- state ----

void TRdImageButton::SetState(TRdButtonState state) {
  TRdButtonState old = state_;
  bool wasHot = hot_;
  state_ = state;
  // A selected button is never hot. It also repaints when selecting clears hot without a state
  // change, as when Selected is set again while hot.
  if (state == rbsSelected) hot_ = false;
  if (state != old || (state == rbsSelected && wasHot)) Invalidate();
}

void TRdImageButton::EnabledChanged() { SetState(Enabled() ? rbsUp : rbsDisabled); }

bool TRdImageButton::RepaintsOnHover() const {
  return !backgrounds_[int(TButtonPicture::Over)].Empty() || fontHoverColor_ != ui::kColorDefault;
}

void TRdImageButton::SetHot(bool hot) {
  if (hot == hot_) return;
  hot_ = hot;
  // Leaving repaints only when hover changes the look or the control is disabled; entering always
  // repaints.
  if (!hot && (!Enabled() || RepaintsOnHover())) Invalidate();
  if (hot) Invalidate();
}

// ---- mouse ----

bool TRdImageButton::HitTest(int x, int y) const {
  return ui::Control::HitTest(x, y) && MaskAllows(imageRange_.Bitmap(), x, y);
}

void TRdImageButton::MouseEnter() {
  if (!Enabled()) {
    // A disabled button records the pointer as inside, but skips the base handler and never turns
    // hot.
    SetMouseInside(true);
    return;
  }
  ui::Control::MouseEnter();
  if (state_ == rbsSelected) {
    hot_ = false;
    return;
  }
  hot_ = true;
  if (RepaintsOnHover()) Invalidate();
}

void TRdImageButton::MouseMove(ui::ShiftState shift, int x, int y) {
  if (state_ != rbsSelected) {
    // Hover tracking stops while the icon is pressed or disabled, so those states survive pointer
    // moves.
    if (iconState_ != TIconState::Down && iconState_ != TIconState::Disabled)
      SetIconState(OnIcon(x, y) ? TIconState::Hover : TIconState::Normal);
    // Bounds alone are not enough: with a mask, the pointer turns the button hot only over a
    // non-black point of the mask.
    if (ui::Control::HitTest(x, y) && !hot_ && MaskAllows(imageRange_.Bitmap(), x, y)) SetHot(true);
  }
  ui::Control::MouseMove(shift, x, y);
}

void TRdImageButton::MouseDown(ui::MouseButton button, ui::ShiftState shift, int x, int y) {
  if (button == ui::MouseButton::Left) {
    // The check box gets the press first, and a selected button is never pressed.
    bool took = CheckBoxClick(x, y);
    if (!took && state_ != rbsSelected) {
      // A press on the icon presses only the icon, not the button.
      if (OnIcon(x, y) && iconState_ != TIconState::Disabled)
        SetIconState(TIconState::Down);
      else if (state_ == rbsUp)
        SetState(rbsDown);
    }
  }
  ui::Control::MouseDown(button, shift, x, y);
}

void TRdImageButton::Click() {
  if (state_ == rbsDown) SetState(rbsUp);
  // While the icon is pressed the base Click is skipped; the icon reports through IconOnClick
  // instead.
  if (IconInUse() && iconState_ == TIconState::Down) return;
  ui::Control::Click();
}

void TRdImageButton::MouseUp(ui::MouseButton button, ui::ShiftState shift, int x, int y) {
  if (button == ui::MouseButton::Left) {
    if (iconState_ == TIconState::Down) {
      SetIconState(TIconState::Normal);
      // IconOnClick fires only when the release is over the icon.
      if (OnIcon(x, y) && IconOnClick) IconOnClick(*this);
    }
    if (state_ == rbsDown) SetState(rbsUp);
    // A release outside the bounds ends hover.
    if (!ui::Control::HitTest(x, y)) SetHot(false);
  }
  ui::Control::MouseUp(button, shift, x, y);
}

void TRdImageButton::MouseLeave() {
  if (iconState_ != TIconState::Down && iconState_ != TIconState::Disabled)
    SetIconState(TIconState::Normal);
  // A selected button is not hot, but it may still need a repaint when hover affects its look.
  if (state_ != rbsSelected && hot_)
    SetHot(false);
  else if (RepaintsOnHover())
    Invalidate();
  SetMouseInside(false);
  // The leave callbacks fire only for an enabled button.
  if (Enabled()) {
    if (OnMouseLeave) OnMouseLeave(*this);
    if (OnMouseExit) OnMouseExit(*this);
  }
}

// ---- layout, measuring and painting ----

RECT TRdImageButton::LayOutCaption(HDC dc, RECT* area) const {
  RECT client = ClientRect();
  *area = CaptionTextArea(client, captionAlign_, textOffset_, IconInUse(), IconRectNow(), iconAlign_);
  ::SelectObject(dc, GetFont().Handle());
  auto measure = [&](const RECT& room) {
    RECT r = room;
    // An empty caption is measured as one space to get a line height, then given zero width.
    std::wstring text = caption_.empty() ? L" " : caption_;
    UINT flags = DT_CALCRECT | DT_NOPREFIX |
                 (wordWrap_ ? DT_WORDBREAK | DT_EDITCONTROL : DT_SINGLELINE | DT_NOCLIP);
    ::DrawTextW(dc, text.data(), int(text.size()), &r, flags);
    if (caption_.empty()) r.right = r.left;
    return r;
  };
  return PlaceCaption(client, *area, captionAlign_, textLeftMargin_, measure);
}

RECT TRdImageButton::CaptionRectNow() const {
  // A memory DC compatible with the screen is enough for measuring.
  win::UniqueMemoryDc dc(::CreateCompatibleDC(nullptr));
  RECT area;
  RECT caption = LayOutCaption(dc.Get(), &area);
  ::OffsetRect(&caption, 0, textTopOffset_);
  return caption;
}

void TRdImageButton::Measure() {
  // Does nothing unless AutoSizeByText is set, and nothing while loading; Loaded runs it
  // afterwards.
  if (!autoSizeByText_ || Loading()) return;
  win::UniqueMemoryDc dc(::CreateCompatibleDC(nullptr));
  if (!dc) return;
  RECT client = ClientRect();
  RECT area = CaptionTextArea(client, captionAlign_, textOffset_, IconInUse(), IconRectNow(), iconAlign_);
  ::SelectObject(dc.Get(), GetFont().Handle());
  RECT text = area;
  std::wstring shown = caption_.empty() ? L" " : caption_;
  ::DrawTextW(dc.Get(), shown.data(), int(shown.size()), &text,
              DT_CALCRECT | DT_NOPREFIX | (wordWrap_ ? DT_WORDBREAK | DT_EDITCONTROL : DT_SINGLELINE));
  // Adds back what CaptionTextArea took from the client's right side. Example: client 100 wide,
  // area ending at 74 because of a right icon, text ending at 60: width = 60 + 26 = 86.
  int width = text.right + (ui::RectWidth(client) - area.right);
  if (text.left < textLeftMargin_) width += textLeftMargin_ - text.left;
  int height = ui::RectHeight(text);
  if (showCheckBox_) {
    const ui::Picture& box = checkImages_[int(TCheckBoxLook::Normal)];
    // The check box and the icon each set a minimum size, including their offsets.
    height = std::max(height, box.Height() + checkOffsetY_);
    width = std::max(width, box.Width() + checkOffset_);
  }
  if (IconInUse()) {
    const ui::Picture& icon = icons_[int(CurrentSet())][int(TIconState::Normal)];
    height = std::max(height, icon.Height());
    width = std::max(width, icon.Width() + iconOffset_);
  }
  ui::Align a = GetAlign();
  int w = (a == ui::Align::None || a == ui::Align::Left || a == ui::Align::Right) ? width : Width();
  // Only the free dimensions change, as in BackgroundChanged; the height includes the caption's
  // top offset.
  int h = (a == ui::Align::None || a == ui::Align::Top || a == ui::Align::Bottom) ? height + textTopOffset_ : Height();
  SetBounds(Left(), Top(), w, h);
}

const ui::Picture& TRdImageButton::GreyIcon(TIconSet set) {
  ui::Picture& grey = greyIcons_[int(set)];
  const ui::Picture& normal = icons_[int(set)][int(TIconState::Normal)];
  // Built on first use and kept until SetIcon replaces the Normal icon.
  if (grey.Empty() && !normal.Empty()) grey = ui::Picture(GreyCopy(normal.Bitmap()));
  return grey;
}

void TRdImageButton::Paint(ui::Canvas& canvas) {
  HDC dc = canvas.Dc();
  RECT client = ClientRect();
  ui::Color textColor = GetFont().GetColor();
  // The disabled colour wins over the hover colour.
  if (state_ == rbsDisabled)
    textColor = disabledFontColor_;
  else if (hot_ && fontHoverColor_ != ui::kColorDefault)
    textColor = fontHoverColor_;

  BackgroundInputs in{state_, hot_, expand_, Enabled(),
                      !backgrounds_[int(TButtonPicture::Down)].Empty(),
                      !backgrounds_[int(TButtonPicture::Over)].Empty(),
                      !backgrounds_[int(TButtonPicture::Disabled)].Empty(),
                      !backgrounds_[int(TButtonPicture::Selected)].Empty(),
                      !backgrounds_[int(TButtonPicture::Expand)].Empty()};
  // Indexed by Background, so its order must match that enum's.
  static constexpr TButtonPicture kPictureOf[] = {TButtonPicture::Down, TButtonPicture::Over,
                                                  TButtonPicture::Disabled, TButtonPicture::Selected,
                                                  TButtonPicture::Expand, TButtonPicture::Normal};
  DrawNinePart(dc, backgrounds_[int(kPictureOf[int(ChooseBackground(in))])], client, imageOption_);
  // OnPaintImage draws over the background and under the caption.
  if (OnPaintImage) OnPaintImage(*this, canvas);

  RECT area;
  RECT caption = LayOutCaption(dc, &area);
  ::OffsetRect(&caption, 0, textTopOffset_);
  // Saved for CheckBoxRectNow and the check box hit test.
  lastCaption_ = caption;
  if (!caption_.empty()) {
    canvas.SetFont(GetFont());
    canvas.SetTextColor(textColor);
    canvas.SetTransparentText(true);
    // DT_END_ELLIPSIS shortens text that does not fit the placed rectangle.
    UINT flags = DT_NOPREFIX | DT_END_ELLIPSIS |
                 (wordWrap_ ? DT_WORDBREAK | DT_EDITCONTROL : DT_SINGLELINE | DT_VCENTER);
    if (captionAlign_ == Alignment::Right) flags |= DT_RIGHT;
    if (captionAlign_ == Alignment::Center) flags |= DT_CENTER;
    canvas.DrawText(caption_, caption, flags);
  }

  if (IconInUse()) {
    RECT iconRect = IconRectNow();
    const auto& set = icons_[int(CurrentSet())];
    // A disabled button without a Disabled icon draws a grey copy of the Normal icon.
    if (!Enabled() && set[int(TIconState::Disabled)].Empty())
      canvas.StretchDraw(iconRect, GreyIcon(CurrentSet()));
    else
      canvas.StretchDraw(iconRect, IconToDraw());
  }

  if (showCheckBox_) {
    const ui::Picture& box = CheckBoxPicture();
    // The box is drawn at its own size, taken from the current look, which may differ from the
    // Normal look that CheckBoxRectNow uses.
    if (box.Width() >= 1 && box.Height() >= 1) {
      RECT r = CheckBoxRect(client, SIZE{box.Width(), box.Height()}, lastCaption_, checkAlignX_,
                            checkAlignY_, checkOffset_, checkOffsetY_);
      canvas.Draw(r.left, r.top, box);
    }
  }
  if (OnPaintEnd) OnPaintEnd(*this, canvas);
}

}  // namespace menuvo::controls
