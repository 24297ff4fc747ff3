#pragma once
// Keys typed right after the Windows key, before the menu's search box has the keyboard:
// held back from whatever window is in front (where they could run a command), then handed
// to the search box in the order typed. This is the plain state machine; TypeAheadKeys runs
// it in a keyboard hook. Windows keys always pass (the taskbar's hook hands them over); a
// key pressed while the Windows key is still down is a shortcut and lets everything go.
#include <cstdint>
#include <vector>

namespace menuvo::startmenu {

struct HeldKey {
  uint16_t vk = 0;
  uint16_t scan = 0;
  uint32_t flags = 0;  // LLKHF_* of the hook
  bool up = false;
};

class TypeAheadQueue {
 public:
  // Marks the keys this program hands on again, so the hook lets them pass.
  static constexpr uintptr_t kReplayMarker = 0x4D4E5254u;
  static constexpr uint64_t kDecisionMs = 3000;  // the Windows key's hand-over is this late at most
  static constexpr uint64_t kReadyMs = 3000;     // the menu is ready this late at most
  static constexpr uint64_t kReplayMs = 1000;    // keys handed on come back this late at most

  enum class State { Idle, Holding, Opening, Replaying };

  // In the hook: true when the key is held (the hook eats it). `extra` is the key's
  // dwExtraInfo; `passOn` is the program's own marker for keys it presses itself.
  bool OnKey(const HeldKey& key, uintptr_t extra, uintptr_t passOn, uint64_t now);
  // The Windows key opens the menu: hold on until MenuReady.
  void MenuOpening(uint64_t now);
  // The search box has the keyboard, or the Windows key opened nothing: the held keys go.
  std::vector<HeldKey> Release(uint64_t now);
  // Called now and then: keys held too long are let go (returned), so none is stuck.
  std::vector<HeldKey> Tick(uint64_t now);

  // Tick has keys to let go now.
  bool Due(uint64_t now) const { return state_ != State::Idle && now >= deadline_; }
  State CurrentState() const { return state_; }
  bool Waiting() const { return state_ != State::Idle; }

 private:
  std::vector<HeldKey> StartReplay(uint64_t now);

  State state_ = State::Idle;
  bool windowsKeyDown_ = false;
  uint64_t deadline_ = 0;
  size_t inFlight_ = 0;  // handed on, not yet seen again
  std::vector<HeldKey> held_;
};

}  // namespace menuvo::startmenu
