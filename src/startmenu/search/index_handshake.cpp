/*
 * Runs the hand-over that opens the volume index. RequestIndex registers SearchHookHandler for the
 * endpoint and sends the request text. When the endpoint's message arrives, OnSearchHook answers
 * it and starts a single reader thread. The reader opens the index under the index's lock, sets
 * the known tools, tells the other program to exit and posts EndEndpoint to the UI thread. The
 * destructor clears the global pointer, stops serving and joins the reader.
 */
#include "startmenu/search/index_handshake.h"

#include <windows.h>

#include "common/protocol/hook_handlers.h"
#include "common/protocol/names.h"
#include "common/win/crash_report.h"
#include "common/win/trace.h"
#include "startmenu/search/search_rules.h"
#include "ui/ui_thread.h"

namespace menuvo::search {
namespace {

// The endpoint's handler is a plain function; it reaches the program's one hand-over here.
std::atomic<IndexHandshake*> g_handshake{nullptr};

// Every exception is swallowed inside this handler, and the result of OnSearchHook is dropped.
void WINAPI SearchHookHandler(const wchar_t* endpoint, const wchar_t*, int, wchar_t* reply,
                              int* replyBytes) {
  try {
    if (IndexHandshake* handshake = g_handshake.load())
      handshake->OnSearchHook(endpoint, reply, replyBytes);
  } catch (...) {
  }
}

}  // namespace

IndexHandshake::IndexHandshake(SearchIndex& index, messaging::PellumLibrary* pellum,
                               std::function<void(const wchar_t*, const std::wstring&)> send)
    : index_(index), pellum_(pellum), send_(std::move(send)) {
  // The most recently constructed instance receives the handler's messages.
  g_handshake = this;
}

IndexHandshake::~IndexHandshake() {
  ending_ = true;
  IndexHandshake* self = this;
  // The global is cleared only while it still points at this object.
  g_handshake.compare_exchange_strong(self, nullptr);
  if (pellum_) pellum_->StopServing(protocol::kSearchHookWin);
  // ending_ is set first, so once Initialize returns the reader skips its remaining steps and this
  // join does not wait for them.
  if (reader_.joinable()) reader_.join();
}

void IndexHandshake::RequestIndex() {
  Trace(L"Send NTFSBEGIN");
  if (pellum_) pellum_->Serve(protocol::kSearchHookWin, SearchHookHandler);
  send_(protocol::kKelvraWin, protocol::kTextSearch);
}

bool IndexHandshake::OnSearchHook(const wchar_t* endpoint, wchar_t* reply, int* replyBytes) {
  Trace(L"Received NTFSEND");
  // When the object is ending, or the answer fails, no reader starts.
  if (ending_ || !protocol::AnswerSearchHook(endpoint, reply, replyBytes)) return false;
  // One reader only, however often the search-index program asks.
  if (!readerStarted_.exchange(true)) reader_ = std::thread([this] {
    win::RunThreadGuarded([this] { ReadIndex(); });
  });
  return true;
}

void IndexHandshake::ReadIndex() {
  SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_LOWEST);
  try {
    bool opened = false;
    {
      std::lock_guard<std::mutex> guard(index_.Lock());
      // The lock is held only while the index opens.
      opened = index_.Index().Initialize(volume_index::Mode::Read);
    }
    Trace(L"TIdx Re=", opened ? 1 : 0);
    if (!ending_) {
      index_.SetKnownTools(KnownToolNames());
      if (opened) index_.SetOpened();
      send_(protocol::kIndexHookWin, protocol::kTextExit);
      Trace(L"NTIndexAppExit");
      ui::PostToUi([this] { EndEndpoint(); });
    }
  } catch (...) {
    Trace(L"TIdx Error:", L"unknown");
  }
  // Set on every path, including after an exception, so ReaderDone reports that the thread has
  // finished.
  readerDone_ = true;
}

void IndexHandshake::EndEndpoint() {
  // Posted from the reader; the hand-over may be gone by the time it runs.
  if (g_handshake.load() != this || !pellum_) return;
  pellum_->StopServing(protocol::kSearchHookWin);
}

}  // namespace menuvo::search
