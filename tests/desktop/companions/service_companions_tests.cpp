// The service, settings, start-screen and checker stand-ins on the virtual desktop.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "common/protocol/copy_data.h"
#include "common/protocol/messages.h"
#include "common/protocol/names.h"
#include "common/win/files.h"
#include "desktop_support.h"

namespace menuvo::companions::desktop_test {
namespace {

// Joins the MENUVO_DIST folder and a program name with one backslash; for example, a folder of
// C:\dist and Tunevo.exe give C:\dist\Tunevo.exe.
std::wstring DistExe(const wchar_t* name) { return win::GetEnv(L"MENUVO_DIST") + L"\\" + name; }

// The lambda stores each FindWindowW result in found, so the handle is still there after the wait
// ends. If WaitUntil gives up, found holds the last nullptr result, which callers check with
// ASSERT_NE.
HWND WaitForWindow(const wchar_t* cls, const wchar_t* caption) {
  HWND found = nullptr;
  WaitUntil([&] { return (found = FindWindowW(cls, caption)) != nullptr; });
  return found;
}

// Rereads the whole log on every call, so it can be polled inside WaitUntil. The match is a plain
// substring search, so expected lines that end in "\n" must match up to the end of a line.
bool Contains(const std::wstring& log, const char* line) {
  return ReadLog(log).find(line) != std::string::npos;
}

TEST(Servira, SendsTheControlPanelListAndChecksWhatItReceives) {
  const std::wstring log = UseFreshCompanionLog(L"servira");
  Process servira(DistExe(L"Servira64.exe"), L"/HotCorners");
  HWND service = WaitForWindow(protocol::kServiceWindowClass, protocol::kServiceWindowCaption);
  ASSERT_NE(service, nullptr);

  // Stands in for the menu's receiving window. It only accepts WM_COPYDATA, and its handle is what
  // the service is told to answer.
  Listener receiver(L"MenuvoTestCplReceiver", L"", WM_COPYDATA);
  std::set<std::wstring> names;
  int icons = 0, malformed = 0;
  bool done = false;
  // Each record is checked for the done marker first, then as a readable item, and anything else
  // counts as malformed. Returning 1 acknowledges every record, including malformed ones.
  receiver.OnMessage = [&](WPARAM, LPARAM lp) -> LRESULT {
    const auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lp);
    if (protocol::IsControlPanelDone(cds)) {
      done = true;
    } else if (const auto item = protocol::ReadControlPanelRecord(cds)) {
      names.insert(item->name);
      if (item->icon) ++icons;
    } else {
      ++malformed;
    }
    return 1;
  };
  // Posted rather than sent, so the service answers later. The receiver's handle travels in
  // lParam, and the wait below is needed before any counts are read.
  PostMessageW(service, protocol::kMsgSendControlPanelList, 0,
               reinterpret_cast<LPARAM>(receiver.Window()));
  ASSERT_TRUE(WaitUntil([&] { return done; }));
  EXPECT_EQ(malformed, 0);
  EXPECT_GE(names.size(), 20u);
  // icons counts every item record, while names counts distinct names, because the set drops
  // duplicates.
  EXPECT_EQ(icons, int(names.size()));
  EXPECT_TRUE(names.count(L"Power Options") && names.count(L"Devices and Printers"));

  PostMessageW(service, protocol::kMsgServiceHotCorners, 0, protocol::kServiceApplyHotCorners);
  const auto rightClick = protocol::MakePathRecord(L"C:\\Start Menu\\App.lnk");
  // A terminated path record is accepted, so SendRecord returns 1.
  EXPECT_EQ(protocol::SendRecord(service, nullptr, protocol::kCopyItemRightClick,
                                 rightClick.data(), rightClick.size()), 1);
  // Three wide characters with no terminating zero, so sizeof gives 6 bytes. The service must
  // refuse this record and return 0.
  const wchar_t unterminated[3] = {L'a', L'b', L'c'};
  EXPECT_EQ(protocol::SendRecord(service, nullptr, protocol::kCopyItemRightClick, unterminated,
                                 sizeof unterminated), 0);
  // Only the hot-corners line needs a wait, because it was posted. The right-click and refusal
  // lines come from synchronous sends, and /HotCorners is the start argument.
  EXPECT_TRUE(WaitUntil([&] { return Contains(log, "Servira64: hot corners 3\n"); })) << ReadLog(log);
  EXPECT_TRUE(Contains(log, "Servira64: /HotCorners\n"));
  EXPECT_TRUE(Contains(log, "Servira64: right click C:\\Start Menu\\App.lnk\n"));
  EXPECT_TRUE(Contains(log, "Servira64: refused record 3535\n"));
}

TEST(Tunevo, SetWritesMainIniAndAnnouncesTheChange) {
  const std::wstring log = UseFreshCompanionLog(L"tunevo");
  const std::wstring profile = FreshTempFolder(L"tunevo_profile");
  // FreshTempFolder returns a path with a trailing backslash, which is stripped here for
  // USERPROFILE. The ini path below appends directly to profile, so it relies on that backslash.
  SetEnvironmentVariableW(L"USERPROFILE", win::ExcludeTrailingBackslash(profile).c_str());
  const std::wstring ini = profile + L"AppData\\LocalLow\\Zorvik\\Menuvo\\Main.ini";
  // Takes the menu's class and caption so that Tunevo's settings-changed message lands here.
  Listener menu(protocol::kMenuWindowClass, protocol::kMenuWindowCaption,
                protocol::kMsgSettingsChanged);
  {
    // The block scope ends the Process object before Main.ini is read.
    Process tunevo(DistExe(L"Tunevo.exe"), L"--set Main.SkinName=Blue --set Main.IconSize=0");
    EXPECT_TRUE(menu.Receive(std::chrono::seconds(10)));
  }
  wchar_t value[64] = {};
  // The empty default means a missing key reads as "", which makes the STREQ fail visibly.
  GetPrivateProfileStringW(L"Main", L"SkinName", L"", value, 64, ini.c_str());
  EXPECT_STREQ(value, L"Blue");
  GetPrivateProfileStringW(L"Main", L"IconSize", L"", value, 64, ini.c_str());
  EXPECT_STREQ(value, L"0");
  {
    // One bad assignment: nothing is written, nobody is told.
    Process tunevo(DistExe(L"Tunevo.exe"), L"--set Main.SkinName=Red --set \"Main.Ke]y=1\"");
    EXPECT_TRUE(WaitUntil([&] { return Contains(log, "Tunevo: refused Main.Ke]y=1\n"); }));
    // A one-second silence stands for "no announcement".
    EXPECT_FALSE(menu.Receive(std::chrono::seconds(1)));
  }
  // Still Blue: the valid SkinName=Red on the same command line was not written either.
  GetPrivateProfileStringW(L"Main", L"SkinName", L"", value, 64, ini.c_str());
  EXPECT_STREQ(value, L"Blue");
}

// Kept as globals because the WinEvent callback has no context argument.
HWND g_popupWindow = nullptr;
std::vector<DWORD> g_popupEvents;

void CALLBACK OnWinEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG, LONG, DWORD, DWORD) {
  // Events from every other window are ignored, so only the launcher's popup start and end are
  // counted.
  if (window == g_popupWindow) g_popupEvents.push_back(event);
}

TEST(StartScreenDouble, TaskListCommandAndMarkedKeyToggleItWithPopupEvents) {
  UseFreshCompanionLog(L"startscreen");
  Process screen(DistExe(L"StartScreenDouble.exe"), L"");
  HWND launcher = WaitForWindow(protocol::kStartScreenClass, nullptr);
  ASSERT_NE(launcher, nullptr);
  EXPECT_FALSE(IsWindowVisible(launcher));
  g_popupWindow = launcher;
  g_popupEvents.clear();
  // Process and thread 0 watch the whole desktop. The event range covers exactly the popup start
  // and popup end events.
  HWINEVENTHOOK hook = SetWinEventHook(EVENT_SYSTEM_MENUPOPUPSTART, EVENT_SYSTEM_MENUPOPUPEND,
                                       nullptr, OnWinEvent, 0, 0, WINEVENT_OUTOFCONTEXT);
  ASSERT_NE(hook, nullptr);
  // Placed as a panel while hidden, it keeps that rectangle when it comes up.
  SetWindowPos(launcher, nullptr, 0, 480, 650, 560, SWP_NOZORDER | SWP_NOACTIVATE);
  // SC_TASKLIST is the system command that should bring the hidden launcher up, giving one popup
  // start event.
  SendMessageW(launcher, WM_SYSCOMMAND, SC_TASKLIST, 0);
  EXPECT_TRUE(WaitUntil([&] { return g_popupEvents.size() == 1; }));
  EXPECT_TRUE(IsWindowVisible(launcher));
  RECT shown{};
  GetWindowRect(launcher, &shown);
  EXPECT_EQ(shown.left, 0);
  EXPECT_EQ(shown.top, 480);
  EXPECT_EQ(shown.right - shown.left, 650);
  EXPECT_EQ(shown.bottom - shown.top, 560);
  // A Windows-key press carrying the start menu's marker closes it again.
  WaitUntil([] { return false; }, std::chrono::milliseconds(300));
  PressKey(VK_LWIN, protocol::kSyntheticKeyMarker);
  EXPECT_TRUE(WaitUntil([&] { return g_popupEvents.size() == 2; }));
  EXPECT_FALSE(IsWindowVisible(launcher));
  UnhookWinEvent(hook);
  // ASSERT rather than EXPECT, so that the indexing below never reads past the end.
  ASSERT_EQ(g_popupEvents.size(), 2u);
  EXPECT_EQ(g_popupEvents[0], DWORD(EVENT_SYSTEM_MENUPOPUPSTART));
  EXPECT_EQ(g_popupEvents[1], DWORD(EVENT_SYSTEM_MENUPOPUPEND));
}

TEST(Probik, RestartBringsTheTaskbarBackWithItsArguments) {
  const std::wstring log = UseFreshCompanionLog(L"probik");
  // Held by pointer so Running() can be checked after Probik has closed this bar.
  auto first = std::make_unique<Process>(DistExe(L"TaskbarDouble.exe"), L"--edge left --size 50");
  ASSERT_TRUE(WaitUntil([&] { return Contains(log, "TaskbarDouble: started"); }));
  Process probik(DistExe(L"Probik.exe"), L"/Restart");
  EXPECT_TRUE(WaitUntil([&] { return Contains(log, "Probik: taskbar restarted --edge left --size 50\n"); }))
      << ReadLog(log);
  EXPECT_FALSE(first->Running()) << "the old bar was closed";
  EXPECT_TRUE(WaitUntil([&] {
    const std::string text = ReadLog(log);
    // The first and last positions differ only if "started" appears at least twice, meaning a
    // second bar came up.
    return text.find("TaskbarDouble: started") != text.rfind("TaskbarDouble: started");
  }));
  // The new bar is left to this test's end; close it the way Probik does.
  HWND bar = nullptr;
  // The caption carries the start arguments, so finding this caption shows the restart reused
  // --edge left --size 50.
  WaitUntil([&] { return (bar = FindWindowW(protocol::kTaskbarClass, L"TaskbarDouble --edge left --size 50")) != nullptr; });
  ASSERT_NE(bar, nullptr);
  RECT r;
  GetWindowRect(bar, &r);
  // A bar at the left edge with --size 50 is 50 pixels wide.
  EXPECT_EQ(r.right - r.left, 50);
  PostMessageW(bar, WM_CLOSE, 0, 0);
}

}  // namespace
}  // namespace menuvo::companions::desktop_test
