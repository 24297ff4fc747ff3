#pragma once
// A small HTTP server on the loopback address for tests: it records every request and
// answers each with the next scripted status (200 once the script is used up), or holds the
// connection open without answering, as a slow service would.
#include <winsock2.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace menuvo::reminder::test {

struct RecordedRequest {
  std::string method, target, contentType, body;
};

class LoopbackHttpServer {
 public:
  // Answers: HTTP statuses in order; 0 means "never answer" (the connection stays open
  // until the server stops).
  explicit LoopbackHttpServer(std::vector<int> answers = {});
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  unsigned short Port() const { return port_; }
  // "http://127.0.0.1:<port>"
  std::wstring Url() const;
  std::vector<RecordedRequest> Requests() const;
  // Waits until at least count requests arrived.
  bool WaitForRequests(size_t count, int timeoutMs) const;

 private:
  void Serve();
  void Handle(SOCKET client);

  SOCKET listener_ = INVALID_SOCKET;
  unsigned short port_ = 0;
  std::vector<int> answers_;
  size_t nextAnswer_ = 0;
  std::vector<SOCKET> held_;
  mutable std::mutex lock_;
  std::vector<RecordedRequest> requests_;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace menuvo::reminder::test
