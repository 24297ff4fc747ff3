#pragma once
// Overlapped pipe reads and writes with a time limit, so a peer that stops answering can
// never hold a thread for ever.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace menuvo::pellum {

enum class IoStatus { Ok, TooLong, Failed, TimedOut, Stopped };

// Pipe name for an endpoint. Pipe names compare without regard to case, as endpoint names do.
std::wstring PipeNameFor(const std::wstring& endpoint);

// Reads one message of at most maxBytes. A longer message yields TooLong. stopEvent may be
// null; when it is signalled the read is cancelled and Stopped returned.
IoStatus ReadMessage(HANDLE pipe, size_t maxBytes, DWORD timeoutMs, HANDLE stopEvent,
                     std::vector<uint8_t>& message);
IoStatus WriteMessage(HANDLE pipe, const std::vector<uint8_t>& message, DWORD timeoutMs,
                      HANDLE stopEvent);
// Waits until the peer closes its end (or timeoutMs passes), so that a reply is read before
// the server drops the connection.
void WaitForPeerClose(HANDLE pipe, DWORD timeoutMs, HANDLE stopEvent);

}  // namespace menuvo::pellum
