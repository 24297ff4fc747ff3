/*
 * Wraps each overlapped ReadFile or WriteFile in a wait bounded by a timeout and an optional stop
 * event. ReadMessage, WriteMessage and WaitForPeerClose all go through Transfer. Transfer starts
 * the operation and waits on its own event, and on the stop event when one is given. On a timeout
 * or a stop, it cancels the I/O and waits for the cancel to finish before its OVERLAPPED leaves
 * scope. Results are folded into IoStatus, and ERROR_MORE_DATA becomes TooLong.
 */
#include "pipe_io.h"

#include "common/win/handles.h"

namespace menuvo::pellum {
namespace {

// Runs one overlapped read or write and waits for it within the limit; cancels it otherwise.
IoStatus Transfer(HANDLE pipe, bool read, void* buffer, DWORD size, DWORD timeoutMs,
                  HANDLE stopEvent, DWORD& transferred) {
  win::UniqueHandle done(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  if (!done) return IoStatus::Failed;
  OVERLAPPED ov{};
  ov.hEvent = done.Get();
  transferred = 0;
  const BOOL started = read ? ReadFile(pipe, buffer, size, nullptr, &ov)
                            : WriteFile(pipe, buffer, size, nullptr, &ov);
  DWORD error = started ? ERROR_SUCCESS : GetLastError();
  // ERROR_MORE_DATA on an immediate read means the message exceeds the buffer; it falls through to
  // GetOverlappedResult, which reports it as TooLong.
  if (!started && error != ERROR_IO_PENDING && error != ERROR_MORE_DATA) {
    return IoStatus::Failed;
  }
  if (!started && error == ERROR_IO_PENDING) {
    HANDLE waits[2] = {done.Get(), stopEvent};
    // With a null stop event only the done event is waited on, so WAIT_OBJECT_0 + 1 can only mean
    // a stop.
    const DWORD count = stopEvent ? 2 : 1;
    const DWORD waited = WaitForMultipleObjects(count, waits, FALSE, timeoutMs);
    if (waited != WAIT_OBJECT_0) {
      CancelIoEx(pipe, &ov);
      GetOverlappedResult(pipe, &ov, &transferred, TRUE);
      return waited == WAIT_OBJECT_0 + 1 ? IoStatus::Stopped : IoStatus::TimedOut;
    }
  }
  if (GetOverlappedResult(pipe, &ov, &transferred, TRUE)) return IoStatus::Ok;
  return GetLastError() == ERROR_MORE_DATA ? IoStatus::TooLong : IoStatus::Failed;
}

}  // namespace

std::wstring PipeNameFor(const std::wstring& endpoint) {
  return L"\\\\.\\pipe\\Pellum." + endpoint;
}

IoStatus ReadMessage(HANDLE pipe, size_t maxBytes, DWORD timeoutMs, HANDLE stopEvent,
                     std::vector<uint8_t>& message) {
  // One byte more than allowed, so an over-long message shows up even where the pipe
  // reports it only by filling the buffer.
  message.assign(maxBytes + 1, 0);
  DWORD got = 0;
  const IoStatus status =
      Transfer(pipe, true, message.data(), DWORD(message.size()), timeoutMs, stopEvent, got);
  if (status != IoStatus::Ok) return status;
  // Example: maxBytes 4096 gives a 4097-byte buffer; a 4097-byte read is refused here as TooLong.
  if (got > maxBytes) return IoStatus::TooLong;
  message.resize(got);
  return IoStatus::Ok;
}

IoStatus WriteMessage(HANDLE pipe, const std::vector<uint8_t>& message, DWORD timeoutMs,
                      HANDLE stopEvent) {
  DWORD put = 0;
  std::vector<uint8_t> copy(message);
  const IoStatus status =
      Transfer(pipe, false, copy.data(), DWORD(copy.size()), timeoutMs, stopEvent, put);
  // A message written only in part counts as a failure.
  if (status == IoStatus::Ok && put != copy.size()) return IoStatus::Failed;
  return status;
}

void WaitForPeerClose(HANDLE pipe, DWORD timeoutMs, HANDLE stopEvent) {
  uint8_t scratch[16];
  DWORD got = 0;
  // The result is ignored: the read ends when the client closes, the limit passes or stop is set,
  // and anything read is discarded.
  Transfer(pipe, true, scratch, sizeof scratch, timeoutMs, stopEvent, got);
}

}  // namespace menuvo::pellum
