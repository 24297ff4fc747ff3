#pragma once
// The controls over the system BUTTON class: push button, group box, tick box and radio
// button. Caption and tick state live in the object too, so they survive the window being
// made later. OnClick comes from BN_CLICKED (mouse, Space, BM_CLICK), never from setters.
#include <string>

#include "common/win/handles.h"
#include "ui/captioned.h"
#include "ui/windowed_control.h"

namespace menuvo::ui {

class ButtonControl : public WindowedControl, public Captioned {
 public:
  ButtonControl(Component* owner, DWORD buttonStyle);

  const std::wstring& Caption() const override { return caption_; }
  void SetCaption(std::wstring caption) override;

  // The window's own mouse-up click is not ours: BN_CLICKED is the one click.
  void Click() override {}

 protected:
  void FillCreateParams(CreateParams& params) override;
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void ColorChanged() override;
  // BN_CLICKED arrived: state already updated by the system.
  virtual void Clicked() { Control::Click(); }

 private:
  // Static-looking buttons paint their background in the colour of the control, or of the
  // parent when the control has none of its own.
  LRESULT BackgroundBrush(HDC dc);
  Color BackgroundColor() const;

  DWORD buttonStyle_;
  std::wstring caption_;
  win::UniqueBrush brush_;
  Color brushColor_ = kColorNone;
};

class Button : public ButtonControl {
 public:
  explicit Button(Component* owner);
  Kind GetKind() const override { return Kind::Button; }
  bool IsKindOf(Kind kind) const override { return kind == Kind::Button || WindowedControl::IsKindOf(kind); }
};

class GroupBox : public ButtonControl {
 public:
  explicit GroupBox(Component* owner);
  Kind GetKind() const override { return Kind::GroupBox; }
  bool IsKindOf(Kind kind) const override { return kind == Kind::GroupBox || WindowedControl::IsKindOf(kind); }
};

// Tick box and radio button: a tick state kept in step with the window.
class CheckableButton : public ButtonControl {
 public:
  using ButtonControl::ButtonControl;
  bool Checked() const;
  virtual void SetChecked(bool checked);

 protected:
  void HandleCreated() override;
  void Clicked() override;

 private:
  bool checked_ = false;
};

class CheckBox : public CheckableButton {
 public:
  explicit CheckBox(Component* owner);
  Kind GetKind() const override { return Kind::CheckBox; }
  bool IsKindOf(Kind kind) const override { return kind == Kind::CheckBox || WindowedControl::IsKindOf(kind); }
};

// Ticking one radio button clears the other radio buttons of the same parent.
class RadioButton : public CheckableButton {
 public:
  explicit RadioButton(Component* owner);
  Kind GetKind() const override { return Kind::RadioButton; }
  bool IsKindOf(Kind kind) const override { return kind == Kind::RadioButton || WindowedControl::IsKindOf(kind); }
  void SetChecked(bool checked) override;
};

}  // namespace menuvo::ui
