#include <gtest/gtest.h>

#include <vector>

#include "common/shell/accent_color.h"
#include "common/shell/file_times.h"
#include "common/shell/processes.h"
#include "common/shell/service_requests.h"
#include "common/shell/system_queries.h"
#include "common/shell/taskbar_provider.h"
#include "common/ini/taskbar_info.h"
#include "common/shell/user_name.h"
#include "common/text/text.h"
#include "common/win/files.h"
#include "common/win/handles.h"
#include "common/win/registry.h"
#include "test_support.h"

namespace menuvo::shell {
namespace {

using testing::NewScratchFolder;
using testing::WriteBytes;

win::UniqueWindow MakeWindow(const wchar_t* className, const wchar_t* caption, WNDPROC proc,
                             RECT rect, bool visible) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = proc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = className;
  RegisterClassW(&windowClass);
  return win::UniqueWindow(CreateWindowExW(
      WS_EX_TOOLWINDOW, className, caption, WS_POPUP | (visible ? WS_VISIBLE : 0), rect.left,
      rect.top, rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr,
      GetModuleHandleW(nullptr), nullptr));
}

TEST(SystemQueries, TaskbarEdgeFollowsTheVisibleTaskbarWindow) {
  RECT screen{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &screen, 0);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
  const RECT m = monitor.rcMonitor;
  // A hidden, empty one comes first, as Wine's own explorer makes it; it must not count.
  const auto hidden = MakeWindow(L"Shell_TrayWnd", L"", DefWindowProcW, RECT{0, 0, 0, 0}, false);
  auto taskbar = MakeWindow(L"Shell_TrayWnd", L"", DefWindowProcW,
                            RECT{m.left, m.bottom - 40, m.right, m.bottom}, true);
  ASSERT_TRUE(taskbar.Valid());
  EXPECT_EQ(FindTaskbarWindow(), taskbar.Get());
  struct Case {
    RECT rect;
    int edge;
  } cases[] = {
      {{m.left, m.bottom - 40, m.right, m.bottom}, 1},
      {{m.left, m.top, m.left + 60, m.bottom}, 2},
      {{m.left, m.top, m.right, m.top + 40}, 3},
      {{m.right - 60, m.top, m.right, m.bottom}, 4},
  };
  for (const Case& c : cases) {
    SetWindowPos(taskbar.Get(), nullptr, c.rect.left, c.rect.top, c.rect.right - c.rect.left,
                 c.rect.bottom - c.rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(GetTaskbarEdge(), c.edge);
  }
  // The settings getters ask the same question once the provider is installed.
  InstallTaskbarInfo();
  EXPECT_EQ(ini::CurrentTaskbarInfo().Edge(), 4);
  const RECT work = ini::CurrentTaskbarInfo().WorkArea();
  EXPECT_TRUE(EqualRect(&work, &monitor.rcWork));
  ini::SetTaskbarInfo(nullptr);
}

// The release by the rule: 6.2 is Windows 8 (0), 6.3 Windows 8.1 (1), anything else -1.
int ReleaseOf(int major, int minor) {
  if (major == 6 && minor == 2) return 0;
  if (major == 6 && minor == 3) return 1;
  return -1;
}

TEST(SystemQueries, WindowsReleaseFollowsTheKernelsFileVersion) {
  // The kernel's fixed file version, read here without the code under test.
  const wchar_t* kernel = L"C:\\windows\\system32\\kernel32.dll";
  DWORD ignored = 0;
  std::vector<BYTE> block(GetFileVersionInfoSizeW(kernel, &ignored));
  ASSERT_FALSE(block.empty());
  ASSERT_TRUE(GetFileVersionInfoW(kernel, 0, DWORD(block.size()), block.data()));
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT size = 0;
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &size));
  const int major = HIWORD(fixed->dwFileVersionMS), minor = LOWORD(fixed->dwFileVersionMS);
  // The version the system reports is not what decides: it cannot tell 8.1 from 8 on real
  // systems. Here the prefix reports 6.3 while Wine's kernel32 carries 10.0, so a query
  // that used the reported version would answer 1.
  OSVERSIONINFOW reported{sizeof reported};
  using RtlGetVersionFn = LONG(WINAPI*)(OSVERSIONINFOW*);
  const auto rtlGetVersion = reinterpret_cast<RtlGetVersionFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlGetVersion")));
  ASSERT_NE(rtlGetVersion, nullptr);
  rtlGetVersion(&reported);
  std::printf("kernel32 file version %d.%d, reported %lu.%lu\n", major, minor,
              reported.dwMajorVersion, reported.dwMinorVersion);
  EXPECT_EQ(GetWindowsRelease(), ReleaseOf(major, minor));
}

TEST(SystemQueries, ProcessFacts) {
  EXPECT_EQ(GetSystemDriveRoot(), L"C:\\");
  EXPECT_FALSE(IsWow64());  // built as 64-bit code
  DWORD session = 0;
  ProcessIdToSessionId(GetCurrentProcessId(), &session);
  EXPECT_EQ(GetSessionId(), session);
}

TEST(SystemQueries, FileVersionFromTheResource) {
  EXPECT_EQ(GetFileVersionText(win::ExePath()), L"1.2.3.4-test");
  EXPECT_EQ(GetFileVersionNumbers(win::ExePath()), L"1.2.3.4");
  const std::wstring plain = NewScratchFolder(L"version") + L"plain.dll";
  WriteBytes(plain, "not a program");
  EXPECT_EQ(GetFileVersionText(plain), L"Unknown");
  EXPECT_EQ(GetFileVersionNumbers(plain), L"");
  EXPECT_EQ(GetFileVersionText(plain + L".missing"), L"Unknown");
}

TEST(SystemQueries, FileAgesWithinADay) {
  const std::wstring file = NewScratchFolder(L"age") + L"new.lnk";
  WriteBytes(file, "x");
  // A file made now was created within a day. (Wine keeps no settable creation time on
  // Linux file systems, so older creation times are shown through the file-time test.)
  EXPECT_TRUE(IsCreatedWithinDay(file));
  EXPECT_FALSE(IsCreatedWithinDay(file + L".missing"));
  EXPECT_EQ(GetFileTimeOf(file + L".missing", 0), 0);
  const int64_t hour = 3600 * kTicksPerSecond;
  const std::pair<int64_t, bool> cases[] = {
      {-23 * hour, true}, {23 * hour, true}, {-25 * hour, false}, {-48 * hour, false},
      {25 * hour, false}};
  for (const auto& [offset, expected] : cases) {
    const int64_t utc = testing::NowUtcTicks() + offset;
    EXPECT_EQ(IsFileTimeWithinDay(FILETIME{DWORD(uint64_t(utc)), DWORD(uint64_t(utc) >> 32)}),
              expected)
        << offset / hour;
  }
  // The last write time is read as local time.
  const int64_t written = testing::NowUtcTicks() - 100 * hour;
  const FILETIME utc{DWORD(uint64_t(written)), DWORD(uint64_t(written) >> 32)};
  {
    win::UniqueFile handle(CreateFileW(file.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr,
                                       OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(SetFileTime(handle.Get(), nullptr, nullptr, &utc));
  }
  EXPECT_EQ(GetFileTimeOf(file, 1), ToLocalTime(utc));
}

TEST(SystemQueries, AccentColourFromTheRegistryWhenTheWindowManagerCannotTell) {
  const std::wstring dwm = L"Software\\Microsoft\\Windows\\DWM";
  win::DeleteRegTree(HKEY_CURRENT_USER, dwm);
  COLORREF color = RGB(1, 2, 3);
  EXPECT_FALSE(GetSystemAccentColor(color));
  EXPECT_EQ(color, RGB(1, 2, 3));
  const auto key = win::RegKey::Create(HKEY_CURRENT_USER, dwm);
  ASSERT_TRUE(key.WriteDword(L"ColorizationColor", 0xC4112233));
  EXPECT_TRUE(GetSystemAccentColor(color));
  EXPECT_EQ(color, RGB(0x11, 0x22, 0x33));  // no balance: 100
  ASSERT_TRUE(key.WriteDword(L"ColorizationColorBalance", 50));
  EXPECT_TRUE(GetSystemAccentColor(color));
  EXPECT_EQ(color, RGB(119, 136, 153));
  win::DeleteRegTree(HKEY_CURRENT_USER, dwm);
}

struct Received {
  ULONG_PTR code = 0;
  DWORD bytes = 0;
  std::wstring text;
} received;

LRESULT CALLBACK ServiceProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COPYDATA) {
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    received.code = data->dwData;
    received.bytes = data->cbData;
    // The whole announced block must be readable; the text ends at its terminator.
    const auto* chars = static_cast<const wchar_t*>(data->lpData);
    received.text.assign(chars, wcsnlen(chars, data->cbData / sizeof(wchar_t)));
    return 1;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

TEST(ServiceRequests, CopyDataWithTheAnnouncedByteCount) {
  RequestProperties(L"C:\\nobody\\listens.lnk");  // no window: nothing happens
  const auto service = MakeWindow(L"TfrmZorvik_Servira", L"Zorvik_Menuvo_Servira", ServiceProc,
                                  RECT{0, 0, 10, 10}, false);
  ASSERT_TRUE(service.Valid());
  const std::wstring path = L"C:\\Users\\me\\Start Menu\\Programs\\\u00c9diteur.lnk";
  RequestProperties(path);
  EXPECT_EQ(received.code, 3536u);
  EXPECT_EQ(received.bytes, 2 * path.size() + 8);
  EXPECT_EQ(received.text, path);
  ReportRightClick(L"x");
  EXPECT_EQ(received.code, 3535u);
  EXPECT_EQ(received.bytes, 10u);
  EXPECT_EQ(received.text, L"x");
}

TEST(Processes, PrivilegesAndRebootMoves) {
  EXPECT_TRUE(EnableDebugPrivilege(true));
  EXPECT_TRUE(EnableDebugPrivilege(false));
  const std::wstring file = NewScratchFolder(L"reboot") + L"doomed.tmp";
  WriteBytes(file, "x");
  ASSERT_TRUE(MoveFileAtReboot(file, L"", 1));
  EXPECT_FALSE(MoveFileAtReboot(file, L"", 3));  // unknown mode does nothing
  const auto key = win::RegKey::Open(HKEY_LOCAL_MACHINE,
                                     L"System\\CurrentControlSet\\Control\\Session Manager");
  const auto pending = key.ReadBinary(L"PendingFileRenameOperations");
  ASSERT_TRUE(pending.has_value());
  const std::wstring operations(reinterpret_cast<const wchar_t*>(pending->data()),
                                pending->size() / sizeof(wchar_t));
  EXPECT_NE(text::FindNoCase(operations, L"doomed.tmp"), std::wstring::npos);
}

TEST(SystemQueries, ForegroundAndUserName) {
  const auto window = MakeWindow(L"MenuvoForegroundProbe", L"probe", DefWindowProcW,
                                 RECT{100, 100, 300, 200}, true);
  EXPECT_TRUE(ForceForegroundWindow(window.Get()));
  EXPECT_EQ(GetForegroundClassName(), L"MenuvoForegroundProbe");
  wchar_t user[257] = {};
  DWORD size = 257;
  GetUserNameW(user, &size);
  // Wine's management service lists no accounts: the plain user name is the answer.
  const std::wstring fullName = GetUserFullName();
  EXPECT_FALSE(fullName.empty());
  std::printf("full name: %ls (user %ls)\n", fullName.c_str(), user);
}

}  // namespace
}  // namespace menuvo::shell
