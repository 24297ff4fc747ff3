// The three exports of Pellum.dll and the table of endpoints this process serves.
#include <windows.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "client.h"
#include "common/text/text.h"
#include "endpoint_server.h"
#include "pellum_abi.h"
#include "wire.h"

namespace menuvo::pellum {
namespace {

class Registry {
 public:
  bool Serve(const std::wstring& name, Handler handler) {
    std::lock_guard lock(mutex_);
    auto found = servers_.find(text::ToUpper(name));
    if (found != servers_.end()) {
      found->second->SetHandler(handler);
      return true;
    }
    auto server = EndpointServer::Start(name, handler);
    if (!server) return false;
    servers_.emplace(text::ToUpper(name), std::move(server));
    return true;
  }

  void Clear(const std::wstring& name) {
    std::unique_ptr<EndpointServer> stopping;
    {
      std::lock_guard lock(mutex_);
      auto found = servers_.find(text::ToUpper(name));
      if (found == servers_.end()) return;
      stopping = std::move(found->second);
      servers_.erase(found);
    }
    stopping.reset();  // joins the thread outside the lock
  }

 private:
  std::mutex mutex_;
  std::map<std::wstring, std::unique_ptr<EndpointServer>> servers_;
};

// Never destroyed: at process exit the loader lock is held and server threads must not be
// joined then. A program stops its endpoints with Clear before it unloads the library.
Registry& TheRegistry() {
  static Registry* registry = new Registry;
  return *registry;
}

std::wstring NameOf(const wchar_t* name) {
  if (!name) return {};
  return std::wstring(name, wcsnlen(name, size_t(kMaxNameChars) + 1));
}

}  // namespace
}  // namespace menuvo::pellum

using namespace menuvo::pellum;

extern "C" {

__declspec(dllexport) BOOL WINAPI Server(const wchar_t* name, Handler handler) {
  try {
    const std::wstring endpoint = NameOf(name);
    if (!handler || !IsValidEndpointName(endpoint)) return FALSE;
    return TheRegistry().Serve(endpoint, handler) ? TRUE : FALSE;
  } catch (...) {
    return FALSE;
  }
}

__declspec(dllexport) BOOL WINAPI Func(const wchar_t* target, const wchar_t* text, int textBytes,
                                       wchar_t* reply, int* replySize) {
  // The caller's buffer is 16384 bytes; it states how much of it the answer may fill.
  int capacity = kMaxReplyBytes;
  if (replySize) capacity = std::clamp(*replySize, 0, kReplyBufferBytes);
  if (!reply) capacity = 0;
  if (capacity >= 2) reply[0] = L'\0';
  try {
    const auto answer = SendMessageTo(NameOf(target), text, textBytes);
    if (!answer) return FALSE;
    const int bytes = int((answer->size() + 1) * sizeof(wchar_t));
    if (bytes > capacity) return FALSE;
    std::copy(answer->c_str(), answer->c_str() + answer->size() + 1, reply);
    if (replySize) *replySize = bytes;
    return TRUE;
  } catch (...) {
    return FALSE;
  }
}

__declspec(dllexport) void WINAPI Clear(const wchar_t* name) {
  try {
    TheRegistry().Clear(NameOf(name));
  } catch (...) {
  }
}

}  // extern "C"
