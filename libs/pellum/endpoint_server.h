#pragma once
// Serves one endpoint: a thread that takes one connection at a time, reads one request,
// runs the handler and writes its reply. Clients that come meanwhile wait their turn.
#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "pellum_abi.h"
#include "pipe_security.h"

namespace menuvo::pellum {

// Limits on what a connected client may do with the server's time.
inline constexpr DWORD kRequestReadTimeoutMs = 1000;
inline constexpr DWORD kReplyWriteTimeoutMs = 1000;
inline constexpr DWORD kPeerCloseTimeoutMs = 1000;

class EndpointServer {
 public:
  // Creates the pipe and starts serving; null when the name is taken or the pipe cannot be
  // made. The pipe is the name's first instance, so nobody can have planted it earlier.
  static std::unique_ptr<EndpointServer> Start(const std::wstring& name, Handler handler);
  // The same with the access list of the given server identity rather than this process's
  // own (a service forces the list of a server outside the user's session). The handler
  // learns each request's sender through CurrentCaller (pipe_caller.h).
  static std::unique_ptr<EndpointServer> Start(const std::wstring& name, Handler handler,
                                               const PipeServerIdentity& identity);
  ~EndpointServer();
  EndpointServer(const EndpointServer&) = delete;
  EndpointServer& operator=(const EndpointServer&) = delete;

  void SetHandler(Handler handler);

 private:
  class Channel;
  explicit EndpointServer(std::shared_ptr<Channel> channel);

  // Shared with the thread, so a handler that stops its own endpoint leaves the thread
  // what it still needs.
  std::shared_ptr<Channel> channel_;
  std::thread thread_;
};

}  // namespace menuvo::pellum
