#include "startmenu/menu/folder_read_pump.h"

#include <windows.h>

#include "ui/ui_thread.h"

namespace menuvo::menu {

bool PumpPendingExceptInput() {
  // Sent messages are taken by any peek; posted ones (timers included) and paints by kind.
  // A bound per call: a fast timer or a window that never validates cannot hold the read.
  constexpr int kMostPerCall = 64;
  MSG msg;
  for (int taken = 0; taken < kMostPerCall &&
                      PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE | PM_QS_POSTMESSAGE | PM_QS_PAINT | PM_QS_SENDMESSAGE);
       ++taken) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(int(msg.wParam));
      return false;
    }
    ui::DispatchUiMessage(msg);
  }
  return true;
}

}  // namespace menuvo::menu
