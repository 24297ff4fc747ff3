#pragma once
// The start menu program's side of the index hand-over: `RequestIndex` serves
// "Search_Hook_Win" and asks the companion for the search-index program; its "NTFSEND" starts
// the index reader `TIdx`, which opens the built index, fills the known tools, tells the
// search-index program to exit and ends the endpoint.
#include <atomic>
#include <functional>
#include <thread>

#include "common/messaging/pellum_client.h"
#include "startmenu/search/search_index.h"

namespace menuvo::search {

class IndexHandshake {
 public:
  // send: a text to an endpoint, reply ignored. stopServing runs on the UI thread.
  IndexHandshake(SearchIndex& index, messaging::PellumLibrary* pellum,
                 std::function<void(const wchar_t*, const std::wstring&)> send);
  ~IndexHandshake();  // tells the reader to stop and waits for it
  IndexHandshake(const IndexHandshake&) = delete;
  IndexHandshake& operator=(const IndexHandshake&) = delete;

  void RequestIndex();
  // The endpoint's message (on a messaging thread); true when it answered "yes".
  bool OnSearchHook(const wchar_t* endpoint, wchar_t* reply, int* replyBytes);
  bool ReaderDone() const { return readerDone_.load(); }

 private:
  void ReadIndex();
  void EndEndpoint();

  SearchIndex& index_;
  messaging::PellumLibrary* pellum_;
  std::function<void(const wchar_t*, const std::wstring&)> send_;
  std::atomic<bool> ending_{false};
  std::atomic<bool> readerStarted_{false};
  std::atomic<bool> readerDone_{false};
  std::thread reader_;
};

}  // namespace menuvo::search
