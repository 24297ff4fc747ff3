/*
 * Wraps Pellum.dll. The constructor loads the library by full path and looks up its three exports,
 * and any of them may stay null. Send copies the endpoint and text into terminated strings and
 * calls Func with a fixed reply buffer. Serve registers a handler through Server and remembers the
 * name, so StopServing or the destructor can clear it through Clear.
 */
#include "common/messaging/pellum_client.h"

#include <algorithm>

#include "common/text/text.h"
#include "common/win/files.h"
#include "common/win/trace.h"

namespace menuvo::messaging {
namespace {

template <typename Fn>
Fn Lookup(HMODULE module, const char* name) {
  // A null module gives a null function without calling GetProcAddress; the cast through void*
  // turns the FARPROC result into the wanted pointer type.
  return module ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)))
                : nullptr;
}

}  // namespace

PellumLibrary::PellumLibrary() : PellumLibrary(win::ExeFolder()) {}

PellumLibrary::PellumLibrary(const std::wstring& folder) {
  const std::wstring path = win::IncludeTrailingBackslash(folder) + L"Pellum.dll";
  // With a full path, LOAD_WITH_ALTERED_SEARCH_PATH makes the DLL's own dependencies be searched
  // from its folder first.
  module_.Reset(LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
  if (!module_) {
    Trace(L"Pellum not loaded: ", path);
    return;
  }
  server_ = Lookup<pellum::ServerFn>(module_.Get(), "Server");
  func_ = Lookup<pellum::FuncFn>(module_.Get(), "Func");
  clear_ = Lookup<pellum::ClearFn>(module_.Get(), "Clear");
}

PellumLibrary::~PellumLibrary() {
  if (!clear_) return;
  for (const auto& name : served_) clear_(name.c_str());
}

std::optional<std::wstring> PellumLibrary::Send(std::wstring_view endpoint,
                                                std::wstring_view text) const {
  if (!func_) return std::nullopt;
  const std::wstring target(endpoint);
  const std::wstring message(text);
  std::vector<wchar_t> reply(pellum::kReplyBufferBytes / sizeof(wchar_t), L'\0');
  int replySize = pellum::kMaxReplyBytes;
  // The byte count includes the terminator; for example "Kill" is 5 units, so 10 bytes.
  const int textBytes = int((message.size() + 1) * sizeof(wchar_t));
  if (!func_(target.c_str(), message.c_str(), textBytes, reply.data(), &replySize)) {
    return std::nullopt;
  }
  // A terminator is forced at the buffer's end, so the reply is never read past it, whatever the
  // library wrote.
  reply.back() = L'\0';
  return std::wstring(reply.data());
}

std::wstring PellumLibrary::SendText(std::wstring_view endpoint, std::wstring_view text) const {
  return Send(endpoint, text).value_or(std::wstring());
}

bool PellumLibrary::Serve(std::wstring_view endpoint, Handler handler) {
  if (!server_) return false;
  const std::wstring name(endpoint);
  if (!server_(name.c_str(), handler)) return false;
  // Served names are kept once, ignoring case, so an endpoint served twice is cleared once.
  const bool known = std::any_of(served_.begin(), served_.end(), [&](const std::wstring& s) {
    return text::EqualsNoCase(s, name);
  });
  if (!known) served_.push_back(name);
  return true;
}

void PellumLibrary::StopServing(std::wstring_view endpoint) {
  if (!clear_) return;
  const std::wstring name(endpoint);
  clear_(name.c_str());
  std::erase_if(served_, [&](const std::wstring& s) { return text::EqualsNoCase(s, name); });
}

}  // namespace menuvo::messaging
