#include "reminder/open_link.h"

#include <windows.h>
#include <shellapi.h>

#include "common/win/trace.h"

namespace menuvo::reminder {

bool OpenLink(const std::wstring& link, const ShellOpenFn& shellOpen) {
  if (shellOpen(link.c_str(), nullptr) > 32) return true;
  Trace(L"Open link failed, starting the browser:", link);
  // The link is a checked web address (no blanks or quotes), so quoting keeps it one argument.
  const std::wstring argument = L"\"" + link + L"\"";
  return shellOpen(kFallbackBrowser, argument.c_str()) > 32;
}

bool OpenLink(const std::wstring& link) {
  return OpenLink(link, [](const wchar_t* file, const wchar_t* parameters) {
    return reinterpret_cast<intptr_t>(ShellExecuteW(nullptr, L"open", file, parameters, nullptr, SW_SHOWNORMAL));
  });
}

}  // namespace menuvo::reminder
