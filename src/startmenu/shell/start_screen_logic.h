#pragma once
// The start-screen watcher's decisions: its flags, what ToggleStartScreenPanel does with
// them and what the low-level mouse hook does with a click. Pure, so tables can test them.
#include <windows.h>

#include <mutex>
#include <string>

namespace menuvo::startmenu {

struct StartScreenFlags {
  bool closing = false;            // a close of the start screen is under way
  bool launcherShown = false;      // the start screen is shown
  bool launcherOnPrimary = true;   // ... on the primary monitor
  bool switchListActive = false;   // the app switch list was in front while it was hidden
  bool takenFullScreen = false;    // stretched over the taskbar's monitor by "Switch to Metro"
};

// The flags shared by the hooks (UI thread) and the closing threads. Writes take the lock;
// readers take a snapshot.
class StartScreenState {
 public:
  StartScreenFlags Get() const {
    std::lock_guard guard(lock_);
    return flags_;
  }
  template <typename Change>
  void Update(Change&& change) {
    std::lock_guard guard(lock_);
    change(flags_);
  }

 private:
  mutable std::mutex lock_;
  StartScreenFlags flags_;
};

enum class ToggleAction {
  None,          // nothing to do (a close is under way, or a click while shown)
  CloseAndWait,  // close synchronously and wait for the popup-end event
  Close,         // close synchronously
  ShowPanel,     // show the start screen as a panel
};

struct ToggleInput {
  bool launcherExists = false;
  bool launcherEnabled = false;
  bool byMouse = false;
  int monitorCount = 1;
};

// Decides ToggleStartScreenPanel; also applies the flag changes that come with the decision.
ToggleAction DecideToggle(StartScreenFlags& flags, const ToggleInput& input);

// What the mouse hook sees of one event.
struct MouseEventView {
  UINT message = 0;
  std::wstring foregroundClass;   // empty: no foreground window
  std::wstring classUnderCursor;
  std::wstring classAtEventPoint;
  bool onPrimaryMonitor = true;
  bool launcherExists = false;
  bool cursorInsideLauncher = false;  // strictly inside the start-screen window
};

struct MouseDecision {
  bool callNextHook = true;        // false: answer 0 without calling the next hook
  bool closeAsync = false;         // close the start screen on a short-lived thread
  bool stretchUnderMouse = false;  // stretch the start screen over the monitor under the mouse
};

// Decides one mouse event; updates switchListActive as the event requires.
MouseDecision DecideMouseEvent(StartScreenFlags& flags, const MouseEventView& event);

}  // namespace menuvo::startmenu
