/*
 * Runs one endpoint's named-pipe server on a thread of its own. Start creates a single-instance
 * message pipe guarded by BuildPipeSecurity's access list, plus a manual-reset stop event. It
 * hands both to a Channel shared by the EndpointServer and its thread, which runs Channel::Run.
 * Run accepts a client, serves it and disconnects, over and over until the stop event is set.
 * ServeClient reads one request, identifies the client, calls the current handler under a
 * CallerScope and writes the reply. SetHandler swaps the handler while the thread runs, and the
 * destructor signals stop before it joins.
 */
#include "endpoint_server.h"

#include <atomic>
#include <vector>

#include "common/win/handles.h"
#include "common/win/trace.h"
#include "pipe_caller.h"
#include "pipe_io.h"
#include "pipe_security.h"
#include "wire.h"

namespace menuvo::pellum {
namespace {

win::UniqueFile CreateEndpointPipe(const std::wstring& name, const PipeServerIdentity& identity) {
  SecurityDescriptorPtr descriptor = BuildPipeSecurity(identity);
  // Without a descriptor no pipe is made, rather than one with a default access list.
  if (!descriptor) {
    Trace(L"Pellum: no security descriptor for ", name);
    return {};
  }
  SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor.get(), FALSE};
  // Both buffers are sized for the largest request, the only message a client sends.
  const DWORD bufferBytes = DWORD(MaxRequestBytes());
  // One instance at most, and FILE_FLAG_FIRST_PIPE_INSTANCE makes creation fail when the name
  // already exists; while a client is served, others get ERROR_PIPE_BUSY and wait in the client's
  // Connect.
  return win::UniqueFile(CreateNamedPipeW(
      PipeNameFor(name).c_str(),
      PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
      PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1,
      bufferBytes, bufferBytes, 0, &attributes));
}

}  // namespace

class EndpointServer::Channel {
 public:
  Channel(win::UniqueFile pipe, win::UniqueHandle stop, Handler handler)
      : pipe_(std::move(pipe)), stop_(std::move(stop)), handler_(handler) {}
  void Run();
  void Stop() { SetEvent(stop_.Get()); }
  void SetHandler(Handler handler) { handler_.store(handler); }

 private:
  bool AcceptClient();
  void ServeClient();
  std::optional<std::wstring> CallHandler(const std::wstring& endpoint,
                                          const std::wstring& text, int textBytes);

  win::UniqueFile pipe_;
  win::UniqueHandle stop_;
  // Atomic because SetHandler stores from the caller's thread while CallHandler loads it on the
  // server thread for each request.
  std::atomic<Handler> handler_;
};

std::unique_ptr<EndpointServer> EndpointServer::Start(const std::wstring& name,
                                                      Handler handler) {
  return Start(name, handler, CurrentServerIdentity());
}

std::unique_ptr<EndpointServer> EndpointServer::Start(const std::wstring& name, Handler handler,
                                                      const PipeServerIdentity& identity) {
  if (!handler || !IsValidEndpointName(name)) return nullptr;
  win::UniqueFile pipe = CreateEndpointPipe(name, identity);
  if (!pipe) {
    Trace(L"Pellum: cannot serve ", name, L" error ", GetLastError());
    return nullptr;
  }
  // Manual reset: once set, the event stays signalled, so every later wait in Run, AcceptClient
  // and the pipe transfers sees the stop.
  win::UniqueHandle stop(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  if (!stop) return nullptr;
  // The thread's lambda holds its own reference, so the Channel outlives an EndpointServer
  // destroyed from inside its handler.
  auto channel = std::make_shared<Channel>(std::move(pipe), std::move(stop), handler);
  std::unique_ptr<EndpointServer> server(new EndpointServer(channel));
  server->thread_ = std::thread([channel] { channel->Run(); });
  return server;
}

EndpointServer::EndpointServer(std::shared_ptr<Channel> channel)
    : channel_(std::move(channel)) {}

void EndpointServer::SetHandler(Handler handler) { channel_->SetHandler(handler); }

EndpointServer::~EndpointServer() {
  // Signalled before the join, so a thread blocked waiting for a client or inside a transfer wakes
  // and leaves Run.
  channel_->Stop();
  if (!thread_.joinable()) return;
  // A handler may stop its own endpoint; its thread then ends by itself after the reply.
  if (thread_.get_id() == std::this_thread::get_id()) {
    thread_.detach();
  } else {
    thread_.join();
  }
}

void EndpointServer::Channel::Run() {
  try {
    // A zero timeout only polls the stop event between clients.
    while (WaitForSingleObject(stop_.Get(), 0) != WAIT_OBJECT_0) {
      if (AcceptClient()) ServeClient();
      // Called after every round, served or not, so the single instance is free to accept the next
      // client.
      DisconnectNamedPipe(pipe_.Get());
    }
  } catch (...) {
    Trace(L"Pellum: server thread stopped by an error");
  }
}

bool EndpointServer::Channel::AcceptClient() {
  win::UniqueHandle connected(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  if (!connected) return false;
  OVERLAPPED ov{};
  ov.hEvent = connected.Get();
  if (ConnectNamedPipe(pipe_.Get(), &ov)) return true;
  const DWORD error = GetLastError();
  // A client that connected between DisconnectNamedPipe and this call already counts as accepted.
  if (error == ERROR_PIPE_CONNECTED) return true;
  if (error != ERROR_IO_PENDING) {
    // ERROR_NO_DATA: the client came and went already. Anything else: try again shortly
    // rather than spin.
    if (error != ERROR_NO_DATA) WaitForSingleObject(stop_.Get(), 100);
    return false;
  }
  HANDLE waits[2] = {connected.Get(), stop_.Get()};
  // On stop or a failed wait, the pending connect is cancelled and awaited, because ov and its
  // event live in this stack frame.
  if (WaitForMultipleObjects(2, waits, FALSE, INFINITE) != WAIT_OBJECT_0) {
    CancelIoEx(pipe_.Get(), &ov);
    DWORD ignored = 0;
    GetOverlappedResult(pipe_.Get(), &ov, &ignored, TRUE);
    return false;
  }
  DWORD ignored = 0;
  return GetOverlappedResult(pipe_.Get(), &ov, &ignored, FALSE) != FALSE;
}

void EndpointServer::Channel::ServeClient() {
  std::vector<uint8_t> message;
  const IoStatus read =
      ReadMessage(pipe_.Get(), MaxRequestBytes(), kRequestReadTimeoutMs, stop_.Get(), message);
  if (read != IoStatus::Ok) {
    if (read != IoStatus::Stopped) Trace(L"Pellum: request refused, read status ", int(read));
    return;
  }
  const std::optional<Request> request = DecodeRequest(message.data(), message.size());
  if (!request) {
    Trace(L"Pellum: malformed request of ", message.size(), L" bytes refused");
    return;
  }
  // Identified only after the read, since the pipe lets the server take the client's identity only
  // once the client has written.
  const PipeCaller caller = IdentifyPipeClient(pipe_.Get());
  // The scope closes as soon as the handler returns, so CurrentCaller is null again while the
  // reply is written.
  const auto reply = [&] {
    CallerScope scope(caller);
    return CallHandler(request->endpoint, request->text, request->textBytes);
  }();
  if (WriteMessage(pipe_.Get(), EncodeReply(reply), kReplyWriteTimeoutMs, stop_.Get()) ==
      IoStatus::Ok) {
    // Keeping the connection until the client closes lets it read the reply before Run
    // disconnects.
    WaitForPeerClose(pipe_.Get(), kPeerCloseTimeoutMs, stop_.Get());
  }
}

std::optional<std::wstring> EndpointServer::Channel::CallHandler(const std::wstring& endpoint,
                                                        const std::wstring& text,
                                                        int textBytes) {
  // The handler gets buffers of its own, as large as the protocol promises, so nothing it
  // writes can reach into ours.
  std::vector<wchar_t> reply(kReplyBufferBytes / sizeof(wchar_t), L'\0');
  // A copy of the text, for the same reason as the reply buffer.
  std::wstring ownText = text;
  int replyBytes = 0;
  try {
    Handler handler = handler_.load();
    if (handler) handler(endpoint.c_str(), ownText.c_str(), textBytes, reply.data(), &replyBytes);
  } catch (...) {
    Trace(L"Pellum: handler of ", endpoint, L" failed");
    return std::nullopt;
  }
  // Zero bytes means the handler gave no answer; ServeClient then encodes nullopt as the reply.
  if (replyBytes == 0) return std::nullopt;
  // TakeHandlerReply judges whether the byte count and buffer form an acceptable reply; a refused
  // one is traced and also sent as no answer.
  auto taken = TakeHandlerReply(reply.data(), replyBytes);
  if (!taken) Trace(L"Pellum: handler reply of ", replyBytes, L" bytes refused");
  return taken;
}

}  // namespace menuvo::pellum
