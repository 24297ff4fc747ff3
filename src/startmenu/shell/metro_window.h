#pragma once
// TMetroWindow: the watcher over the Windows start screen (class "ImmersiveLauncher"). It
// follows the start screen's popup events, closes it when a click lands elsewhere, and in
// start-screen panel mode shows it as a panel beside the taskbar instead of the menu.
#include <windows.h>

#include <memory>

#include "startmenu/shell/app_context.h"
#include "startmenu/shell/start_screen_worker.h"

namespace menuvo::startmenu {

// The panel style that covers the taskbar's whole monitor ("Switch to Metro").
inline constexpr int kPanelStyleFullScreen = 4;

class MetroWindow {
 public:
  // Finds the start screen, saves its rectangle and installs both hooks. One at a time.
  explicit MetroWindow(AppContext& app);
  // Removes the hooks and puts the start screen back to its saved rectangle.
  ~MetroWindow();
  MetroWindow(const MetroWindow&) = delete;
  MetroWindow& operator=(const MetroWindow&) = delete;

  // [Main] OpenMetroStyle when it is 0 to 4; another value keeps the previous style.
  void ReadStartScreenStyle();
  int StartScreenStyle() const { return startScreenStyle_; }

  // Marks the close under way and hands the close sequence to the worker (the user-interface
  // thread never waits out its pauses).
  void CloseStartScreen();
  void CloseAsync();  // the same, unless a close is under way
  void CloseIfShown();
  void ToggleStartScreenPanel(int style, int thickness, bool byMouse, bool byKey, int edge);
  void ShowStartScreenPanel();
  void StretchOverTaskbarMonitor();
  void StretchUnderMouse();
  // Puts the start screen back where it was when the watcher was made; show brings it up
  // too (when the watcher goes), a settings change only moves it.
  void RestoreSavedRect(bool show);

  bool HooksInstalled() const { return mouseHook_ && eventHook_; }

  static LRESULT CALLBACK MouseHookProc(int code, WPARAM wp, LPARAM lp);
  // The hook's own work on one event (public so a benchmark can time it in-process): false
  // answers 0 without calling the next hook.
  static bool PassesMouseEventOn(int code, WPARAM wp, LPARAM lp);

 private:
  static void CALLBACK EventHookProc(HWINEVENTHOOK hook, DWORD event, HWND window, LONG object,
                                     LONG child, DWORD thread, DWORD time);
  // One of the clicks the watcher acts on; false: answer 0 without passing it on.
  bool OnClick(UINT message, const MSLLHOOKSTRUCT& info);
  void OnEvent(DWORD event, HWND window);
  void OnFocusElsewhere(HWND window);
  void StretchOver(HMONITOR monitor);

  AppContext& app_;
  HWND launcher_ = nullptr;  // the start screen found at creation (may be null)
  RECT saved_{};
  HHOOK mouseHook_ = nullptr;
  HWINEVENTHOOK eventHook_ = nullptr;
  int panelStyle_ = 0;
  int startScreenStyle_ = 0;
  int thickness_ = 0;
  int edge_ = 1;
  std::unique_ptr<StartScreenWorker> worker_ = std::make_unique<StartScreenWorker>();
};

}  // namespace menuvo::startmenu
