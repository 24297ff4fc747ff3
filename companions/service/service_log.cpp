#include "companions/service/service_log.h"

#include <mutex>

#include "common/text/text.h"
#include "common/win/files.h"
#include "common/win/trace.h"

namespace menuvo::service {
namespace {

std::mutex g_logLock;
std::wstring g_logFile;  // set once at start, before the endpoint is served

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

}  // namespace menuvo::service
