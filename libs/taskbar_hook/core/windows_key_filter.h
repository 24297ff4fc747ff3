#pragma once
// Decides, key event by key event, what becomes of the user's Windows key inside the shell.
// Every press reaches the shell as it comes, so its shortcuts (Win+E, Win+R, Win+L, ...)
// stay wholly the system's; only the release that ends a lone press is taken: the caller
// then masks the press for the shell (a marked key nobody uses, before a marked release, so
// the shell sees a combination and opens nothing) and hands the press to the Start button.
// Presses carrying the start menu program's marker pass untouched. Portable: no Windows
// headers.
#include <bitset>
#include <cstdint>

namespace menuvo::taskbar_hook {

inline constexpr uint32_t kVkLeftWindows = 0x5B;
inline constexpr uint32_t kVkRightWindows = 0x5C;
// Unassigned by Windows: a key press that means nothing to any program.
inline constexpr uint32_t kVkMask = 0xE8;

struct KeyEvent {
  uint32_t vk = 0;
  bool down = false;
  bool marked = false;  // carries the start menu program's marker
};

enum class KeyVerdict {
  Pass,     // the event goes on to the shell
  HandOver  // the release of a lone press: mask it for the shell, hand it to the Start button
};

class WindowsKeyFilter {
 public:
  // Switched off, every event passes; a press under way is forgotten.
  void SetEnabled(bool enabled);
  bool Enabled() const { return enabled_; }
  KeyVerdict Decide(const KeyEvent& event);

 private:
  enum class Phase { Idle, Alone, Combination };
  KeyVerdict DecideWindowsKey(const KeyEvent& event);

  bool enabled_ = true;
  Phase phase_ = Phase::Idle;
  uint32_t heldKey_ = 0;
  std::bitset<256> othersDown_;
};

bool IsWindowsKey(uint32_t vk);

}  // namespace menuvo::taskbar_hook
