/*
 * Sends the click statistic with WinHTTP. PostBody opens a session, a connection and a request in
 * turn, each held in a UniqueInternet so every return path closes them, sets the time-outs, posts
 * the body with the form content type and reads the numeric status. SendReport posts the
 * form-encoded body first and the plain text only if that post failed.
 */
#include "reminder/stats_report.h"

#include <windows.h>
#include <winhttp.h>

#include "common/win/handles.h"
#include "common/win/trace.h"

namespace menuvo::reminder {

namespace {

// Traits for UniqueResource: null marks no handle and WinHttpCloseHandle releases one.
struct InternetTraits {
  using Handle = HINTERNET;
  static Handle Invalid() { return nullptr; }
  static void Close(Handle h) { ::WinHttpCloseHandle(h); }
};
using UniqueInternet = win::UniqueResource<InternetTraits>;

constexpr wchar_t kUserAgent[] = L"Festivo/1.0";

// Extra request headers for WinHTTP, each line ending in CRLF.
std::wstring ContentTypeHeader() { return std::wstring(L"Content-Type: ") + kFormContentType + L"\r\n"; }

}  // namespace

bool PostBody(const ReportTarget& target, std::string_view body, const HttpTimeouts& timeouts) {
  UniqueInternet session(WinHttpOpen(kUserAgent, WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, WINHTTP_NO_PROXY_NAME,
                                     WINHTTP_NO_PROXY_BYPASS, 0));
  if (!session) return false;
  // These apply to every request of the session: name resolution, connect, send and receive, in
  // that order.
  WinHttpSetTimeouts(session.Get(), timeouts.resolveMs, timeouts.connectMs, timeouts.sendMs, timeouts.receiveMs);
  UniqueInternet connection(WinHttpConnect(session.Get(), target.host.c_str(), target.port, 0));
  if (!connection) return false;
  UniqueInternet request(WinHttpOpenRequest(connection.Get(), L"POST", target.pathAndQuery.c_str(), nullptr,
                                            WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES,
                                            target.secure ? WINHTTP_FLAG_SECURE : 0));
  if (!request) return false;
  // The wait for the answer's first bytes has a time-out of its own; set it too, so a
  // service that takes the request and never answers cannot hold the program.
  DWORD responseTimeout = static_cast<DWORD>(timeouts.receiveMs);
  WinHttpSetOption(request.Get(), WINHTTP_OPTION_RECEIVE_RESPONSE_TIMEOUT, &responseTimeout, sizeof responseTimeout);
  const std::wstring headers = ContentTypeHeader();
  const DWORD length = static_cast<DWORD>(body.size());
  // The body length is given both as the optional data length and as the total length, so the
  // whole body goes in this one call; the API takes a non-const pointer but does not need to write
  // the body.
  if (!WinHttpSendRequest(request.Get(), headers.c_str(), static_cast<DWORD>(headers.size()),
                          const_cast<char*>(body.data()), length, length, 0) ||
      !WinHttpReceiveResponse(request.Get(), nullptr)) {
    Trace(L"Statistics post failed:", GetLastError());
    return false;
  }
  DWORD status = 0, size = sizeof status;
  // WINHTTP_QUERY_FLAG_NUMBER returns the status as a DWORD instead of text.
  if (!WinHttpQueryHeaders(request.Get(), WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                           WINHTTP_HEADER_NAME_BY_INDEX, &status, &size, WINHTTP_NO_HEADER_INDEX))
    return false;
  if (status >= 400) Trace(L"Statistics post refused:", status);
  // Both 2xx and 3xx answers count as delivered.
  return status < 400;
}

bool SendReport(const ReportTarget& target, const std::wstring& applicationCode, const Statistics& statistics,
                const HttpTimeouts& timeouts) {
  // For a two-letter code from ApplicationCode, FormEncode changes nothing, so both bodies are
  // equal and the retry repeats the same post.
  if (PostBody(target, FormEncodedBody(applicationCode, statistics), timeouts)) return true;
  return PostBody(target, FormText(applicationCode, statistics), timeouts);
}

}  // namespace menuvo::reminder
