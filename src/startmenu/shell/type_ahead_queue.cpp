#include "startmenu/shell/type_ahead_queue.h"

namespace menuvo::startmenu {

namespace {

constexpr uint16_t kLeftWindows = 0x5B, kRightWindows = 0x5C;

bool IsWindowsKey(uint16_t vk) { return vk == kLeftWindows || vk == kRightWindows; }

}  // namespace

bool TypeAheadQueue::OnKey(const HeldKey& key, uintptr_t extra, uintptr_t passOn, uint64_t now) {
  if (extra == kReplayMarker) {
    if (inFlight_ > 0 && --inFlight_ == 0 && state_ == State::Replaying) {
      // The handed-on keys are through; what came meanwhile goes the same way next.
      if (held_.empty())
        state_ = State::Idle;
      else
        deadline_ = now;
    }
    return false;
  }
  if (extra == passOn) return false;
  if (IsWindowsKey(key.vk)) {
    const bool repeat = !key.up && windowsKeyDown_;
    windowsKeyDown_ = !key.up;
    if (key.up || repeat) return false;
    if (state_ == State::Idle) {
      state_ = State::Holding;
      deadline_ = now + kDecisionMs;
    } else if (state_ != State::Replaying) {
      // A second Windows key closes the menu again: the held keys are let go (Tick).
      deadline_ = now;
    }
    return false;
  }
  if (state_ == State::Idle) return false;
  if (windowsKeyDown_ && !key.up && (state_ == State::Holding || state_ == State::Opening) && held_.empty()) {
    // A shortcut with the Windows key: nothing of it is for the search box.
    state_ = State::Idle;
    return false;
  }
  held_.push_back(key);
  return true;
}

void TypeAheadQueue::MenuOpening(uint64_t now) {
  if (state_ == State::Replaying) return;
  state_ = State::Opening;
  deadline_ = now + kReadyMs;
}

std::vector<HeldKey> TypeAheadQueue::StartReplay(uint64_t now) {
  std::vector<HeldKey> out;
  out.swap(held_);
  inFlight_ = out.size();
  if (out.empty()) {
    state_ = State::Idle;
  } else {
    state_ = State::Replaying;
    deadline_ = now + kReplayMs;
  }
  return out;
}

std::vector<HeldKey> TypeAheadQueue::Release(uint64_t now) {
  if (state_ == State::Idle) return {};
  if (state_ == State::Replaying) return {};  // the keys are on their way already
  return StartReplay(now);
}

std::vector<HeldKey> TypeAheadQueue::Tick(uint64_t now) {
  if (!Due(now)) return {};
  // Waited long enough, or the handed-on keys came back (or never will: another hook ate
  // them): whatever is held goes on now.
  return StartReplay(now);
}

}  // namespace menuvo::startmenu
