#include "watchdog_state.h"

namespace menuvo::startmenu {

namespace {
constexpr int kUnansweredLimit = 9;        // more than this many unanswered ticks: timed out
constexpr LPARAM kHotCornerLevelLimit = 9;
constexpr int kHookProgramCheckTicks = 59;
}  // namespace

WatchdogActions WatchdogState::Tick() {
  WatchdogActions actions;
  actions.heartbeatToPost = heartbeat_;
  ++heartbeat_;
  ++hookProgramCounter_;
  if (heartbeat_ > kUnansweredLimit) {
    actions.hookTimedOut = true;
    heartbeat_ = 0;
  }
  actions.ensureHotCorners = hotCornerLevel_ > kHotCornerLevelLimit;
  if (hookProgramCounter_ > kHookProgramCheckTicks) {
    hookProgramCounter_ = 0;
    actions.checkHookProgram = true;
  }
  return actions;
}

bool WatchdogState::OnHeartbeatAnswer(LPARAM value) {
  // The value comes from another process: anything above the limit already means "timed
  // out at the next tick", so it is capped there and the counter cannot overflow.
  heartbeat_ = value < 0 ? 0 : value > kUnansweredLimit ? kUnansweredLimit + 1 : int(value);
  hookReady_ = true;
  const bool first = !firstAnswerSeen_;
  firstAnswerSeen_ = true;
  return first;
}

bool WatchdogState::TakeFirstHotCornerRequest() {
  const bool first = !hotCornerRequestSeen_;
  hotCornerRequestSeen_ = true;
  return first;
}

}  // namespace menuvo::startmenu
