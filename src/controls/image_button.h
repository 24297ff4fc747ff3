/*
 * Declares the skinned windowless button. Background pictures, icons and check box looks are
 * stored per state in fixed arrays indexed by the enums below. Setters go through two small
 * templates: one stores a changed value and then re-measures and repaints, the other only repaints
 * the check box. Run-time state (state_, hot_, iconState_) is changed by the mouse overrides and
 * SetState. Layout queries read the current settings, and the check box rectangle also reads the
 * caption rectangle saved by the last Paint.
 */
#pragma once
// TRdImageButton: the skinned windowless push button. Its look is one background picture per
// state drawn by nine-part margins, an optional caption, an optional icon in two sets of
// four states, an optional three-state check box and an optional hit mask that lets the
// mouse through where the mask is black.
#include <functional>
#include <string>

#include "controls/button_layout.h"
#include "controls/design_rect.h"
#include "ui/control.h"
#include "ui/picture.h"

namespace menuvo::controls {

// Indexes backgrounds_, one value per slot.
enum class TButtonPicture { Normal, Over, Down, Disabled, Selected, Expand };
enum class TIconSet { Up, Dn };  // Up while Expand is true
// Indexes checkImages_; the grayed looks are used only while the button is disabled.
enum class TCheckBoxLook { Normal, Checked, Grayed, CheckedGrayed };

class TRdImageButton : public ui::Control {
 public:
  explicit TRdImageButton(ui::Component* owner);

  // IsKindOf answers for this kind and for every kind the base control answers for; OnFoldPanel
  // uses the same query on the parent.
  ui::Kind GetKind() const override { return ui::Kind::ImageButton; }
  bool IsKindOf(ui::Kind kind) const override {
    return kind == ui::Kind::ImageButton || Control::IsKindOf(kind);
  }

  // Background pictures (copied) and their nine-part margins.
  const ui::Picture& Image(TButtonPicture which) const { return backgrounds_[int(which)]; }
  void SetImage(TButtonPicture which, const ui::Picture& picture);
  // Returned by reference so callers change the margins in place; every change reaches
  // BackgroundChanged through OnChange.
  TDesignRect& ImageOption() { return imageOption_; }
  const ui::Picture& ImageRange() const { return imageRange_; }
  // The mask is read in client coordinates by HitTest and MouseMove.
  void SetImageRange(const ui::Picture& mask);

  const std::wstring& Caption() const { return caption_; }
  void SetCaption(std::wstring caption);
  ui::Color FontHoverColor() const { return fontHoverColor_; }
  void SetFontHoverColor(ui::Color color);
  ui::Color DisabledFontColor() const { return disabledFontColor_; }
  void SetDisabledFontColor(ui::Color color);
  ui::Alignment ButtonCaptionAlignment() const { return captionAlign_; }
  // These layout settings re-measure and repaint when they change.
  void SetButtonCaptionAlignment(ui::Alignment value) { Remeasured(captionAlign_, value); }
  int TextOffset() const { return textOffset_; }
  void SetTextOffset(int value) { Remeasured(textOffset_, value); }
  int TextLeftMargin() const { return textLeftMargin_; }
  void SetTextLeftMargin(int value) { Remeasured(textLeftMargin_, value); }
  int TextTopOffset() const { return textTopOffset_; }
  void SetTextTopOffset(int value) { Remeasured(textTopOffset_, value); }
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool value) { Remeasured(wordWrap_, value); }
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool value);
  bool AutoSizeByText() const { return autoSizeByText_; }
  void SetAutoSizeByText(bool value);

  // Icons.
  bool IconVisible() const { return iconVisible_; }
  void SetIconVisible(bool value);
  ui::Alignment IconAlign() const { return iconAlign_; }
  void SetIconAlign(ui::Alignment value);
  int IconOffset() const { return iconOffset_; }
  void SetIconOffset(int value);
  const ui::Picture& Icon(TIconSet set, TIconState state) const { return icons_[int(set)][int(state)]; }
  void SetIcon(TIconSet set, TIconState state, const ui::Picture& picture);
  bool Expand() const { return expand_; }
  void SetExpand(bool value);

  // Check box.
  bool ShowCheckBox() const { return showCheckBox_; }
  void SetShowCheckBox(bool value);
  TCheckState CheckState() const { return checkState_; }
  void SetCheckState(TCheckState state);
  bool Checked() const { return checkState_ == TCheckState::Checked; }
  // false maps to Unchecked, so SetChecked never yields Grayed.
  void SetChecked(bool value) { SetCheckState(value ? TCheckState::Checked : TCheckState::Unchecked); }
  const ui::Picture& CheckBoxImage(TCheckBoxLook look) const { return checkImages_[int(look)]; }
  void SetCheckBoxImage(TCheckBoxLook look, const ui::Picture& picture);
  ui::Alignment CheckBoxAlignX() const { return checkAlignX_; }
  void SetCheckBoxAlignX(ui::Alignment value) { CheckBoxSetting(checkAlignX_, value); }
  ui::VerticalAlignment CheckBoxAlignY() const { return checkAlignY_; }
  void SetCheckBoxAlignY(ui::VerticalAlignment value) { CheckBoxSetting(checkAlignY_, value); }
  int CheckBoxOffset() const { return checkOffset_; }
  void SetCheckBoxOffset(int value) { CheckBoxSetting(checkOffset_, value); }
  int CheckBoxOffsetY() const { return checkOffsetY_; }
  void SetCheckBoxOffsetY(int value) { CheckBoxSetting(checkOffsetY_, value); }
  bool CheckBoxFullClick() const { return checkFullClick_; }
  // Read only on the next click, so no repaint is needed.
  void SetCheckBoxFullClick(bool value) { checkFullClick_ = value; }

  // Run-time state.
  TRdButtonState State() const { return state_; }
  // Every state change goes here; rbsSelected keeps the button highlighted and clears Hot.
  void SetState(TRdButtonState state);
  bool Hot() const { return hot_; }
  TIconState IconState() const { return iconState_; }

  // Layout of the current settings (client coordinates).
  RECT IconRectNow() const;
  bool IconInUse() const;
  RECT CaptionRectNow() const;
  RECT CheckBoxRectNow() const;

  // OnMouseExit fires after the control's own leave callback, and only while enabled. IconOnClick
  // fires on a release over the pressed icon, CheckBoxOnClick after each toggle, and
  // OnCaptionChanged on each caption change.
  std::function<void(ui::Control&)> OnMouseExit, IconOnClick, CheckBoxOnClick, OnCaptionChanged;
  // OnPaintImage runs after the background, OnPaintEnd after everything else.
  std::function<void(TRdImageButton&, ui::Canvas&)> OnPaintImage, OnPaintEnd;

  bool HitTest(int x, int y) const override;
  void Paint(ui::Canvas& canvas) override;
  void MouseDown(ui::MouseButton button, ui::ShiftState shift, int x, int y) override;
  void MouseUp(ui::MouseButton button, ui::ShiftState shift, int x, int y) override;
  void MouseMove(ui::ShiftState shift, int x, int y) override;
  void Click() override;
  void MouseEnter() override;
  void MouseLeave() override;
  // Sets the size from caption, icon and check box (AutoSizeByText).
  void Measure();

 protected:
  void EnabledChanged() override;
  // A new font changes the caption's size.
  void FontChanged() override { Measure(); Invalidate(); }
  // Measure is skipped during loading, so this call sizes the button once loading ends.
  void Loaded() override { Measure(); }

 private:
  template <typename T>
  void Remeasured(T& field, T value) {
    // Equal values are ignored, so setting the same value again does not resize or repaint.
    if (field == value) return;
    field = value;
    Measure();
    Invalidate();
  }
  template <typename T>
  void CheckBoxSetting(T& field, T value) {
    if (field == value) return;
    field = value;
    // These settings only affect the check box, so there is nothing to measure, and nothing to
    // redraw while the box is hidden.
    if (showCheckBox_) Invalidate();
  }
  void BackgroundChanged(TButtonPicture which, bool marginRequest);
  void SetHot(bool hot);
  void SetIconState(TIconState state);
  bool RepaintsOnHover() const;
  // An expanded button uses the Up set, any other the Dn set.
  TIconSet CurrentSet() const { return expand_ ? TIconSet::Up : TIconSet::Dn; }
  const ui::Picture& IconToDraw() const;
  const ui::Picture& CheckBoxPicture() const;
  RECT LayOutCaption(HDC dc, RECT* area) const;
  bool OnIcon(int x, int y) const;
  bool OnFoldPanel() const;
  // True when the check box took the click.
  bool CheckBoxClick(int x, int y);

  // Indexed by TButtonPicture.
  ui::Picture backgrounds_[6];
  TDesignRect imageOption_;
  ui::Picture imageRange_;
  std::wstring caption_;
  ui::Color fontHoverColor_ = ui::kColorDefault;
  ui::Color disabledFontColor_ = ui::kColor3DDarkShadow;
  ui::Alignment captionAlign_ = ui::Alignment::Center;
  int textOffset_ = 20;
  int textLeftMargin_ = 0;
  int textTopOffset_ = 0;
  bool wordWrap_ = false;
  bool autoSize_ = false;
  bool autoSizeByText_ = false;
  bool iconVisible_ = true;
  ui::Alignment iconAlign_ = ui::Alignment::Right;
  int iconOffset_ = 10;
  // Indexed by [TIconSet][TIconState].
  ui::Picture icons_[2][4];
  // The grey look of each set's normal icon for a disabled button without a disabled icon,
  // made on first use and again only when that icon changes.
  const ui::Picture& GreyIcon(TIconSet set);
  // Indexed by TIconSet; an empty entry means the copy has not been built yet.
  ui::Picture greyIcons_[2];
  bool expand_ = false;
  bool showCheckBox_ = false;
  TCheckState checkState_ = TCheckState::Unchecked;
  // Indexed by TCheckBoxLook.
  ui::Picture checkImages_[4];
  ui::Alignment checkAlignX_ = ui::Alignment::Left;
  ui::VerticalAlignment checkAlignY_ = ui::VerticalAlignment::Center;
  int checkOffset_ = 10;
  int checkOffsetY_ = 0;
  bool checkFullClick_ = true;

  TRdButtonState state_ = rbsUp;
  bool hot_ = false;
  TIconState iconState_ = TIconState::Normal;
  // Client rectangle of the caption as last painted, including the top offset; all zero until the
  // first paint.
  RECT lastCaption_{0, 0, 0, 0};
};

}  // namespace menuvo::controls
