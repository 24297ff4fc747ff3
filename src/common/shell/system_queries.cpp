/*
 * Answers questions about the taskbar, the foreground window, the Windows release, the process and
 * version resources, each by direct system calls. Taskbar questions first find the window through
 * FindTaskbarWindow, then consult the appbar interface and the window's monitor; the ...Of
 * variants take a window already found. Release and version answers read a file's version resource
 * through ReadVersionBlock and hand the text to the pure helpers of shell_logic.h.
 */
#include "common/shell/system_queries.h"

#include <shellapi.h>

#include <vector>

#include "common/shell/shell_logic.h"
#include "common/text/text.h"

namespace menuvo::shell {
namespace {

// Looks the export up only in a module already loaded in the process, without loading it; the
// result is null when either the module or the name is missing. Callers keep the result in a
// static, so each lookup runs once per process.
template <typename Fn>
Fn LookupProc(const wchar_t* module, const char* name) {
  const HMODULE handle = GetModuleHandleW(module);
  return handle ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(handle, name)))
                : nullptr;
}

struct TaskbarSearch {
  HWND visible = nullptr;
  HWND any = nullptr;
};

// Enumeration callback: windows of other classes are ignored, the first tray window is kept in
// any, and the enumeration stops (returns FALSE) at the first visible tray window with a positive
// width and height.
BOOL CALLBACK CollectTaskbar(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<TaskbarSearch*>(param);
  wchar_t name[64] = {};
  if (!GetClassNameW(window, name, int(std::size(name))) || wcscmp(name, L"Shell_TrayWnd") != 0)
    return TRUE;
  if (!search->any) search->any = window;
  RECT rect{};
  if (IsWindowVisible(window) && GetWindowRect(window, &rect) && rect.right > rect.left &&
      rect.bottom > rect.top) {
    search->visible = window;
    return FALSE;
  }
  return TRUE;
}

// Without a window, the primary monitor is found through the point (0, 0). If the monitor cannot
// be read, the whole primary screen from the system metrics stands in for both the monitor and the
// work area.
RECT MonitorRectOf(HWND window, bool workArea) {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  const HMONITOR monitor = window ? MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY)
                                  : MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
  if (!GetMonitorInfoW(monitor, &info)) {
    RECT rect{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return rect;
  }
  return workArea ? info.rcWork : info.rcMonitor;
}

}  // namespace

HWND FindTaskbarWindow() {
  TaskbarSearch search;
  EnumWindows(CollectTaskbar, reinterpret_cast<LPARAM>(&search));
  return search.visible ? search.visible : search.any;
}

int GetTaskbarEdge() { return GetTaskbarEdgeOf(FindTaskbarWindow()); }

int GetTaskbarEdgeOf(HWND taskbar) {
  APPBARDATA data{};
  data.cbSize = sizeof(data);
  const bool answered = SHAppBarMessage(ABM_GETTASKBARPOS, &data) != 0;
  // Where the answer is not the taskbar window's own rectangle (an emulated or replaced
  // shell), the window tells the edge by where it sits on its monitor.
  RECT windowRect{};
  // The appbar edge is used when the window is hidden or absent, or when the appbar answer equals
  // the window's rectangle. Otherwise the window's own position decides: a visible bar at
  // (0,1040)-(1920,1080) on a 1920x1080 monitor is wider than tall with its centre near the
  // bottom, so it gives bottom.
  if (taskbar && IsWindowVisible(taskbar) && GetWindowRect(taskbar, &windowRect) &&
      !(answered && EqualRect(&windowRect, &data.rc)))
    return EdgeFromRects(windowRect, MonitorRectOf(taskbar, false));
  return answered ? EdgeFromAppbarEdge(data.uEdge) : kEdgeBottom;
}

RECT GetTaskbarWorkArea() { return GetTaskbarWorkAreaOf(FindTaskbarWindow()); }

RECT GetTaskbarWorkAreaOf(HWND taskbar) { return MonitorRectOf(taskbar, true); }

bool IsTaskbarAutoHide() {
  APPBARDATA data{};
  data.cbSize = sizeof(data);
  return (SHAppBarMessage(ABM_GETSTATE, &data) & ABS_AUTOHIDE) != 0;
}

std::wstring GetForegroundClassName() {
  wchar_t name[261] = {};
  const HWND window = GetForegroundWindow();
  if (!window) return {};
  // GetClassNameW returns the copied length, or 0 on failure, so a failed call gives an empty
  // string.
  return std::wstring(name, GetClassNameW(window, name, 261));
}

void SwitchToWindow(HWND window, bool altTab) {
  using SwitchFn = void(WINAPI*)(HWND, BOOL);
  static const auto switchTo = LookupProc<SwitchFn>(L"user32.dll", "SwitchToThisWindow");
  if (switchTo) switchTo(window, altTab);
}

bool ForceForegroundWindow(HWND window) {
  if (!IsWindow(window)) return false;
  if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
  if (GetForegroundWindow() == window) return true;
  const DWORD foregroundThread = GetWindowThreadProcessId(GetForegroundWindow(), nullptr);
  const DWORD windowThread = GetWindowThreadProcessId(window, nullptr);
  // Joining the input of the foreground thread and the window's thread lets SetForegroundWindow
  // take effect from a thread that does not own the foreground. No join is made when both are the
  // same thread or there is no foreground window.
  const bool attach = foregroundThread && foregroundThread != windowThread;
  if (attach) AttachThreadInput(windowThread, foregroundThread, TRUE);
  BringWindowToTop(window);
  SetForegroundWindow(window);
  if (attach) AttachThreadInput(windowThread, foregroundThread, FALSE);
  if (GetForegroundWindow() != window) {
    // Second try: the foreground lock timeout is read, set to zero for the attempt, then restored,
    // and each change is broadcast.
    DWORD timeout = 0;
    SystemParametersInfoW(SPI_GETFOREGROUNDLOCKTIMEOUT, 0, &timeout, 0);
    SystemParametersInfoW(SPI_SETFOREGROUNDLOCKTIMEOUT, 0, nullptr, SPIF_SENDCHANGE);
    BringWindowToTop(window);
    SetForegroundWindow(window);
    SystemParametersInfoW(SPI_SETFOREGROUNDLOCKTIMEOUT, 0, reinterpret_cast<PVOID>(uintptr_t(timeout)),
                          SPIF_SENDCHANGE);
  }
  return GetForegroundWindow() == window;
}

int GetWindowsRelease() {
  wchar_t system[MAX_PATH] = {};
  const UINT length = GetSystemDirectoryW(system, MAX_PATH);
  const std::wstring kernel = std::wstring(system, length) + L"\\kernel32.dll";
  return WindowsReleaseFromVersion(GetFileVersionNumbers(kernel));
}

bool IsWow64() {
  using IsWow64Fn = BOOL(WINAPI*)(HANDLE, PBOOL);
  static const auto query = LookupProc<IsWow64Fn>(L"kernel32.dll", "IsWow64Process");
  BOOL wow64 = FALSE;
  return query && query(GetCurrentProcess(), &wow64) && wow64;
}

DWORD GetSessionId() {
  using SessionFn = BOOL(WINAPI*)(DWORD, DWORD*);
  static const auto query = LookupProc<SessionFn>(L"kernel32.dll", "ProcessIdToSessionId");
  DWORD session = 0;
  if (!query || !query(GetCurrentProcessId(), &session)) return 0;
  return session;
}

std::wstring GetSystemDriveRoot() {
  wchar_t system[MAX_PATH] = {};
  const UINT length = GetSystemDirectoryW(system, MAX_PATH);
  // Only a system path with a drive letter gives a root, e.g. "C:\Windows\system32" gives "C:\"; a
  // shorter path, or one without a colon as its second unit, gives empty.
  if (length < 2 || system[1] != L':') return {};
  return std::wstring(system, 2) + L"\\";
}

std::wstring SystemFilePath(const std::wstring& fileName) {
  wchar_t system[MAX_PATH] = {};
  const UINT length = GetSystemDirectoryW(system, MAX_PATH);
  // A return of MAX_PATH or more is the size the path would need, so the buffer did not hold it.
  if (length == 0 || length >= MAX_PATH) return {};
  return std::wstring(system, length) + L"\\" + fileName;
}

namespace {

std::vector<BYTE> ReadVersionBlock(const std::wstring& file) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &ignored);
  if (size == 0) return {};
  std::vector<BYTE> block(size);
  if (!GetFileVersionInfoW(file.c_str(), 0, size, block.data())) return {};
  return block;
}

}  // namespace

std::wstring GetFileVersionText(const std::wstring& file) {
  const std::vector<BYTE> block = ReadVersionBlock(file);
  if (block.empty()) return L"Unknown";
  struct Translation {
    WORD language, codePage;
  };
  Translation* translations = nullptr;
  UINT length = 0;
  // The translation table lists language and code-page pairs; a length below one pair's four bytes
  // means there is none. Only the first pair builds the key, e.g. language 0x0409 with code page
  // 0x04b0 gives \StringFileInfo\040904b0\FileVersion.
  if (!VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation",
                      reinterpret_cast<void**>(&translations), &length) ||
      length < sizeof(Translation))
    return L"Unknown";
  wchar_t key[64];
  swprintf(key, std::size(key), L"\\StringFileInfo\\%04x%04x\\FileVersion",
           translations[0].language, translations[0].codePage);
  wchar_t* value = nullptr;
  if (!VerQueryValueW(block.data(), key, reinterpret_cast<void**>(&value), &length) || !value ||
      length == 0)
    return L"Unknown";
  // The reported length may count the terminating null, so wcsnlen bounds the copy at the first
  // null.
  return std::wstring(value, wcsnlen(value, length));
}

std::wstring GetFileVersionNumbers(const std::wstring& file) {
  const std::vector<BYTE> block = ReadVersionBlock(file);
  if (block.empty()) return {};
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) ||
      length < sizeof(VS_FIXEDFILEINFO))
    return {};
  return FormatVersionNumbers(fixed->dwFileVersionMS, fixed->dwFileVersionLS);
}

}  // namespace menuvo::shell
