#include "common/shell/service_requests.h"

#include <windows.h>

#include <vector>

namespace menuvo::shell {
namespace {

void SendPath(unsigned code, const std::wstring& path) {
  const HWND service = FindWindowW(L"TfrmZorvik_Servira", L"Zorvik_Menuvo_Servira");
  if (!service) return;
  // The receiver expects 2 x length + 8 bytes; the buffer really holds that many (the path,
  // its terminator and zero padding), so nothing beyond the text is read.
  const size_t byteCount = 2 * path.size() + 8;
  std::vector<wchar_t> buffer(byteCount / sizeof(wchar_t), L'\0');
  std::copy(path.begin(), path.end(), buffer.begin());
  COPYDATASTRUCT data{};
  data.dwData = code;
  data.cbData = DWORD(byteCount);
  data.lpData = buffer.data();
  SendMessageW(service, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
}

}  // namespace

void RequestProperties(const std::wstring& path) { SendPath(kRequestProperties, path); }
void ReportRightClick(const std::wstring& path) { SendPath(kReportRightClick, path); }

}  // namespace menuvo::shell
