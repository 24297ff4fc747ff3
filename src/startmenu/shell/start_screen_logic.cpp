/*
 * Pure decisions for the start-screen watcher. DecideToggle chooses what a toggle request does and
 * DecideMouseEvent what the mouse hook does with one click, and each reads and changes the
 * StartScreenFlags the caller passes in. Windows are told apart only by their class names.
 */
#include "start_screen_logic.h"

#include "common/protocol/names.h"
#include "startmenu/shell/mouse_hook_filter.h"

namespace menuvo::startmenu {

namespace {

bool Is(const std::wstring& className, const wchar_t* expected) { return className == expected; }

// The filter's message constants must equal the window messages compared below, or the filtered
// events would miss these branches.
static_assert(kHookLeftButtonUp == WM_LBUTTONUP && kHookLeftDoubleClick == WM_LBUTTONDBLCLK &&
              kHookRightButtonDown == WM_RBUTTONDOWN && kHookRightButtonUp == WM_RBUTTONUP &&
              kHookRightDoubleClick == WM_RBUTTONDBLCLK);

bool Examined(UINT message) { return WatcherExamines(0, message, true); }

// Step 8: a click outside the start screen closes it, unless the switch list still holds it.
MouseDecision CloseUnlessSwitchList(StartScreenFlags& flags, const MouseEventView& event) {
  // A click on the Start button clears the switch-list hold, so that same click can close the
  // start screen.
  if (Is(event.classUnderCursor, protocol::kStartButtonClass)) flags.switchListActive = false;
  if (flags.switchListActive) return {};
  // Passes the event on, and closes asynchronously only while the start screen is shown.
  return {false, flags.launcherShown, false};
}

}  // namespace

ToggleAction DecideToggle(StartScreenFlags& flags, const ToggleInput& input) {
  // During a close, a toggle does nothing unless the start-screen window exists and is disabled,
  // which is read as the close having ended.
  if (flags.closing) {
    if (!input.launcherExists || input.launcherEnabled) return ToggleAction::None;
    // A close that never produced its popup event: the disabled window says it is gone.
    flags.launcherShown = false;
    flags.closing = false;
  }
  // Example: shown on the primary monitor with the switch list held, the answer is CloseAndWait
  // whatever the input says.
  if (flags.launcherShown && flags.switchListActive && flags.launcherOnPrimary)
    return ToggleAction::CloseAndWait;
  if (flags.launcherShown) {
    // With one monitor a close needs the switch list inactive; with several it is also allowed
    // while the start screen is off the primary monitor.
    const bool monitorsAllow = input.monitorCount <= 1
                                   ? !flags.switchListActive
                                   : !flags.switchListActive || !flags.launcherOnPrimary;
    // A mouse toggle closes only while the switch list is held; a keyboard toggle closes whenever
    // the window exists.
    if (input.launcherExists && (!input.byMouse || flags.switchListActive) && monitorsAllow)
      return ToggleAction::Close;
    return ToggleAction::None;
  }
  // Showing always starts with no switch-list hold.
  flags.switchListActive = false;
  return ToggleAction::ShowPanel;
}

MouseDecision DecideMouseEvent(StartScreenFlags& flags, const MouseEventView& event) {
  // Messages the shared filter skips, or events with no foreground window, are passed on with no
  // action.
  if (!Examined(event.message) || event.foregroundClass.empty()) return {};
  const std::wstring& fg = event.foregroundClass;
  // A right press always reaches the next hook; it also closes the start screen only when it lands
  // on the Start button while the start screen is foreground and shown.
  if (event.message == WM_RBUTTONDOWN) {
    const bool close = Is(event.classAtEventPoint, protocol::kStartButtonClass) &&
                       Is(fg, protocol::kStartScreenClass) && flags.launcherShown;
    return {true, close, false};
  }
  if (!flags.launcherShown) {
    // While hidden, a click with the switch list in front sets the hold and asks to stretch the
    // start screen over the monitor under the mouse.
    if (!Is(fg, protocol::kSwitchListClass)) return {};
    flags.switchListActive = true;
    return {true, false, true};
  }
  if (Is(fg, protocol::kSwitchListClass) || flags.closing) return {};
  const bool fromDesktopOrButton = Is(fg, protocol::kWorkerClass) ||
                                   Is(fg, protocol::kDesktopClass) ||
                                   Is(fg, protocol::kStartButtonClass);
  if (!fromDesktopOrButton) {
    if (event.onPrimaryMonitor) {
      // On the primary monitor only a click on the desktop surface closes the start screen,
      // and never one inside it.
      const bool desktopSurface = Is(event.classUnderCursor, L"Shell_LightDismissOverlay") ||
                                  Is(event.classUnderCursor, L"SysListView32");
      // {false, false, false} swallows the click: the hook answers 0 without calling the next
      // hook, and nothing closes.
      if (!desktopSurface) return {false, false, false};
      if (event.launcherExists && event.cursorInsideLauncher) return {false, false, false};
    } else if (Is(fg, protocol::kStartScreenClass)) {
      return {false, false, false};
    }
  }
  return CloseUnlessSwitchList(flags, event);
}

}  // namespace menuvo::startmenu
