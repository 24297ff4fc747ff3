#include "companions/common/companion_log.h"

#include <windows.h>

#include <string>

#include "common/text/text.h"
#include "common/win/files.h"
#include "common/win/handles.h"
#include "common/win/trace.h"

namespace menuvo::companions {

void LogEvent(std::wstring_view program, std::wstring_view event) {
  std::wstring line(program);
  line += L": ";
  line += event;
  Trace(line);
  const std::wstring path = win::GetEnv(L"MENUVO_COMPANION_LOG");
  if (path.empty()) return;
  // Several stand-ins append to one file: append-only access makes each line one write at
  // the end, whoever else writes.
  win::UniqueFile file(CreateFileW(path.c_str(), FILE_APPEND_DATA,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                   nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return;
  const std::string bytes = text::WideToUtf8(line) + "\n";
  DWORD written = 0;
  WriteFile(file.Get(), bytes.data(), DWORD(bytes.size()), &written, nullptr);
}

}  // namespace menuvo::companions
