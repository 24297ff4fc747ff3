#pragma once
// Decides, key event by key event, what becomes of the user's Windows key inside the shell:
// a lone press and release is handed to the Start button, a press that turns into a
// combination (Win+E, Win+R, ...) is given back to the system whole, and presses carrying
// the start menu program's marker pass untouched. Portable: no Windows headers.
#include <bitset>
#include <cstdint>

namespace menuvo::taskbar_hook {

inline constexpr uint32_t kVkLeftWindows = 0x5B;
inline constexpr uint32_t kVkRightWindows = 0x5C;

struct KeyEvent {
  uint32_t vk = 0;
  bool down = false;
  bool marked = false;  // carries the start menu program's marker
};

enum class KeyVerdict {
  Pass,               // the event goes on to the shell
  Swallow,            // the event goes nowhere
  HandOver,           // swallowed; the Start button gets the Windows-key request
  ReplayAfterWindows  // swallowed; the held Windows key and then this event are sent again,
                      // marked, so the shell sees the combination in order
};

class WindowsKeyFilter {
 public:
  // Switched off, every event passes; a press held back at that moment is forgotten.
  void SetEnabled(bool enabled);
  bool Enabled() const { return enabled_; }
  KeyVerdict Decide(const KeyEvent& event);
  // The Windows key held back, for a replay.
  uint32_t HeldWindowsKey() const { return heldKey_; }

 private:
  enum class Phase { Idle, HeldBack, Combination };
  KeyVerdict DecideWindowsKey(const KeyEvent& event);
  KeyVerdict DecideOtherKey(const KeyEvent& event);

  bool enabled_ = true;
  Phase phase_ = Phase::Idle;
  uint32_t heldKey_ = 0;
  std::bitset<256> othersDown_;
};

bool IsWindowsKey(uint32_t vk);

}  // namespace menuvo::taskbar_hook
