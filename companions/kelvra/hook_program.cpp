// The hook program: one per session. It sets a message hook on the thread of the shell's
// visible taskbar so the hook component loads there, confirms the component answers, loads
// it again when the shell restarts, switches the Windows-key interception for the start
// menu program and tells the menu window that it runs.
#include "companions/kelvra/hook_program.h"

#include <windows.h>

#include <atomic>
#include <memory>
#include <type_traits>
#include <string>

#include "common/messaging/pellum_client.h"
#include "common/protocol/messages.h"
#include "common/protocol/names.h"
#include "common/protocol/texts.h"
#include "common/text/text.h"
#include "common/win/files.h"
#include "common/win/handles.h"
#include "companions/common/companion_app.h"
#include "companions/common/companion_log.h"
#include "companions/kelvra/hook_program_identity.h"
#include "companions/kelvra/shell_taskbar.h"
#include "taskbar_hook_abi.h"

namespace menuvo::companions {
namespace {

constexpr wchar_t kProgram[] = L"Kelvra";
constexpr UINT_PTR kWatchTimer = 1;
constexpr UINT kWatchMs = 1000;
constexpr int kAliveEveryTicks = 5;  // the menu looks for us after 60 s
constexpr DWORD kAnswerWaitMs = 2000;
constexpr UINT kSendTimeoutMs = 250;

struct HookDeleter {
  void operator()(HHOOK hook) const { UnhookWindowsHookEx(hook); }
};
using UniqueHook = std::unique_ptr<std::remove_pointer_t<HHOOK>, HookDeleter>;

struct HookProgram {
  taskbar_hook::HookMessages messages;
  UINT taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
  win::UniqueModule dll;
  HOOKPROC hookProc = nullptr;
  HWND host = nullptr;
  std::atomic<HWND> taskbar{nullptr};  // read by the endpoint's thread
  UniqueHook hook;
  int ticks = 0;
  bool reportedNoTaskbar = false;
};

HookProgram* g_program = nullptr;  // the one context, for the window and endpoint procedures

HWND ShowingStartButton() {
  HWND button = FindWindowW(protocol::kStartButtonClass, protocol::kStartButtonCaption);
  return button && IsWindowVisible(button) ? button : nullptr;
}

// A new taskbar is made topmost after the Start button was: the button goes back over it.
void BringStartButtonOver(HWND button) {
  SetWindowPos(button, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

bool Answers(const HookProgram& p, HWND bar) {
  const ULONGLONG until = GetTickCount64() + kAnswerWaitMs;
  do {
    DWORD_PTR answer = 0;
    if (SendMessageTimeoutW(bar, p.messages.query, 0, 0, SMTO_ABORTIFHUNG, kSendTimeoutMs,
                            &answer) &&
        LRESULT(answer) == taskbar_hook::kInstalledAnswer) {
      return true;
    }
    Sleep(50);
  } while (GetTickCount64() < until);
  return false;
}

// Loads the component into the shell's taskbar unless it already answers there.
void HookShellTaskbar(HookProgram& p) {
  HWND bar = FindShellTaskbar();
  if (!bar) {
    if (!p.reportedNoTaskbar) LogEvent(kProgram, L"no taskbar");
    p.reportedNoTaskbar = true;
    return;
  }
  p.reportedNoTaskbar = false;
  if (bar == p.taskbar.load() && IsWindow(bar)) return;
  const DWORD thread = GetWindowThreadProcessId(bar, nullptr);
  p.hook.reset(SetWindowsHookExW(WH_GETMESSAGE, p.hookProc, p.dll.Get(), thread));
  if (!p.hook) {
    LogEvent(kProgram, L"SetWindowsHookEx Failed " + std::to_wstring(GetLastError()));
    return;
  }
  HWND button = ShowingStartButton();
  const bool makeRoom = button != nullptr;
  PostMessageW(bar, p.messages.install, makeRoom ? 1 : 0, 0);
  if (!Answers(p, bar)) {
    LogEvent(kProgram, L"hook not answered");
    return;  // tried again on the next tick
  }
  p.taskbar = bar;
  if (button) BringStartButtonOver(button);
  LogEvent(kProgram, makeRoom ? L"hooked, room made" : L"hooked");
}

// The taskbar as it was, and no hook of ours left in the shell.
void GiveTaskbarBack(HookProgram& p) {
  HWND bar = p.taskbar.exchange(nullptr);
  if (bar && IsWindow(bar)) {
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(bar, p.messages.remove, 0, 0, SMTO_ABORTIFHUNG, kAnswerWaitMs,
                        &ignored);
  }
  p.hook.reset();
  LogEvent(kProgram, L"taskbar given back");
}

void OnTick(HookProgram& p) {
  if (!IsWindow(p.taskbar.load())) p.taskbar = nullptr;
  HookShellTaskbar(p);
  if (p.ticks++ % kAliveEveryTicks == 0) {
    HWND menu = FindWindowW(protocol::kMenuWindowClass, protocol::kMenuWindowCaption);
    if (menu) PostMessageW(menu, protocol::kMsgHookProgramAlive, 0, 0);
  }
}

LRESULT HostMessage(HookProgram& p, HWND window, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == p.taskbarCreated) {
    LogEvent(kProgram, L"taskbar created");
    p.taskbar = nullptr;
    HookShellTaskbar(p);
    return 0;
  }
  switch (msg) {
    case WM_TIMER:
      if (wp == kWatchTimer) OnTick(p);
      return 0;
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_ENDSESSION:
      if (!wp) return 0;
      [[fallthrough]];  // the session ends: so does the program, taking nothing back in
    case WM_CLOSE:
      KillTimer(window, kWatchTimer);
      GiveTaskbarBack(p);
      DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(window, msg, wp, lp);
}

LRESULT CALLBACK HostProc(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
  try {
    if (g_program) return HostMessage(*g_program, window, msg, wp, lp);
  } catch (...) {
  }
  return DefWindowProcW(window, msg, wp, lp);
}

// "DisEnable" and "Enable" on "KelvraWinEnable_Name". The switch reaches the component
// before the sender's call returns, so the keys the sender presses next are decided by it.
void WINAPI OnEnableRequest(const wchar_t* endpoint, const wchar_t* message, int, wchar_t*,
                            int*) {
  try {
    if (!g_program || !endpoint || !text::EqualsNoCase(endpoint, protocol::kKelvraWinEnableName)) {
      return;
    }
    const auto request = protocol::ParseCompanionRequest(message ? message : L"");
    using protocol::CompanionCommand;
    if (!request || (request->command != CompanionCommand::DisEnable &&
                     request->command != CompanionCommand::Enable)) {
      LogEvent(kProgram, std::wstring(L"refused ") + (message ? message : L""));
      return;
    }
    const bool on = request->command == CompanionCommand::Enable;
    HWND bar = g_program->taskbar.load();
    DWORD_PTR ignored = 0;
    const bool told = bar && SendMessageTimeoutW(bar, g_program->messages.keys, on ? 1 : 0, 0,
                                                 SMTO_ABORTIFHUNG, kAnswerWaitMs, &ignored);
    const std::wstring what = on ? L"keys on" : L"keys off";
    LogEvent(kProgram, told ? what : what + L" (no taskbar)");
  } catch (...) {
  }
}

bool LoadComponent(HookProgram& p) {
  const std::wstring path = win::ExeFolder() + taskbar_hook::kHookDllName;
  p.dll.Reset(LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
  if (p.dll) {
    p.hookProc = reinterpret_cast<HOOKPROC>(
        reinterpret_cast<void*>(GetProcAddress(p.dll.Get(), taskbar_hook::kGetMessageHookProc)));
  }
  return p.hookProc != nullptr;
}

}  // namespace

int RunHookProgram() {
  win::UniqueHandle single(CreateMutexW(nullptr, FALSE, kHookProgramMutex));
  if (!single || GetLastError() == ERROR_ALREADY_EXISTS) {
    LogEvent(kProgram, L"already running");
    return 0;
  }
  HookProgram program;
  if (!LoadComponent(program)) {
    LogEvent(kProgram, L"no hook component");
    return 1;
  }
  program.host = CreateCompanionWindow(kHookProgramClass, kHookProgramCaption, HostProc,
                                       WS_POPUP, WS_EX_TOOLWINDOW, RECT{0, 0, 0, 0});
  if (!program.host) return 1;
  g_program = &program;
  messaging::PellumLibrary pellum;
  if (!pellum.Serve(protocol::kKelvraWinEnableName, OnEnableRequest)) {
    LogEvent(kProgram, L"cannot serve");
  }
  LogEvent(kProgram, L"hook program running");
  OnTick(program);
  SetTimer(program.host, kWatchTimer, kWatchMs, nullptr);
  const int result = RunMessageLoop();
  pellum.StopServing(protocol::kKelvraWinEnableName);
  g_program = nullptr;
  return result;
}

}  // namespace menuvo::companions
