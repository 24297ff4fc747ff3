#include "companions/tunevo/hot_key_box.h"

#include <commctrl.h>

#include "ui/reflect.h"

namespace menuvo::tunevo {

namespace {
constexpr int kShift = 0x2000, kCtrl = 0x4000, kAlt = 0x8000;
}

int HotKeyFromControl(WORD control) {
  const int key = LOBYTE(control), mods = HIBYTE(control);
  if (key == 0) return 0;
  return key | ((mods & HOTKEYF_SHIFT) ? kShift : 0) | ((mods & HOTKEYF_CONTROL) ? kCtrl : 0) |
         ((mods & HOTKEYF_ALT) ? kAlt : 0);
}

WORD ControlFromHotKey(int value) {
  const BYTE mods = BYTE(((value & kShift) ? HOTKEYF_SHIFT : 0) |
                         ((value & kCtrl) ? HOTKEYF_CONTROL : 0) | ((value & kAlt) ? HOTKEYF_ALT : 0));
  return MAKEWORD(BYTE(value & 0xFF), mods);
}

HotKeyBox::HotKeyBox(ui::Component* owner) : WindowedControl(owner) { SetTabStop(true); }

void HotKeyBox::FillCreateParams(ui::CreateParams& params) {
  WindowedControl::FillCreateParams(params);
  params.systemClass = HOTKEY_CLASSW;
  params.style = WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP;
  params.exStyle = WS_EX_CLIENTEDGE;
}

void HotKeyBox::HandleCreated() {
  // A key alone, or with Shift only, would take that key from every program: Alt is added.
  ::SendMessageW(HandleIfCreated(), HKM_SETRULES, HKCOMB_NONE | HKCOMB_S, MAKELPARAM(HOTKEYF_ALT, 0));
  SetValue(value_);
}

int HotKeyBox::Value() const { return value_; }

void HotKeyBox::SetValue(int value) {
  value_ = value;
  if (HWND h = HandleIfCreated()) {
    setting_ = true;
    ::SendMessageW(h, HKM_SETHOTKEY, ControlFromHotKey(value), 0);
    setting_ = false;
  }
}

LRESULT HotKeyBox::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == ui::kReflectBase + WM_COMMAND && HIWORD(wParam) == EN_CHANGE && !setting_) {
    const WORD shown = WORD(::SendMessageW(HandleIfCreated(), HKM_GETHOTKEY, 0, 0));
    // Modifiers held without a key yet: the shortcut is still being typed (the control
    // reports nothing, or the modifiers alone, until the key comes).
    const bool modifierDown = (::GetKeyState(VK_SHIFT) | ::GetKeyState(VK_CONTROL) | ::GetKeyState(VK_MENU)) < 0;
    if (LOBYTE(shown) == 0 && (HIBYTE(shown) != 0 || modifierDown)) return 0;
    value_ = HotKeyFromControl(shown);
    if (OnChange) OnChange(*this);
    return 0;
  }
  return WindowedControl::WndProc(msg, wParam, lParam);
}

}  // namespace menuvo::tunevo
