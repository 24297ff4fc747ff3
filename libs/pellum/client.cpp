/*
 * Sends one request over an endpoint's named pipe and returns the decoded answer. SendMessageTo
 * checks the name and text first. Connect then opens the pipe, retrying while its single instance
 * is busy. ServerIsTrusted checks who serves the pipe before anything is written. The pipe is then
 * switched to message reads, and one encoded request is written and one reply read, each within
 * kReplyTimeoutMs. Every failure along the way yields nullopt rather than an error code.
 */
#include "client.h"

#include <vector>

#include "common/win/handles.h"
#include "common/win/trace.h"
#include "pipe_io.h"
#include "server_check.h"
#include "wire.h"

namespace menuvo::pellum {
namespace {

// Opens the endpoint's pipe, waiting while another sender is being served.
win::UniqueFile Connect(const std::wstring& endpoint) {
  const std::wstring pipeName = PipeNameFor(endpoint);
  // The deadline is fixed once, so every retry after a busy wait shares one kConnectTimeoutMs
  // budget instead of restarting it.
  const ULONGLONG deadline = GetTickCount64() + kConnectTimeoutMs;
  for (;;) {
    // Identification level only: the server may learn who sends, never act as the sender.
    win::UniqueFile pipe(CreateFileW(pipeName.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                     OPEN_EXISTING,
                                     FILE_FLAG_OVERLAPPED | SECURITY_SQOS_PRESENT |
                                         SECURITY_IDENTIFICATION,
                                     nullptr));
    if (pipe) return pipe;
    // Only a busy pipe is worth waiting for; any other error, such as no pipe of that name, fails
    // at once.
    if (GetLastError() != ERROR_PIPE_BUSY) return {};
    const ULONGLONG now = GetTickCount64();
    if (now >= deadline) return {};
    // WaitNamedPipe returns at once when the pipe is gone; the next round then fails.
    if (!WaitNamedPipeW(pipeName.c_str(), DWORD(deadline - now)) &&
        GetLastError() == ERROR_SEM_TIMEOUT) {
      return {};
    }
  }
}

}  // namespace

std::optional<std::wstring> SendMessageTo(const std::wstring& endpoint, const wchar_t* text,
                                          int textBytes) {
  if (!IsValidEndpointName(endpoint) || !IsValidText(text, textBytes)) return std::nullopt;
  win::UniqueFile pipe = Connect(endpoint);
  if (!pipe) return std::nullopt;
  // Checked before the request is written, so the text never reaches a pipe served by another
  // account.
  if (!ServerIsTrusted(pipe.Get())) {
    Trace(L"Pellum: ", endpoint, L" is served by another account; nothing sent");
    return std::nullopt;
  }
  // The client handle opens in byte read mode; message mode lets ReadMessage take the reply as one
  // message and see an over-long one.
  DWORD mode = PIPE_READMODE_MESSAGE;
  if (!SetNamedPipeHandleState(pipe.Get(), &mode, nullptr, nullptr)) return std::nullopt;
  if (WriteMessage(pipe.Get(), EncodeRequest(endpoint, text, textBytes), kReplyTimeoutMs,
                   nullptr) != IoStatus::Ok) {
    return std::nullopt;
  }
  std::vector<uint8_t> message;
  if (ReadMessage(pipe.Get(), MaxReplyMessageBytes(), kReplyTimeoutMs, nullptr, message) !=
      IoStatus::Ok) {
    return std::nullopt;
  }
  // A reply that does not decode is treated like no reply at all.
  auto reply = DecodeReply(message.data(), message.size());
  if (!reply) return std::nullopt;
  return *reply;
}

}  // namespace menuvo::pellum
