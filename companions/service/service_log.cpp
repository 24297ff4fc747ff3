#include "companions/service/service_log.h"

#include <windows.h>

#include <mutex>

#include "common/text/text.h"
#include "common/win/files.h"
#include "common/win/trace.h"
#include "companions/service/service_identity.h"

namespace menuvo::service {
namespace {

std::mutex g_logLock;
std::wstring g_logFile;  // set once at start, before the endpoint is served

constexpr DWORD kRefusalEventId = 1;

// The service's event source, registered on first use and kept for the process's life.
HANDLE EventSource() {
  struct Source {
    HANDLE handle = RegisterEventSourceW(nullptr, kServiceName);
    ~Source() {
      if (handle) DeregisterEventSource(handle);
    }
  };
  static Source source;
  return source.handle;
}

}  // namespace

void SetServiceLogFile(std::wstring path) {
  std::lock_guard lock(g_logLock);
  g_logFile = std::move(path);
}

void ServiceLog(std::wstring_view event) {
  const std::wstring line = L"MenuvoService: " + std::wstring(event);
  Trace(line);
  std::lock_guard lock(g_logLock);
  if (!g_logFile.empty()) win::AppendToSharedFile(g_logFile, text::WideToUtf8(line) + "\n");
}

void ServiceLogRefusal(std::wstring_view event) {
  ServiceLog(event);
  const std::wstring message(event);
  const wchar_t* strings[] = {message.c_str()};
  if (HANDLE source = EventSource()) {
    ReportEventW(source, EVENTLOG_WARNING_TYPE, 0, kRefusalEventId, nullptr, 1, 0, strings,
                 nullptr);
  }
}

}  // namespace menuvo::service
