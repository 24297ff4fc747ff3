#include "pipe_caller.h"

#include "common/win/handles.h"
#include "pipe_security.h"

namespace menuvo::pellum {
namespace {

thread_local const PipeCaller* t_caller = nullptr;

// The client's token, taken at identification level (all a client of ours grants): enough to
// read its user and session, never to act as it.
win::UniqueHandle ClientToken(HANDLE pipe) {
  if (!ImpersonateNamedPipeClient(pipe)) return {};
  win::UniqueHandle token;
  OpenThreadToken(GetCurrentThread(), TOKEN_QUERY, TRUE, token.Put());
  // Going on as the client would be worse than ending.
  if (!RevertToSelf()) ExitProcess(1);
  return token;
}

}  // namespace

PipeCaller IdentifyPipeClient(HANDLE pipe) {
  PipeCaller caller;
  ULONG value = 0;
  if (GetNamedPipeClientProcessId(pipe, &value)) caller.processId = value;
  if (GetNamedPipeClientSessionId(pipe, &value)) caller.sessionId = value;
  if (win::UniqueHandle token = ClientToken(pipe)) {
    caller.userSid = TokenUserSid(token.Get());
    if (!caller.sessionId) caller.sessionId = TokenSessionOf(token.Get());
  }
  return caller;
}

const PipeCaller* CurrentCaller() { return t_caller; }

CallerScope::CallerScope(const PipeCaller& caller) : previous_(t_caller) { t_caller = &caller; }
CallerScope::~CallerScope() { t_caller = previous_; }

}  // namespace menuvo::pellum
