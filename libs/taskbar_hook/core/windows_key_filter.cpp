#include "windows_key_filter.h"

namespace menuvo::taskbar_hook {

bool IsWindowsKey(uint32_t vk) { return vk == kVkLeftWindows || vk == kVkRightWindows; }

void WindowsKeyFilter::SetEnabled(bool enabled) {
  enabled_ = enabled;
  phase_ = Phase::Idle;
  heldKey_ = 0;
}

KeyVerdict WindowsKeyFilter::Decide(const KeyEvent& event) {
  const bool windowsKey = IsWindowsKey(event.vk);
  if (!windowsKey && event.vk < othersDown_.size()) {
    othersDown_.set(event.vk, event.down);  // kept up to date whatever the verdict
  }
  if (event.marked || !enabled_) return KeyVerdict::Pass;
  if (windowsKey) return DecideWindowsKey(event);
  if (event.down && phase_ == Phase::Alone) phase_ = Phase::Combination;
  return KeyVerdict::Pass;
}

KeyVerdict WindowsKeyFilter::DecideWindowsKey(const KeyEvent& event) {
  if (event.down) {
    if (phase_ == Phase::Idle) {
      heldKey_ = event.vk;
      // With another key already down this is a combination from its start.
      phase_ = othersDown_.any() ? Phase::Combination : Phase::Alone;
    } else if (event.vk != heldKey_) {
      phase_ = Phase::Combination;  // both Windows keys
    }
    return KeyVerdict::Pass;  // the same key again is its auto-repeat
  }
  if (event.vk != heldKey_ || phase_ == Phase::Idle) return KeyVerdict::Pass;
  const bool alone = phase_ == Phase::Alone;
  phase_ = Phase::Idle;
  return alone ? KeyVerdict::HandOver : KeyVerdict::Pass;
}

}  // namespace menuvo::taskbar_hook
