#pragma once
// TApplicationSearch: the search worker thread. The window hands it a request after each
// pause in typing; every request is searched (the same text twice searches twice). A newer
// request, or a cancel when the user types again, stops the running search at its next poll,
// and the window drops any batch of an older request, so no result of an old text appears
// after a new one was typed. Results travel in batches to the deliver function (called on
// the worker thread; the window's side posts them to its own thread).
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "startmenu/search/search_rules.h"

namespace menuvo::search {

struct SearchRequest {
  std::wstring text;
  uint64_t generation = 0;
  int heightBudget = 0;  // the list's height in pixels
  int rowBudget = 0;     // rows of 25 pixels in it
  std::chrono::steady_clock::time_point handedOver{};  // when the window handed it over
};

// Moments of one search on the worker, in microseconds after the hand-over (-1: not reached),
// so a trace shows where the time between typing and the painted list went.
enum class SearchStep { Started, Queried, Ruled, Posted };
struct SearchSteps {
  std::array<int64_t, 4> at{-1, -1, -1, -1};
  int64_t& operator[](SearchStep step) { return at[size_t(step)]; }
  int64_t operator[](SearchStep step) const { return at[size_t(step)]; }
};

struct SearchBatch {
  uint64_t generation = 0;
  std::vector<ResultItem> items;
  bool first = false;       // the first batch of its search: the old rows go
  bool done = false;        // the last batch of its search
  bool completion = false;  // the rows are path-completion entries
  bool emptyKey = false;    // the text was empty: nothing was searched
  SearchSteps steps;        // of its search, up to this batch's hand-over
};

class SearchWorker;

// What a running search gives its results to.
class SearchSession {
 public:
  // A newer request or cancel came, or the worker is ending.
  bool Stopped() const;
  void Add(ResultItem item);
  // While held, results outside the Programs group wait until ReleaseHeld, so rows that
  // slower sources add to Programs never push shown rows down.
  void HoldOtherGroups(bool hold) { holding_ = hold; }
  void ReleaseHeld();
  // Hands over what has been collected so far.
  void Flush();
  // Flush once the oldest waiting row has waited most of a frame.
  void FlushIfDue();
  void MarkCompletion() { completion_ = true; }
  // Notes the moment the search reached that step.
  void Mark(SearchStep step);

 private:
  friend class SearchWorker;
  SearchSession(SearchWorker& worker, const SearchRequest& request);
  void Finish(bool emptyKey);
  void Deliver(bool done, bool emptyKey);

  SearchWorker& worker_;
  uint64_t generation_;
  std::vector<ResultItem> pending_, held_;
  bool holding_ = false;
  bool completion_ = false;
  bool delivered_ = false;
  std::chrono::steady_clock::time_point handedOver_;
  std::chrono::steady_clock::time_point pendingSince_;  // the oldest row waiting to go
  SearchSteps steps_;
};

class SearchWorker {
 public:
  using Runner = std::function<void(const SearchRequest&, SearchSession&)>;
  using Deliver = std::function<void(SearchBatch)>;

  SearchWorker(Runner runner, Deliver deliver, std::function<void()> threadStart = nullptr);
  ~SearchWorker();  // stops the running search and waits for the thread
  SearchWorker(const SearchWorker&) = delete;
  SearchWorker& operator=(const SearchWorker&) = delete;

  // Hands over a text (request.generation is set here) and wakes the worker; returns the
  // request's generation.
  uint64_t Request(SearchRequest request);
  // The user typed again: the running search stops, its later batches are stale.
  uint64_t Cancel();
  uint64_t Generation() const { return latest_.load(); }
  bool Ending() const { return ending_.load(); }
  // Searches started so far (tests and traces).
  int SearchesStarted() const { return started_.load(); }

 private:
  friend class SearchSession;
  void Loop();

  Runner runner_;
  Deliver deliver_;
  std::function<void()> threadStart_;
  std::atomic<uint64_t> latest_{0};
  std::atomic<bool> ending_{false};
  std::atomic<int> started_{0};
  std::mutex lock_;
  std::condition_variable wake_;
  std::optional<SearchRequest> pending_;
  std::thread thread_;
};

}  // namespace menuvo::search
