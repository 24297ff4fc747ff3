// Menuvo.exe: the Start button and start menu program. Start-up runs in a fixed order: the
// crash reporter, the single-instance and elevation guards, the language, the three windows,
// the waits for the shell, room on the taskbar, then the message loop.
#include <windows.h>
#include <ole2.h>

#include <memory>
#include <stdexcept>
#include <thread>

#include "common/ini/data_folder.h"
#include "common/ini/settings.h"
#include "common/language/language.h"
#include "common/protocol/names.h"
#include "common/shell/system_queries.h"
#include "common/shell/taskbar_provider.h"
#include "common/win/crash_report.h"
#include "common/win/files.h"
#include "common/win/object_census.h"
#include "common/win/trace.h"
#include "startmenu/menu/menu_window.h"
#include "startmenu/menu/power_commands.h"
#include "startmenu/search/search_controller.h"
#include "startmenu/shell/app_context.h"
#include "startmenu/shell/app_stores.h"
#include "startmenu/shell/elevation.h"
#include "startmenu/shell/main_window.h"
#include "startmenu/shell/metro_window.h"
#include "startmenu/shell/single_instance.h"
#include "startmenu/shell/start_button.h"
#include "startmenu/shell/taskbar_control.h"
#include "ui/ui_thread.h"

namespace menuvo::startmenu {
namespace {

// How long start-up waits for the shell. At logon the taskbar can take long to appear;
// after the bound the program goes on, and the first heartbeat answer from the shell hook
// (which only exists once the taskbar does) makes room and places the button then.
constexpr DWORD kTaskbarWaitMs = 60'000;
// The start screen leaves the front when the user leaves it; the button is placed anyway
// after this bound and brought to the top again by its five-second timer.
constexpr DWORD kStartScreenWaitMs = 30'000;
constexpr DWORD kWaitStepMs = 200;

void SetDpiAware() {
  using Fn = BOOL(WINAPI*)();
  OSVERSIONINFOW version{};
  version.dwOSVersionInfoSize = sizeof version;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  if (!GetVersionExW(&version) || version.dwMajorVersion < 6) return;
#pragma GCC diagnostic pop
  if (HMODULE user32 = GetModuleHandleW(L"user32.dll")) {
    if (auto fn = reinterpret_cast<Fn>(
            reinterpret_cast<void*>(GetProcAddress(user32, "SetProcessDPIAware"))))
      fn();
  }
  Trace(L"SetProcessDPIAware");
}

// Waits (handling messages, so our windows stay responsive) until done() or the bound.
template <typename Done>
bool WaitFor(Done done, DWORD boundMs) {
  const ULONGLONG end = GetTickCount64() + boundMs;
  while (!done()) {
    if (GetTickCount64() >= end) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, kWaitStepMs, QS_ALLINPUT);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        PostQuitMessage(int(msg.wParam));
        return false;
      }
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  return true;
}

void WaitForShell() {
  if (!WaitFor([] { return IsUsableTaskbar(FindTaskbar().taskbar); }, kTaskbarWaitMs))
    Trace(L"Taskbar not found; going on");
  if (!WaitFor([] { return shell::GetForegroundClassName() != protocol::kStartScreenClass; },
               kStartScreenWaitMs))
    Trace(L"Start screen still in front; going on");
}

// Files dropped on any window of the program are pinned by the Start button.
// Tests only: a worker thread that fails, to show the crash report of a running program.
// Nothing happens unless the test harness sets the variable.
void StartFailingWorkerIfTestAsks() {
  if (win::GetEnv(L"MENUVO_TEST_THROW_IN_WORKER") != L"1") return;
  std::thread([] {
    win::RunThreadGuarded([] { throw std::runtime_error("worker thread test failure"); });
  }).detach();
}

// Tests only: soak runs count the program's live objects (GetGuiResources answers 0 under
// Wine) and ask for the figures with a registered message. Nothing happens unless the test
// harness sets the variable.
UINT InstallObjectCensusIfTestAsks() {
  if (win::GetEnv(L"MENUVO_TEST_OBJECT_CENSUS") != L"1" || !win::InstallObjectCensus()) return 0;
  return RegisterWindowMessageW(L"Menuvo_TestObjectCensus");
}

int MessageLoop(const AppContext& app, UINT censusMessage) {
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (censusMessage && msg.message == censusMessage) {
      Trace(L"Object census: ", win::FormatObjectCensus(win::TakeObjectCensus()));
      continue;
    }
    if (msg.message == WM_DROPFILES && app.button) {
      app.button->OnDropFiles(reinterpret_cast<HDROP>(msg.wParam));
      continue;
    }
    ui::DispatchUiMessage(msg);  // the menu window sees its keys first (key preview)
  }
  return int(msg.wParam);
}

int Run() {
  const UINT censusMessage = InstallObjectCensusIfTestAsks();
  const HRESULT ole = OleInitialize(nullptr);
  SetDpiAware();
  win::InstallCrashReporter(ini::DataFolder());

  SingleInstance instance(win::ExtractFileName(win::ExePath()));
  switch (instance.Acquire()) {
    case SingleInstance::Outcome::Failed: return 0;
    case SingleInstance::Outcome::Second:
      instance.BroadcastToRunningCopy();
      return 0;
    case SingleInstance::Outcome::First: break;
  }

  AppContext app;
  app.exeFolder = win::ExeFolder();
  app.sessionId = CurrentSessionId();
  app.pellum = std::make_unique<messaging::PellumLibrary>(app.exeFolder);

  const bool elevated = IsProcessElevated();
  if (HandOverToUnelevatedCopy(elevated, elevated && IsShellUserAdmin(), instance, [&] {
        app.Send(protocol::kKelvraWin, app.WithSession(protocol::kTextRestartMenuvo));
      }))
    return 0;

  language::TLanguage translator(L"Menuvo");
  translator.LoadLanguage(ini::GetLanguageName());
  app.translator = &translator;
  app.startScreenPanelMode = ini::IsStartScreenPanelMode();
  // The settings getters see the real taskbar from here on (the menu's minimum height).
  shell::InstallTaskbarInfo();
  MakeStores(app);

  MainWindow mainWindow(app, instance.Message());
  menu::MenuWindow menuWindow(app);
  search::SearchController search(app, menuWindow);
  StartButton button(app);
  app.button = &button;
  button.SetPowerCommandHandler(
      menu::MakePowerCommandHandler(app, menuWindow, menu::MenuWindow::kWatchdogTimer));
  MetroWindow metro(app);
  app.metro = &metro;
  metro.ReadStartScreenStyle();

  WaitForShell();
  app.shellWaitOver = true;
  MakeRoomOnTaskbar(app);
  StartFailingWorkerIfTestAsks();
  const int code = MessageLoop(app, censusMessage);

  app.metro = nullptr;
  app.button = nullptr;
  app.translator = nullptr;
  if (SUCCEEDED(ole)) OleUninitialize();
  return code;
}

}  // namespace
}  // namespace menuvo::startmenu

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  try {
    return menuvo::startmenu::Run();
  } catch (...) {
    menuvo::win::ReportCurrentExceptionAndExit();
  }
}
