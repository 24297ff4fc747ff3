#include "taskbar_choice.h"

namespace menuvo::taskbar_hook {

namespace {
// Thinner than this is no taskbar a user can see (an auto-hidden one keeps 2 pixels).
constexpr int kMinimumThickness = 2;

bool Showing(const TaskbarCandidate& c) {
  return c.visible && c.width >= kMinimumThickness && c.height >= kMinimumThickness;
}
}  // namespace

std::optional<size_t> ChooseShellTaskbar(const std::vector<TaskbarCandidate>& candidates,
                                         uint32_t shellProcessId) {
  std::optional<size_t> anyShowing;
  for (size_t i = 0; i < candidates.size(); ++i) {
    if (!Showing(candidates[i])) continue;
    if (shellProcessId != 0 && candidates[i].processId == shellProcessId) return i;
    if (!anyShowing) anyShowing = i;
  }
  return anyShowing;
}

}  // namespace menuvo::taskbar_hook
