#pragma once
// The companion watchdog's counters and what each one-second tick asks the program to do.
// The window code carries the actions out; this class only decides.
#include <windows.h>

namespace menuvo::startmenu {

struct WatchdogActions {
  int heartbeatToPost = 0;        // post 0xC98 (0, this) to the taskbar band
  bool hookTimedOut = false;      // ten ticks unanswered: restore the taskbar, restart companions
  bool ensureHotCorners = false;  // the hot-corner level asks for them every second
  bool checkHookProgram = false;  // a minute passed: start the hook program unless it runs
};

class WatchdogState {
 public:
  WatchdogActions Tick();
  // The hook component's answer (0xC98); true the first time, when room is made for the button.
  bool OnHeartbeatAnswer(LPARAM value);
  // 0xC99, and every start request sent to the hook program's server.
  void ResetHookProgramCounter() { hookProgramCounter_ = 0; }
  // 0xDC6.
  void SetHotCornerLevel(LPARAM level) { hotCornerLevel_ = level; }
  // 0x52C: true only the first time.
  bool TakeFirstHotCornerRequest();

  bool HookReady() const { return hookReady_; }
  int Heartbeat() const { return heartbeat_; }

 private:
  int heartbeat_ = 0;
  int hookProgramCounter_ = 0;
  LPARAM hotCornerLevel_ = 0;
  bool firstAnswerSeen_ = false;
  bool hotCornerRequestSeen_ = false;
  bool hookReady_ = false;
};

}  // namespace menuvo::startmenu
