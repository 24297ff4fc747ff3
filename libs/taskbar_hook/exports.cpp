// The hook procedure the hook program sets on the taskbar's thread. It brings this DLL into
// the shell and installs the component when the hook program's install message comes by.
#include <windows.h>

#include "common/protocol/names.h"
#include "shell_context.h"

namespace {

bool IsTaskbar(HWND window) {
  wchar_t cls[32] = {};
  return window && GetClassNameW(window, cls, 32) &&
         lstrcmpW(cls, menuvo::protocol::kTaskbarClass) == 0;
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK TaskbarHookGetMessage(int code, WPARAM wp,
                                                                        LPARAM lp) {
  try {
    const auto* msg = reinterpret_cast<const MSG*>(lp);
    using menuvo::taskbar_hook::Shell;
    if (code == HC_ACTION && wp == PM_REMOVE && msg &&
        msg->message == Shell().messages.install && IsTaskbar(msg->hwnd)) {
      menuvo::taskbar_hook::Install(msg->hwnd, msg->wParam == 1);
    }
  } catch (...) {
  }
  return CallNextHookEx(nullptr, code, wp, lp);
}
