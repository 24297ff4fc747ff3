/*
 * Runs the process as a Windows service. ServiceMain registers OnControl, reports start-pending,
 * reads the "--log" start argument, then Serve starts the companion service, reports running and
 * blocks on a manual-reset event. On stop or shutdown, OnControl reports stop-pending and sets
 * that event, so Serve destroys the service object and reports stopped. One static ServiceHost
 * holds the status and the event, and OnControl reaches it through g_host.
 */
#include "companions/service/service_host.h"

#include <windows.h>

#include <string>

#include "common/win/handles.h"
#include "companions/service/companion_service.h"
#include "companions/service/service_identity.h"
#include "companions/service/service_log.h"

namespace menuvo::service {
namespace {

// Stopping waits for a request in hand (the longest, ending a hook program, takes 2 s).
constexpr DWORD kStopWaitHintMs = 5000;

struct ServiceHost {
  SERVICE_STATUS_HANDLE statusHandle = nullptr;
  // Starts as an own-process service in start-pending that accepts no controls.
  SERVICE_STATUS status{SERVICE_WIN32_OWN_PROCESS, SERVICE_START_PENDING, 0, NO_ERROR, 0, 0, 0};
  win::UniqueHandle stopRequested{CreateEventW(nullptr, TRUE, FALSE, nullptr)};

  // Controls are accepted only while running. The checkpoint rises by one with each pending report
  // and returns to 0 once the state is running or stopped: start-pending reports 1, running 0,
  // stop-pending 1, stopped 0.
  void Report(DWORD state, DWORD exitCode = NO_ERROR, DWORD waitHint = 0) {
    status.dwCurrentState = state;
    status.dwWin32ExitCode = exitCode;
    // A service-specific failure carries service code 1; any other exit code leaves that field at
    // 0.
    status.dwServiceSpecificExitCode = exitCode == ERROR_SERVICE_SPECIFIC_ERROR ? 1 : 0;
    status.dwWaitHint = waitHint;
    status.dwControlsAccepted =
        state == SERVICE_RUNNING ? SERVICE_ACCEPT_STOP | SERVICE_ACCEPT_SHUTDOWN : 0;
    const bool settled = state == SERVICE_RUNNING || state == SERVICE_STOPPED;
    status.dwCheckPoint = settled ? 0 : status.dwCheckPoint + 1;
    SetServiceStatus(statusHandle, &status);
  }
};

ServiceHost* g_host = nullptr;  // the one context, for the control manager's callbacks

DWORD WINAPI OnControl(DWORD control, DWORD, void*, void*) {
  // A control that arrives after registration but before g_host is set is refused.
  if (!g_host) return ERROR_CALL_NOT_IMPLEMENTED;
  switch (control) {
    case SERVICE_CONTROL_STOP:
    case SERVICE_CONTROL_SHUTDOWN:
      g_host->Report(SERVICE_STOP_PENDING, NO_ERROR, kStopWaitHintMs);
      SetEvent(g_host->stopRequested.Get());
      return NO_ERROR;
    case SERVICE_CONTROL_INTERROGATE:
      return NO_ERROR;
    default:
      return ERROR_CALL_NOT_IMPLEMENTED;
  }
}

void TakeStartArguments(DWORD argc, wchar_t** argv) {
  // Scans argv in pairs, so with several "--log" arguments the last one wins. argv[0] is the
  // service name, and a trailing "--log" with no value is ignored.
  for (DWORD i = 1; i + 1 < argc; ++i) {
    if (argv[i] && argv[i + 1] && std::wstring(argv[i]) == kLogArgument) {
      SetServiceLogFile(argv[i + 1]);
    }
  }
}

void Serve(ServiceHost& host) {
  auto service = CompanionService::Start();
  if (!service) {
    ServiceLog(L"cannot serve Kelvra_Win");
    host.Report(SERVICE_STOPPED, ERROR_SERVICE_SPECIFIC_ERROR);
    return;
  }
  ServiceLog(L"serving");
  host.Report(SERVICE_RUNNING);
  // The event is manual-reset, so it stays set once OnControl signals it.
  WaitForSingleObject(host.stopRequested.Get(), INFINITE);
  // The companion service is torn down before stopped is reported.
  service.reset();
  ServiceLog(L"stopped");
  host.Report(SERVICE_STOPPED);
}

void WINAPI ServiceMain(DWORD argc, wchar_t** argv) {
  try {
    static ServiceHost host;
    host.statusHandle = RegisterServiceCtrlHandlerExW(kServiceName, OnControl, nullptr);
    if (!host.statusHandle) return;
    g_host = &host;
    host.Report(SERVICE_START_PENDING, NO_ERROR, 3000);
    TakeStartArguments(argc, argv);
    // Without the stop event the service cannot be told to stop, so it reports stopped at once.
    if (!host.stopRequested) {
      host.Report(SERVICE_STOPPED, GetLastError());
      return;
    }
    Serve(host);
  } catch (...) {
    if (g_host) g_host->Report(SERVICE_STOPPED, ERROR_SERVICE_SPECIFIC_ERROR);
  }
}

}  // namespace

int RunAsService() {
  wchar_t name[] = L"MenuvoService";
  SERVICE_TABLE_ENTRYW table[] = {{name, ServiceMain}, {nullptr, nullptr}};
  // Blocks until the service stops, running ServiceMain on a dispatcher thread. It fails when the
  // process was not started by the service control manager, and that error becomes the exit code.
  return StartServiceCtrlDispatcherW(table) ? 0 : int(GetLastError());
}

}  // namespace menuvo::service
