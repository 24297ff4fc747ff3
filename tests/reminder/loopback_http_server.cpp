/*
 * Runs a test HTTP server. The constructor binds a listener to a system-chosen loopback port and
 * starts one thread that accepts and handles connections one at a time. Each request is parsed,
 * appended to requests_ under lock_, and given the next scripted status. Requests and
 * WaitForRequests read from other threads through the same lock.
 */
#include "tests/reminder/loopback_http_server.h"

#include <ws2tcpip.h>

#include <algorithm>
#include <cctype>
#include <chrono>

namespace menuvo::reminder::test {

namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return text;
}

// The value of a header (name in lower case) in the header block, or empty.
std::string HeaderValue(const std::string& headers, const std::string& name) {
  const std::string lower = Lower(headers);
  // Searching the lower-cased copy after a CRLF skips the request line. The value is then cut from
  // the original text at the same offset, so it keeps its case; for content-type, begin is at + 3
  // + 12.
  const size_t at = lower.find("\r\n" + name + ":");
  if (at == std::string::npos) return {};
  size_t begin = at + 3 + name.size();
  // The header block passed in ends with CRLF, so the last header also finds its end.
  const size_t end = headers.find("\r\n", begin);
  while (begin < end && headers[begin] == ' ') ++begin;
  return headers.substr(begin, end - begin);
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer(std::vector<int> answers) : answers_(std::move(answers)) {
  WSADATA data;
  WSAStartup(MAKEWORD(2, 2), &data);
  listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port, which getsockname reads back.
  address.sin_port = 0;
  bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
  listen(listener_, 8);
  int length = sizeof address;
  getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this] { Serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
  // Closing the listener makes the blocked accept fail, ending Serve so join can return. Held
  // sockets are closed only afterwards, once the thread no longer touches held_.
  stopping_ = true;
  closesocket(listener_);
  thread_.join();
  for (SOCKET s : held_) closesocket(s);
  WSACleanup();
}

std::wstring LoopbackHttpServer::Url() const { return L"http://127.0.0.1:" + std::to_wstring(port_); }

std::vector<RecordedRequest> LoopbackHttpServer::Requests() const {
  std::lock_guard<std::mutex> guard(lock_);
  return requests_;
}

bool LoopbackHttpServer::WaitForRequests(size_t count, int timeoutMs) const {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  // Polls every 20 ms, with one last check at the deadline.
  while (std::chrono::steady_clock::now() < end) {
    if (Requests().size() >= count) return true;
    Sleep(20);
  }
  return Requests().size() >= count;
}

void LoopbackHttpServer::Serve() {
  while (!stopping_) {
    SOCKET client = accept(listener_, nullptr, nullptr);
    if (client == INVALID_SOCKET) break;
    Handle(client);
  }
}

void LoopbackHttpServer::Handle(SOCKET client) {
  std::string received;
  char buffer[4096];
  size_t headerEnd = std::string::npos;
  // Reads until the blank line that ends the headers. If the peer closes first, the connection is
  // dropped without recording a request.
  while ((headerEnd = received.find("\r\n\r\n")) == std::string::npos) {
    const int n = recv(client, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    received.append(buffer, size_t(n));
  }
  if (headerEnd == std::string::npos) {
    closesocket(client);
    return;
  }
  const std::string headers = received.substr(0, headerEnd + 2);
  // A missing or unreadable Content-Length gives 0 from atoi, so no body is awaited.
  const size_t length = size_t(std::atoi(HeaderValue(headers, "content-length").c_str()));
  while (received.size() < headerEnd + 4 + length) {
    const int n = recv(client, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    received.append(buffer, size_t(n));
  }
  RecordedRequest request;
  const size_t firstSpace = headers.find(' '), secondSpace = headers.find(' ', firstSpace + 1);
  request.method = headers.substr(0, firstSpace);
  request.target = headers.substr(firstSpace + 1, secondSpace - firstSpace - 1);
  request.contentType = HeaderValue(headers, "content-type");
  // If the peer closed before the full body arrived, substr returns the bytes that did arrive.
  request.body = received.substr(headerEnd + 4, length);
  int status = 200;
  {
    std::lock_guard<std::mutex> guard(lock_);
    requests_.push_back(request);
    // Once the script is used up, status stays 200.
    if (nextAnswer_ < answers_.size()) status = answers_[nextAnswer_++];
  }
  if (status == 0) {
    held_.push_back(client);  // never answered; closed when the server stops
    return;
  }
  const std::string reply = "HTTP/1.1 " + std::to_string(status) + " Scripted\r\nContent-Length: 2\r\n"
                            "Connection: close\r\n\r\nok";
  send(client, reply.data(), int(reply.size()), 0);
  shutdown(client, SD_SEND);
  closesocket(client);
}

}  // namespace menuvo::reminder::test
