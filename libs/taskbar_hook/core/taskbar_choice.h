#pragma once
// Which of the desktop's taskbar windows is the shell's: a visible one with a real size,
// of the shell's process when that process has one. Hidden taskbars of the same class (the
// kind a compatibility layer keeps) are never taken. Portable: no Windows headers.
#include <cstdint>
#include <optional>
#include <vector>

namespace menuvo::taskbar_hook {

struct TaskbarCandidate {
  uintptr_t window = 0;
  uint32_t processId = 0;
  bool visible = false;
  int width = 0, height = 0;
};

// The chosen candidate's index; nullopt when none is visible with a real size.
std::optional<size_t> ChooseShellTaskbar(const std::vector<TaskbarCandidate>& candidates,
                                         uint32_t shellProcessId);

}  // namespace menuvo::taskbar_hook
