/*
 * Sends each trace to the debugger and, when MENUVO_TRACE_FILE is set, appends it as UTF-8 with
 * CRLF to that file.
 */
#include "trace.h"

#include <windows.h>

#include <mutex>

#include "common/text/text.h"
#include "files.h"

namespace menuvo::win {

namespace {

std::mutex& TraceFileLock() {
  static std::mutex lock;
  return lock;
}

std::wstring TraceFilePath() {
  wchar_t buffer[MAX_PATH * 2];
  const DWORD n = GetEnvironmentVariableW(L"MENUVO_TRACE_FILE", buffer, DWORD(std::size(buffer)));
  // Read on every trace; unset, or too long for the buffer, means no file.
  if (n == 0 || n >= std::size(buffer)) return {};
  return std::wstring(buffer, n);
}

void AppendToFile(const std::wstring& path, std::wstring_view line) {
  // Lets only one thread of this process append at a time.
  std::lock_guard guard(TraceFileLock());
  AppendToSharedFile(path, text::WideToUtf8(line) + "\r\n");
}

}  // namespace

void TraceLine(std::wstring_view line) {
  const std::wstring text(line);
  OutputDebugStringW((text + L"\n").c_str());
  const std::wstring path = TraceFilePath();
  if (!path.empty()) AppendToFile(path, text);
}

}  // namespace menuvo::win
