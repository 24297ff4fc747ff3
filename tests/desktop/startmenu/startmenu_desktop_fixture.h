#pragma once
// What the Start button's desktop tests share: Menuvo.exe with the taskbar double on a fresh
// profile, the windows they look for, clicks, settings and screenshots.
#include <windows.h>

#include <gtest/gtest.h>

#include <commctrl.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "common/protocol/messages.h"
#include "common/protocol/names.h"
#include "common/text/text.h"
#include "common/win/files.h"
#include "tests/desktop/companions/desktop_support.h"
#include "ui/picture.h"

namespace menuvo::startmenu::desktop_test {

using namespace std::chrono_literals;
using companions::desktop_test::FreshTempFolder;
using companions::desktop_test::Process;
using companions::desktop_test::ReadLog;
using companions::desktop_test::UseFreshCompanionLog;
using companions::desktop_test::WaitUntil;
using companions::desktop_test::ClickAt;
using companions::desktop_test::ClickUntil;
using companions::desktop_test::MouseButtons;
using companions::desktop_test::MoveCursor;

inline std::wstring Dist() { return win::IncludeTrailingBackslash(win::GetEnv(L"MENUVO_DIST")); }

inline HWND VisibleTaskbar() {
  HWND found = nullptr;
  EnumWindows([](HWND w, LPARAM out) -> BOOL {
    wchar_t cls[64];
    RECT r;
    if (GetClassNameW(w, cls, 64) && std::wstring(cls) == protocol::kTaskbarClass &&
        IsWindowVisible(w) && GetWindowRect(w, &r) && r.right > r.left) {
      *reinterpret_cast<HWND*>(out) = w;
      return FALSE;
    }
    return TRUE;
  }, LPARAM(&found));
  return found;
}
inline HWND Button() { return FindWindowW(protocol::kStartButtonClass, protocol::kStartButtonCaption); }
inline HWND Menu() { return FindWindowW(protocol::kMenuWindowClass, protocol::kMenuWindowCaption); }

// Five seconds after it appears the Start button brings itself to the front once; scenarios
// that need the foreground for another window start after that, so it is not taken midway.
inline bool WaitForButtonsFirstTurnInFront() {
  return WaitUntil([] { return GetForegroundWindow() == Button(); }, std::chrono::seconds(10));
}
// The menu's search box: its one edit control.
inline HWND SearchBox() {
  HWND found = nullptr;
  EnumChildWindows(Menu(), [](HWND w, LPARAM out) -> BOOL {
    wchar_t cls[32];
    if (GetClassNameW(w, cls, 32) && _wcsicmp(cls, L"Edit") == 0) {
      *reinterpret_cast<HWND*>(out) = w;
      return FALSE;
    }
    return TRUE;
  }, LPARAM(&found));
  return found;
}
inline RECT RectOf(HWND w) {
  RECT r{};
  GetWindowRect(w, &r);
  return r;
}

// The whole screen, once a menu hidden just now has left it (see WaitForWindowThread).
inline void Screenshot(const std::wstring& name) {
  if (HWND menu = Menu()) companions::desktop_test::WaitForWindowThread(menu);
  companions::desktop_test::SaveScreenshot(L"startmenu", name);
}

// One desktop: a fresh profile folder, the taskbar double and Menuvo.exe.
class Desktop {
 public:
  explicit Desktop(const std::wstring& taskbarArgs) {
    profile_ = FreshTempFolder(L"menuvo_profile");
    SetEnvironmentVariableW(L"USERPROFILE", profile_.c_str());
    log_ = UseFreshCompanionLog(L"menuvo_desktop");
    // The previous test's taskbar must be gone, or the program could find that one.
    EXPECT_TRUE(WaitUntil([] { return VisibleTaskbar() == nullptr; }, 10s));
    taskbar_ = std::make_unique<Process>(Dist() + L"TaskbarDouble.exe", taskbarArgs);
    EXPECT_TRUE(WaitUntil([] { return VisibleTaskbar() != nullptr; }, 10s));
  }
  ~Desktop() {
    // Ended the way the user ends it, so it stops the service it started; a service left
    // running would keep the test's output open after the test ended.
    if (menuvo_ && menuvo_->Running() && Button()) {
      PostMessageW(Button(), protocol::kMsgExitFromButton, 0, 0);
      WaitUntil([&] { return !menuvo_->Running(); }, 10s);
    }
    menuvo_.reset();
    // A service the program started and could not stop (it crashed or was killed) is closed.
    auto service = [] {
      return FindWindowW(protocol::kServiceWindowClass, protocol::kServiceWindowCaption);
    };
    if (HWND s = service()) PostMessageW(s, WM_CLOSE, 0, 0);
    WaitUntil([&] { return service() == nullptr; }, 5s);
    // Closed as a window is, so it leaves the shell's list of appbars; killed only when it
    // does not go.
    if (HWND bar = VisibleTaskbar(); bar && taskbar_->Running()) {
      DWORD owner = 0;
      GetWindowThreadProcessId(bar, &owner);
      if (owner == taskbar_->Id()) PostMessageW(bar, WM_CLOSE, 0, 0);
      taskbar_->WaitForExit(5s);
    }
    taskbar_.reset();
    WaitUntil([] { return Button() == nullptr && VisibleTaskbar() == nullptr; }, 10s);
  }
  // In a job when given: whatever the program starts (folder windows, tools) is in it too.
  void StartMenuvo(companions::desktop_test::ProcessJob* job = nullptr) {
    menuvo_ = std::make_unique<Process>(Dist() + L"Menuvo.exe", L"", job);
    ASSERT_TRUE(WaitUntil([] { return Button() && IsWindowVisible(Button()); }, 20s))
        << "no Start button\n" << Log();
  }
  // The program has read the taskbar hook's answer, so it takes clicks and the Windows key.
  // The taskbar logs its answer as it posts it, before the program has read it (a message
  // sent to the program meanwhile overtakes it). The program counts unanswered beats up from
  // 0 and starts at 0 again only when it reads an answer: a beat of 0 logged after the first
  // answer shows that one was read.
  bool HeartbeatAnswered() {
    const std::string log = Log();
    const size_t answered = log.find(" answered");
    return answered != std::string::npos && log.find("heartbeat 0 ", answered) != std::string::npos;
  }
  std::string Log() const { return ReadLog(log_); }
  Process* Menuvo() { return menuvo_.get(); }
  const std::wstring& Profile() const { return profile_; }

 private:
  std::wstring profile_, log_;
  std::unique_ptr<Process> taskbar_, menuvo_;
};

inline void WriteMainIni(const std::wstring& profile, const wchar_t* key, const wchar_t* value) {
  const std::wstring folder = profile + L"AppData\\LocalLow\\Zorvik\\Menuvo\\";
  win::ForceDirectories(folder);
  WritePrivateProfileStringW(L"Main", key, value, (folder + L"Main.ini").c_str());
}

inline std::string ReadText(const std::wstring& path) {
  std::ifstream in(text::WideToUtf8(path), std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

// Traces of the programs started from here go to a file of this test.
inline std::wstring UseFreshTraceFile(const std::wstring& stem) {
  const std::wstring path = FreshTempFolder(stem) + L"trace.log";
  SetEnvironmentVariableW(L"MENUVO_TRACE_FILE", path.c_str());
  return path;
}

inline HWND StartScreen() { return FindWindowW(protocol::kStartScreenClass, nullptr); }

// The desktop behind every window: a "WorkerW" window with the shell's icon list
// ("SysListView32") filling the screen, as the shell's desktop is; a click on the desktop
// lands on it.
class DesktopSurface {
  static constexpr wchar_t kSurfaceClass[] = L"WorkerW";

 public:
  DesktopSurface() {
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&icc);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kSurfaceClass;
    RegisterClassExW(&wc);
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    window_ = CreateWindowExW(WS_EX_TOOLWINDOW, kSurfaceClass, L"Desktop",
                              WS_POPUP | WS_VISIBLE, 0, 0, w, h, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE, 0, 0, w, h, window_, nullptr,
                    GetModuleHandleW(nullptr), nullptr);
    SetWindowPos(window_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  ~DesktopSurface() { DestroyWindow(window_); }

 private:
  HWND window_ = nullptr;
};

inline POINT CenterOf(HWND w) {
  const RECT r = RectOf(w);
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

inline RECT MonitorRectOf(HWND w) {
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  GetMonitorInfoW(MonitorFromWindow(w, MONITOR_DEFAULTTOPRIMARY), &mi);
  return mi.rcMonitor;
}

inline bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace menuvo::startmenu::desktop_test
