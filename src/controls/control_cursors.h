#pragma once
// Mouse cursors per control. Windowless controls have no window of their own to carry a
// cursor, so the form answers WM_SETCURSOR for itself and its windowed children: the control
// under the pointer gets its own cursor, every other one the default.
#include <windows.h>

#include <map>

#include "ui/control.h"
#include "ui/windowed_control.h"

namespace menuvo::controls {

class ControlCursors {
 public:
  // The cursor of controls without one of their own; null leaves them to the system.
  void SetDefault(HCURSOR cursor) { default_ = cursor; }
  void Set(const ui::Control& control, HCURSOR cursor) { cursors_[&control] = cursor; }
  // The cursor for a control; null when it has none and there is no default.
  HCURSOR CursorFor(const ui::Control* control) const;
  // Makes the form answer WM_SETCURSOR from this table (chained before its own OnMessage).
  // The table must live as long as the form.
  void Attach(ui::WindowedControl& form);

 private:
  bool HandleSetCursor(WPARAM wParam, LPARAM lParam);

  HCURSOR default_ = nullptr;
  std::map<const ui::Control*, HCURSOR> cursors_;
};

}  // namespace menuvo::controls
