/*
 * Registers and removes the service through the service control manager. InstallService creates a
 * demand-start, own-process entry whose command is this executable's quoted path. UninstallService
 * opens the entry, asks the service to stop, waits up to kStopWaitMs, then deletes it. Every
 * result is 0 or the Win32 error.
 */
#include "companions/service/service_install.h"

#include <windows.h>

#include <memory>
#include <string>
#include <type_traits>

#include "common/win/files.h"
#include "companions/service/service_identity.h"

namespace menuvo::service {
namespace {

constexpr DWORD kStopWaitMs = 10000;

struct ServiceHandleDeleter {
  void operator()(SC_HANDLE handle) const { CloseServiceHandle(handle); }
};
using UniqueServiceHandle = std::unique_ptr<std::remove_pointer_t<SC_HANDLE>, ServiceHandleDeleter>;

int LastError() { return int(GetLastError()); }

// Asks the running service to stop and waits until it has.
void StopAndWait(SC_HANDLE service) {
  SERVICE_STATUS status{};
  // When the stop request fails, for example because the service is not running, there is nothing
  // to wait for.
  if (!ControlService(service, SERVICE_CONTROL_STOP, &status)) return;
  const ULONGLONG deadline = GetTickCount64() + kStopWaitMs;
  // Ends on a failed query, on stopped, or at the deadline, polling every 100 ms: at most about
  // 100 polls for 10 s.
  while (QueryServiceStatus(service, &status) && status.dwCurrentState != SERVICE_STOPPED &&
         GetTickCount64() < deadline) {
    Sleep(100);
  }
}

}  // namespace

int InstallService() {
  UniqueServiceHandle manager(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CREATE_SERVICE));
  if (!manager) return LastError();
  // Quoted so that spaces in the path are not read as breaks between arguments.
  const std::wstring command = L"\"" + win::ExePath() + L"\"";
  // No account given: LocalSystem.
  UniqueServiceHandle service(
      CreateServiceW(manager.get(), kServiceName, kServiceDisplayName, SERVICE_QUERY_STATUS,
                     SERVICE_WIN32_OWN_PROCESS, SERVICE_DEMAND_START, SERVICE_ERROR_NORMAL,
                     command.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr));
  return service ? 0 : LastError();
}

int UninstallService() {
  UniqueServiceHandle manager(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT));
  if (!manager) return LastError();
  UniqueServiceHandle service(
      OpenServiceW(manager.get(), kServiceName, SERVICE_STOP | SERVICE_QUERY_STATUS | DELETE));
  if (!service) return LastError();
  StopAndWait(service.get());
  // Deletion is attempted whether or not the wait saw the service stop.
  return DeleteService(service.get()) ? 0 : LastError();
}

}  // namespace menuvo::service
