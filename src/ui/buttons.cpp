/*
 * Wraps the system BUTTON class. ButtonControl builds the window's create parameters from its
 * style, answers the colour and command messages its parent reflects back to it, and keeps a
 * cached brush for its background. Clicks come only from BN_CLICKED, which calls the virtual
 * Clicked. CheckableButton keeps its tick in checked_, pushes it into the window when the window
 * is made, and reads it back after each click. RadioButton also clears the other radio buttons
 * under the same parent.
 */
#include "ui/buttons.h"

#include <commctrl.h>

#include "ui/reflect.h"

namespace menuvo::ui {

ButtonControl::ButtonControl(Component* owner, DWORD buttonStyle)
    : WindowedControl(owner), buttonStyle_(buttonStyle) {
  SetBounds(0, 0, 75, 25);
  SetColor(kColorDefault);
  // A group box is not a tab stop; the other button styles are.
  SetTabStop(buttonStyle != BS_GROUPBOX);
}

void ButtonControl::FillCreateParams(CreateParams& params) {
  params.systemClass = WC_BUTTONW;
  params.caption = caption_;
  params.style = WS_CHILD | WS_CLIPSIBLINGS | buttonStyle_;
  if (TabStop()) params.style |= WS_TABSTOP;
  // Clipping children keeps the group box's own painting off the controls placed inside it.
  if (buttonStyle_ == BS_GROUPBOX) params.style |= WS_CLIPCHILDREN;
}

void ButtonControl::SetCaption(std::wstring caption) {
  caption_ = std::move(caption);
  if (HWND h = HandleIfCreated()) ::SetWindowTextW(h, caption_.c_str());
}

void ButtonControl::ColorChanged() {
  brush_.Reset();
  Invalidate();
}

Color ButtonControl::BackgroundColor() const {
  // Walks up from this control to the first one with a real colour. If none is found on the way,
  // the button-face system colour is used.
  for (const Control* c = this; c; c = c->Parent())
    if (c->GetColor() != kColorDefault && c->GetColor() != kColorNone) return c->GetColor();
  return kColorBtnFace;
}

LRESULT ButtonControl::BackgroundBrush(HDC dc) {
  Color color = BackgroundColor();
  // The brush is remade only when the resolved colour has changed. brush_ owns it, so the handle
  // returned stays valid after this method returns.
  if (!brush_ || brushColor_ != color) {
    brush_.Reset(::CreateSolidBrush(ToColorRef(color)));
    brushColor_ = color;
  }
  ::SetBkColor(dc, ToColorRef(color));
  if (GetFont().GetColor() != kColorDefault) ::SetTextColor(dc, ToColorRef(GetFont().GetColor()));
  return reinterpret_cast<LRESULT>(brush_.Get());
}

LRESULT ButtonControl::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    // These are messages the parent passes back, offset by kReflectBase.
    case kReflectBase + WM_COMMAND:
      if (HIWORD(wParam) == BN_CLICKED) Clicked();
      return 0;
    case kReflectBase + WM_CTLCOLORSTATIC:
    case kReflectBase + WM_CTLCOLORBTN:
      return BackgroundBrush(reinterpret_cast<HDC>(wParam));
    case WM_ERASEBKGND:
      // A group box draws only its frame and title; what lies inside is ours to fill.
      if (buttonStyle_ == BS_GROUPBOX) {
        RECT client = ClientRect();
        auto dc = reinterpret_cast<HDC>(wParam);
        ::FillRect(dc, &client, reinterpret_cast<HBRUSH>(BackgroundBrush(dc)));
        return 1;
      }
      break;
  }
  return WindowedControl::WndProc(msg, wParam, lParam);
}

Button::Button(Component* owner) : ButtonControl(owner, BS_PUSHBUTTON) {}

GroupBox::GroupBox(Component* owner) : ButtonControl(owner, BS_GROUPBOX) { SetBounds(0, 0, 185, 105); }

// Once the window exists its state is the one that counts, because auto-style buttons change their
// own tick.
bool CheckableButton::Checked() const {
  if (HWND h = HandleIfCreated()) return ::SendMessageW(h, BM_GETCHECK, 0, 0) == BST_CHECKED;
  return checked_;
}

void CheckableButton::SetChecked(bool checked) {
  checked_ = checked;
  if (HWND h = HandleIfCreated()) ::SendMessageW(h, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

// Applies the tick that was stored before the window existed.
void CheckableButton::HandleCreated() {
  ::SendMessageW(HandleIfCreated(), BM_SETCHECK, checked_ ? BST_CHECKED : BST_UNCHECKED, 0);
}

void CheckableButton::Clicked() {
  // Copies in the tick the system has already changed, so the click handlers see the new state.
  checked_ = Checked();
  ButtonControl::Clicked();
}

CheckBox::CheckBox(Component* owner) : CheckableButton(owner, BS_AUTOCHECKBOX) { SetBounds(0, 0, 97, 17); }

RadioButton::RadioButton(Component* owner) : CheckableButton(owner, BS_AUTORADIOBUTTON) {
  SetBounds(0, 0, 113, 17);
}

void RadioButton::SetChecked(bool checked) {
  CheckableButton::SetChecked(checked);
  if (!checked || !Parent()) return;
  // Clears the others through the base setter, so each sibling's own override does not run. Only
  // checking clears, and only among children of the same parent.
  for (Control* sibling : Parent()->Controls())
    if (sibling != this && sibling->IsKindOf(Kind::RadioButton))
      static_cast<RadioButton*>(sibling)->CheckableButton::SetChecked(false);
}

}  // namespace menuvo::ui
