/*
 * Keeps a map from control to cursor. It installs a WM_SETCURSOR handler on a form that finds the
 * control under the pointer, windowless or windowed, and sets that control's cursor.
 */
#include "controls/control_cursors.h"

#include <utility>

namespace menuvo::controls {

HCURSOR ControlCursors::CursorFor(const ui::Control* control) const {
  const auto found = cursors_.find(control);
  return found != cursors_.end() ? found->second : default_;
}

void ControlCursors::Attach(ui::WindowedControl& form) {
  auto previous = std::move(form.OnMessage);
  form.OnMessage = [this, previous](UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // TRUE in result stops the system from setting its own cursor. Other messages, and cursor
    // requests this table does not answer, go to the handler that was there before.
    if (msg == WM_SETCURSOR && HandleSetCursor(wParam, lParam)) {
      result = TRUE;
      return true;
    }
    return previous ? previous(msg, wParam, lParam, result) : false;
  };
}

bool ControlCursors::HandleSetCursor(WPARAM wParam, LPARAM lParam) {
  // Only the client area is handled, so borders and the title bar keep their own cursors.
  if (LOWORD(lParam) != HTCLIENT) return false;
  // The window under the pointer: the form or one of its windowed children (the system
  // asks the parent first).
  ui::WindowedControl* window = ui::WindowedControl::FromHandle(reinterpret_cast<HWND>(wParam));
  if (!window) return false;
  POINT at{};
  GetCursorPos(&at);
  const POINT local = window->ScreenToClient(at);
  const ui::Control* control = window->WindowlessAt(local, true);
  // With no windowless control under the point, the window's own entry or the default applies.
  HCURSOR cursor = CursorFor(control ? control : window);
  // Null lets the message go on, so the system picks the cursor.
  if (!cursor) return false;
  SetCursor(cursor);
  return true;
}

}  // namespace menuvo::controls
