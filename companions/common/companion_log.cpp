#include "companions/common/companion_log.h"

#include <windows.h>

#include <string>

#include "common/text/text.h"
#include "common/win/files.h"
#include "common/win/trace.h"

namespace menuvo::companions {

void LogEvent(std::wstring_view program, std::wstring_view event) {
  std::wstring line(program);
  line += L": ";
  line += event;
  Trace(line);
  const std::wstring path = win::GetEnv(L"MENUVO_COMPANION_LOG");
  if (path.empty()) return;
  // Several stand-ins append to one file at once.
  win::AppendToSharedFile(path, text::WideToUtf8(line) + "\n");
}

}  // namespace menuvo::companions
