/*
 * Drives the Start button's place on the live taskbar. Each call finds the taskbar and its band
 * again, reads their rectangles, layout and monitor from the system, and hands them to the
 * geometry functions, whose placements are applied with SetWindowPos. MakeRoomOnTaskbar moves the
 * band aside and shows the button, recording in app.buttonAwaitsTaskbar whether that finished.
 * ExitProgram calls RestoreTaskbar, which leaves a marker, tells the band and taskbar, stops the
 * companion processes and moves the band back; with terminate it also releases the Windows keys
 * and posts the quit.
 */
#include "taskbar_control.h"

#include <shellapi.h>

#include "common/protocol/messages.h"
#include "common/protocol/names.h"
#include "common/shell/processes.h"
#include "common/shell/shell_logic.h"
#include "common/shell/system_queries.h"
#include "common/win/files.h"
#include "common/win/trace.h"
#include "startmenu/shell/start_button.h"
#include "ui/ui_thread.h"

namespace menuvo::startmenu {

namespace {

RECT WindowRect(HWND window) {
  RECT r{};
  // Gives an all-zero rectangle when there is no window or it cannot be read.
  if (!window || !GetWindowRect(window, &r)) return RECT{};
  return r;
}

void MoveBand(HWND band, const BandPlacement& p) {
  // Only position and size change; activation and z-order are left alone.
  SetWindowPos(band, nullptr, p.x, p.y, p.width, p.height,
               SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOOWNERZORDER);
}

void PressKey(WORD key, bool down) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
  input.ki.dwExtraInfo = protocol::kSyntheticKeyMarker;
  SendInput(1, &input, sizeof input);
}

std::vector<MonitorArea> AllMonitors() {
  std::vector<MonitorArea> monitors;
  // The capture-less lambda converts to the callback type the call needs, and the vector travels
  // through the LPARAM; monitors whose info cannot be read are skipped, and TRUE keeps the
  // enumeration going.
  EnumDisplayMonitors(nullptr, nullptr, [](HMONITOR monitor, HDC, LPRECT, LPARAM out) -> BOOL {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(monitor, &info))
      reinterpret_cast<std::vector<MonitorArea>*>(out)->push_back(
          {info.rcMonitor, (info.dwFlags & MONITORINFOF_PRIMARY) != 0});
    return TRUE;
  }, reinterpret_cast<LPARAM>(&monitors));
  return monitors;
}

}  // namespace

TaskbarWindows FindTaskbar() {
  TaskbarWindows w;
  w.taskbar = shell::FindTaskbarWindow();
  // FindWindowExW with a parent searches only that window's direct children; without a taskbar no
  // band lookup is made.
  if (w.taskbar) w.band = FindWindowExW(w.taskbar, nullptr, protocol::kTaskbarBandClass, nullptr);
  return w;
}

bool IsUsableTaskbar(HWND taskbar) {
  RECT r{};
  // Both width and height must be positive; a visible window with an empty rectangle fails.
  return taskbar && IsWindowVisible(taskbar) && GetWindowRect(taskbar, &r) && r.right > r.left &&
         r.bottom > r.top;
}

std::optional<TaskbarLayout> ReadTaskbarLayout(HWND taskbar) {
  RECT rect{};
  if (!taskbar || !GetWindowRect(taskbar, &rect)) return std::nullopt;
  TaskbarLayout layout{};
  layout.edge = shell::GetTaskbarEdge();
  layout.rtl = (GetWindowLongW(taskbar, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
  layout.taskbar = rect;
  const auto monitor = MonitorNearestTaskbar(AllMonitors(), rect);
  // With no monitor enumerated, the primary screen's full size from the origin is used.
  layout.monitor = monitor ? *monitor : RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  return layout;
}

std::optional<POINT> PlaceButtonOnTaskbar(HWND button) {
  RECT buttonRect{};
  if (!button || !GetWindowRect(button, &buttonRect)) return std::nullopt;
  const auto layout = ReadTaskbarLayout(FindTaskbar().taskbar);
  if (!layout) return std::nullopt;
  // Only the button's size feeds the calculation; its current position does not matter.
  return ButtonPosition(*layout, {buttonRect.right - buttonRect.left,
                                  buttonRect.bottom - buttonRect.top});
}

void MoveButtonOntoTaskbar(HWND button) {
  if (const auto p = PlaceButtonOnTaskbar(button)) {
    // Moves only; SWP_NOREDRAW and SWP_NOCOPYBITS skip repainting and copying during the move.
    SetWindowPos(button, nullptr, p->x, p->y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW | SWP_NOCOPYBITS);
  }
}

void MakeRoomOnTaskbar(AppContext& app) {
  const TaskbarWindows w = FindTaskbar();
  // Set first so every early return leaves the button marked as still waiting for the taskbar;
  // only a finished show clears it.
  app.buttonAwaitsTaskbar = true;
  if (!IsUsableTaskbar(w.taskbar)) {
    Trace(L"No taskbar to put the Start button on");
    return;
  }
  if (w.band) {
    const bool rtl = (GetWindowLongW(w.taskbar, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
    const RECT taskbar = WindowRect(w.taskbar);
    const RECT band = WindowRect(w.band);
    // No move when the band already leaves room for the button.
    if (const auto move = BandMoveForButton(shell::GetTaskbarEdge(), rtl, taskbar, band))
      MoveBand(w.band, *move);
  }
  // What waits is handled first, so the band's move has landed before the button shows.
  // The exit message may be among it: then its quit stays for the main loop, and the
  // button stays off the taskbar it has just given back.
  if (!ui::ProcessMessages() || app.terminating) return;
  // If showing fails, the button stays marked as waiting and the band is not told.
  if (app.button && !app.button->ShowOnTaskbar()) return;
  app.buttonAwaitsTaskbar = false;
  // Sent, but never waited on for ever: a hung shell must not hang the Start button.
  DWORD_PTR ignored = 0;
  if (w.band)
    SendMessageTimeoutW(w.band, protocol::kMsgRoomForButton, 1, 0, SMTO_ABORTIFHUNG, 2000, &ignored);
}

void RestoreTaskbar(AppContext& app) {
  // A marker for the companions: the Start button has let go of the taskbar.
  const std::wstring profile = win::GetEnv(L"USERPROFILE");
  // Without USERPROFILE the marker is skipped and the rest still runs.
  if (!profile.empty()) {
    const std::wstring folder = win::IncludeTrailingBackslash(profile) + L"AppData\\LocalLow\\";
    win::ForceDirectories(folder);
    // The file is written empty, so only its being there carries the marker.
    win::WriteFileAtomic(folder + L"ChangeTaskbarRect", "");
  }
  TaskbarWindows w = FindTaskbar();
  // Posted, not sent, so a hung shell cannot hold up the exit.
  if (w.band) PostMessageW(w.band, protocol::kMsgRoomForButton, 0, 0);
  if (w.taskbar) PostMessageW(w.taskbar, WM_NULL, 0, protocol::kTaskbarGoingAway);
  app.Send(protocol::kKelvraWin, app.WithSession(protocol::kTextKillSession));
  for (const wchar_t* name : {protocol::kSettingsExe, protocol::kService32Exe,
                              protocol::kService64Exe, protocol::kAboutExe,
                              protocol::kIndexerExe}) {
    shell::KillProcessesByName(name);
  }
  // Looked up again after the processes are killed, since the shell may have restarted in between.
  w = FindTaskbar();
  if (!w.taskbar || !w.band) return;
  // Only a taskbar without a Start button of its own gets the room back.
  if (!FindWindowExW(w.taskbar, nullptr, protocol::kTaskbarStartClass, nullptr)) {
    MoveBand(w.band, BandRestore(shell::GetTaskbarEdge(), WindowRect(w.taskbar),
                                 WindowRect(w.band)));
  }
  // Asks the band to repaint in its restored place.
  PostMessageW(w.band, WM_PAINT, 0, 0);
}

void ExitProgram(AppContext& app, bool terminate) {
  // Set before anything else, ahead of the taskbar being given back.
  app.closingAllowed = true;
  RestoreTaskbar(app);
  if (!terminate) return;
  // The hook component may hold a Windows-key press of ours; release both keys.
  PressKey(0x61, true);
  PressKey(VK_LWIN, false);
  PressKey(VK_RWIN, false);
  PressKey(0x61, false);
  // Set before the quit is posted, so a MakeRoomOnTaskbar pumping messages stops before showing
  // the button again.
  app.terminating = true;
  PostQuitMessage(0);
}

void StartCompanion(const AppContext& app, const wchar_t* file, const wchar_t* arguments,
                    int show) {
  const std::wstring path = app.exeFolder + file;
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  // No error dialogs, and the call does not return before the launch has completed.
  info.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
  info.lpVerb = L"open";
  info.lpFile = path.c_str();
  info.lpParameters = arguments;
  // The program's folder is the working folder; exeFolder must end with a separator because the
  // file name is appended to it directly.
  info.lpDirectory = app.exeFolder.c_str();
  info.nShow = show;
  if (!ShellExecuteExW(&info)) Trace(L"Start companion failed: ", path);
}

}  // namespace menuvo::startmenu
