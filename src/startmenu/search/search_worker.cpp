#include "startmenu/search/search_worker.h"

#include "common/text/text.h"
#include "common/win/crash_report.h"
#include "common/win/trace.h"

namespace menuvo::search {
namespace {

// A batch goes once its oldest row has waited this long: rows found in a burst (the index's,
// however long its query took before them) go in one batch and one paint, and a long search
// shows its first rows within a frame without posting a message per row.
constexpr auto kBatchAge = std::chrono::milliseconds(12);

}  // namespace

SearchSession::SearchSession(SearchWorker& worker, const SearchRequest& request)
    : worker_(worker), generation_(request.generation), handedOver_(request.handedOver) {
  Mark(SearchStep::Started);
}

void SearchSession::Mark(SearchStep step) {
  steps_[step] = std::chrono::duration_cast<std::chrono::microseconds>(
                     std::chrono::steady_clock::now() - handedOver_).count();
}

bool SearchSession::Stopped() const {
  return worker_.Ending() || worker_.Generation() != generation_;
}

void SearchSession::Add(ResultItem item) {
  if (holding_ && item.group != kGroupPrograms) {
    held_.push_back(std::move(item));
    return;
  }
  if (pending_.empty()) pendingSince_ = std::chrono::steady_clock::now();
  pending_.push_back(std::move(item));
  FlushIfDue();
}

void SearchSession::FlushIfDue() {
  if (!pending_.empty() && std::chrono::steady_clock::now() - pendingSince_ >= kBatchAge) Flush();
}

void SearchSession::ReleaseHeld() {
  holding_ = false;
  if (pending_.empty() && !held_.empty()) pendingSince_ = std::chrono::steady_clock::now();
  for (ResultItem& item : held_) pending_.push_back(std::move(item));
  held_.clear();
}

void SearchSession::Flush() {
  if (!pending_.empty()) Deliver(false, false);
}

void SearchSession::Finish(bool emptyKey) {
  ReleaseHeld();
  Deliver(true, emptyKey);
}

void SearchSession::Deliver(bool done, bool emptyKey) {
  if (Stopped()) {
    pending_.clear();
    return;
  }
  SearchBatch batch;
  batch.generation = generation_;
  batch.items = std::move(pending_);
  pending_.clear();
  batch.first = !delivered_;
  batch.done = done;
  batch.completion = completion_;
  batch.emptyKey = emptyKey;
  Mark(SearchStep::Posted);
  batch.steps = steps_;
  delivered_ = true;
  worker_.deliver_(std::move(batch));
}

SearchWorker::SearchWorker(Runner runner, Deliver deliver, std::function<void()> threadStart)
    : runner_(std::move(runner)), deliver_(std::move(deliver)), threadStart_(std::move(threadStart)) {
  thread_ = std::thread([this] { win::RunThreadGuarded([this] { Loop(); }); });
}

SearchWorker::~SearchWorker() {
  {
    std::lock_guard<std::mutex> guard(lock_);
    ending_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

uint64_t SearchWorker::Request(SearchRequest request) {
  std::lock_guard<std::mutex> guard(lock_);
  request.generation = ++latest_;
  pending_ = std::move(request);
  wake_.notify_all();
  return latest_;
}

uint64_t SearchWorker::Cancel() { return ++latest_; }

void SearchWorker::Loop() {
  if (threadStart_) threadStart_();
  for (;;) {
    SearchRequest request;
    {
      std::unique_lock<std::mutex> guard(lock_);
      wake_.wait(guard, [this] { return ending_ || pending_.has_value(); });
      if (ending_) return;
      request = std::move(*pending_);
      pending_.reset();
    }
    if (request.generation != latest_) continue;  // cancelled before it began
    SearchSession session(*this, request);
    const std::wstring key = text::Trim(request.text);
    if (key.empty()) {
      session.Finish(true);
      continue;
    }
    ++started_;
    Trace(L"Search started:", key);
    // The search's own time begins here: the line above is a file append under the tests
    // and the benchmark (a debugger message otherwise), several milliseconds under Wine.
    session.Mark(SearchStep::Started);
    try {
      runner_(request, session);
    } catch (...) {
      Trace(L"Search Error:", key);
    }
    session.Finish(false);
  }
}

}  // namespace menuvo::search
