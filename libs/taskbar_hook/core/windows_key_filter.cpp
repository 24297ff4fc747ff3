#include "windows_key_filter.h"

namespace menuvo::taskbar_hook {

bool IsWindowsKey(uint32_t vk) { return vk == kVkLeftWindows || vk == kVkRightWindows; }

void WindowsKeyFilter::SetEnabled(bool enabled) {
  enabled_ = enabled;
  phase_ = Phase::Idle;
  heldKey_ = 0;
}

KeyVerdict WindowsKeyFilter::Decide(const KeyEvent& event) {
  if (!IsWindowsKey(event.vk) && event.vk < othersDown_.size()) {
    othersDown_.set(event.vk, event.down);  // kept up to date whatever the verdict
  }
  if (event.marked || !enabled_) return KeyVerdict::Pass;
  return IsWindowsKey(event.vk) ? DecideWindowsKey(event) : DecideOtherKey(event);
}

KeyVerdict WindowsKeyFilter::DecideWindowsKey(const KeyEvent& event) {
  switch (phase_) {
    case Phase::Idle:
      if (!event.down) return KeyVerdict::Pass;
      heldKey_ = event.vk;
      // With another key already down this is a combination from its start.
      phase_ = othersDown_.any() ? Phase::Combination : Phase::HeldBack;
      return phase_ == Phase::HeldBack ? KeyVerdict::Swallow : KeyVerdict::Pass;
    case Phase::HeldBack:
      if (event.vk == heldKey_) {
        if (event.down) return KeyVerdict::Swallow;  // auto-repeat
        phase_ = Phase::Idle;
        return KeyVerdict::HandOver;
      }
      if (!event.down) return KeyVerdict::Pass;  // the other Windows key, never seen down
      phase_ = Phase::Combination;                // both Windows keys: a combination
      return KeyVerdict::ReplayAfterWindows;
    case Phase::Combination:
      if (!event.down && event.vk == heldKey_) phase_ = Phase::Idle;
      return KeyVerdict::Pass;
  }
  return KeyVerdict::Pass;
}

KeyVerdict WindowsKeyFilter::DecideOtherKey(const KeyEvent& event) {
  if (phase_ == Phase::HeldBack && event.down) {
    phase_ = Phase::Combination;
    return KeyVerdict::ReplayAfterWindows;
  }
  return KeyVerdict::Pass;
}

}  // namespace menuvo::taskbar_hook
