#pragma once
// The shortcut box: the system hot-key control, where pressing keys sets the shortcut. Its
// value is in Main.ini's form (key code + 0x2000 Shift, 0x4000 Ctrl, 0x8000 Alt).
#include <windows.h>

#include <functional>

#include "ui/windowed_control.h"

namespace menuvo::tunevo {

// Between the file's form and the control's (key code, HOTKEYF_* modifiers in the high byte).
int HotKeyFromControl(WORD control);
WORD ControlFromHotKey(int value);

class HotKeyBox : public ui::WindowedControl {
 public:
  explicit HotKeyBox(ui::Component* owner);

  int Value() const;
  // Shows the value without firing OnChange.
  void SetValue(int value);

  std::function<void(HotKeyBox&)> OnChange;

 protected:
  void FillCreateParams(ui::CreateParams& params) override;
  void HandleCreated() override;
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  int value_ = 0;
  bool setting_ = false;
};

}  // namespace menuvo::tunevo
