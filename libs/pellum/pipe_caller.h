#pragma once
// Who sent the request a handler is answering: the client's process, session and user, as
// the pipe tells them. A server that acts for its callers (the companion service) checks a
// request against them; the others need not look.
#include <windows.h>

#include <optional>
#include <string>

namespace menuvo::pellum {

struct PipeCaller {
  DWORD processId = 0;             // 0 when unknown
  std::optional<DWORD> sessionId;  // the client's terminal-services session
  std::wstring userSid;            // "S-1-5-..."; empty when unknown
};

// Asks the pipe about its connected client. The client must have written to it first (the
// pipe only lets the server take the client's identity after a read).
PipeCaller IdentifyPipeClient(HANDLE pipe);

// The caller of the request being handled on this thread; null outside a handler.
const PipeCaller* CurrentCaller();

// Makes `caller` the current caller of this thread for the scope's life.
class CallerScope {
 public:
  explicit CallerScope(const PipeCaller& caller);
  ~CallerScope();
  CallerScope(const CallerScope&) = delete;
  CallerScope& operator=(const CallerScope&) = delete;

 private:
  const PipeCaller* previous_;
};

}  // namespace menuvo::pellum
