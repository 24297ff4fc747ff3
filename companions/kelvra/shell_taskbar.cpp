#include "companions/kelvra/shell_taskbar.h"

#include <vector>

#include "common/protocol/names.h"
#include "taskbar_choice.h"

namespace menuvo::companions {
namespace {

struct Found {
  std::vector<HWND> windows;
  std::vector<taskbar_hook::TaskbarCandidate> candidates;
};

BOOL CALLBACK Collect(HWND window, LPARAM lp) {
  wchar_t cls[32] = {};
  if (!GetClassNameW(window, cls, 32) || lstrcmpW(cls, protocol::kTaskbarClass) != 0) {
    return TRUE;
  }
  auto& found = *reinterpret_cast<Found*>(lp);
  taskbar_hook::TaskbarCandidate c;
  c.window = reinterpret_cast<uintptr_t>(window);
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  c.processId = pid;
  c.visible = IsWindowVisible(window) != FALSE;
  RECT r{};
  if (GetWindowRect(window, &r)) {
    c.width = r.right - r.left;
    c.height = r.bottom - r.top;
  }
  found.windows.push_back(window);
  found.candidates.push_back(c);
  return TRUE;
}

}  // namespace

HWND FindShellTaskbar() {
  Found found;
  EnumWindows(Collect, reinterpret_cast<LPARAM>(&found));
  DWORD shellPid = 0;
  if (HWND shell = GetShellWindow()) GetWindowThreadProcessId(shell, &shellPid);
  const auto chosen = taskbar_hook::ChooseShellTaskbar(found.candidates, shellPid);
  return chosen ? found.windows[*chosen] : nullptr;
}

}  // namespace menuvo::companions
