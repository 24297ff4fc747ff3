// The search worker's request protocol with a runner of our own: every request is searched,
// a newer one stops the running search before its next result, stale batches never reach
// the window, and results are held back while slower sources may still add programs.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "startmenu/search/search_worker.h"

namespace menuvo::search {
namespace {

using namespace std::chrono_literals;

// Collects delivered batches; the worker calls Deliver on its own thread.
struct Delivered {
  std::mutex lock;
  std::condition_variable changed;
  std::vector<SearchBatch> batches;

  void Add(SearchBatch b) {
    std::lock_guard<std::mutex> g(lock);
    batches.push_back(std::move(b));
    changed.notify_all();
  }
  bool WaitFor(size_t doneCount, std::chrono::milliseconds limit = 5s) {
    std::unique_lock<std::mutex> g(lock);
    return changed.wait_for(g, limit, [&] { return Done() >= doneCount; });
  }
  size_t Done() const {
    size_t n = 0;
    for (const auto& b : batches) n += b.done;
    return n;
  }
  std::vector<std::wstring> Captions(uint64_t generation) {
    std::lock_guard<std::mutex> g(lock);
    std::vector<std::wstring> out;
    for (const auto& b : batches)
      if (b.generation == generation)
        for (const auto& item : b.items) out.push_back(item.caption);
    return out;
  }
};

ResultItem Row(int group, std::wstring caption) { return ResultItem{group, std::move(caption), {}, 0}; }

TEST(SearchWorker, TheSameTextTwiceSearchesTwiceAndAnEmptyTextSearchesNothing) {
  Delivered out;
  std::atomic<int> runs{0};
  SearchWorker worker([&](const SearchRequest& r, SearchSession& s) {
    ++runs;
    s.Add(Row(0, r.text));
  }, [&](SearchBatch b) { out.Add(std::move(b)); });
  worker.Request({L"note"});
  ASSERT_TRUE(out.WaitFor(1));
  const uint64_t second = worker.Request({L"note"});
  ASSERT_TRUE(out.WaitFor(2));
  EXPECT_EQ(runs.load(), 2);
  EXPECT_EQ(out.Captions(second), std::vector<std::wstring>{L"note"});
  worker.Request({L"   "});
  ASSERT_TRUE(out.WaitFor(3));
  EXPECT_EQ(runs.load(), 2);
  EXPECT_TRUE(out.batches.back().emptyKey);
  EXPECT_TRUE(out.batches.back().first);
}

TEST(SearchWorker, ANewTextStopsTheOldSearchBeforeItsNextResult) {
  Delivered out;
  std::mutex gate;
  std::condition_variable opened;
  bool firstRowOut = false, release = false;
  SearchWorker worker([&](const SearchRequest& r, SearchSession& s) {
    if (r.text != L"old") {
      s.Add(Row(0, r.text));
      return;
    }
    for (int i = 0; i < 50 && !s.Stopped(); ++i) {
      s.Add(Row(0, L"old" + std::to_wstring(i)));
      s.Flush();
      std::unique_lock<std::mutex> g(gate);
      firstRowOut = true;
      opened.notify_all();
      opened.wait(g, [&] { return release; });
    }
  }, [&](SearchBatch b) { out.Add(std::move(b)); });
  const uint64_t old = worker.Request({L"old"});
  {
    std::unique_lock<std::mutex> g(gate);
    ASSERT_TRUE(opened.wait_for(g, 5s, [&] { return firstRowOut; }));
  }
  // The user types while the old search waits between two results.
  worker.Cancel();
  const uint64_t fresh = worker.Request({L"new"});
  {
    std::lock_guard<std::mutex> g(gate);
    release = true;
  }
  opened.notify_all();
  ASSERT_TRUE(out.WaitFor(1));
  EXPECT_EQ(out.Captions(old), std::vector<std::wstring>{L"old0"});  // nothing after the stop
  EXPECT_EQ(out.Captions(fresh), std::vector<std::wstring>{L"new"});
  EXPECT_EQ(worker.SearchesStarted(), 2);
}

TEST(SearchWorker, HeldGroupsWaitUntilTheProgramsAreIn) {
  Delivered out;
  SearchWorker worker([&](const SearchRequest&, SearchSession& s) {
    s.HoldOtherGroups(true);
    s.Add(Row(kGroupControlPanel, L"Mouse"));
    s.Add(Row(kGroupPrograms, L"mouse.lnk"));
    s.Flush();
    s.Add(Row(kGroupFiles, L"mouse.txt"));
    s.Add(Row(kGroupPrograms, L"mousetool.exe"));
    s.Flush();
    s.ReleaseHeld();
  }, [&](SearchBatch b) { out.Add(std::move(b)); });
  const uint64_t g = worker.Request({L"mouse"});
  ASSERT_TRUE(out.WaitFor(1));
  EXPECT_EQ(out.Captions(g),
            (std::vector<std::wstring>{L"mouse.lnk", L"mousetool.exe", L"Mouse", L"mouse.txt"}));
  EXPECT_TRUE(out.batches.front().first);
  EXPECT_FALSE(out.batches.front().done);
  EXPECT_TRUE(out.batches.back().done);
}

// Batches of one search, in the order they came.
std::vector<size_t> BatchSizes(Delivered& out, uint64_t generation) {
  std::lock_guard<std::mutex> g(out.lock);
  std::vector<size_t> sizes;
  for (const auto& b : out.batches)
    if (b.generation == generation) sizes.push_back(b.items.size());
  return sizes;
}

TEST(SearchWorker, RowsFoundInABurstGoInOneBatchAndWaitingRowsGoBeforeTheEnd) {
  struct Case {
    const char* what;
    std::chrono::milliseconds before, between;  // before the first row, between the two halves
    std::vector<size_t> batches;
  };
  const Case cases[] = {
      // A slow index query, then every row at once: one batch, one paint.
      {"burst after a slow start", 40ms, 0ms, {4}},
      // Rows found, then a long wait: they go with the next row, not at the search's end.
      {"rows apart", 0ms, 40ms, {3, 1}},
  };
  for (const Case& c : cases) {
    Delivered out;
    SearchWorker worker([&](const SearchRequest&, SearchSession& s) {
      std::this_thread::sleep_for(c.before);
      s.Add(Row(kGroupPrograms, L"a"));
      s.Add(Row(kGroupPrograms, L"b"));
      std::this_thread::sleep_for(c.between);
      s.Add(Row(kGroupFiles, L"c"));
      s.Add(Row(kGroupFiles, L"d"));
    }, [&](SearchBatch b) { out.Add(std::move(b)); });
    const uint64_t g = worker.Request({L"x"});
    ASSERT_TRUE(out.WaitFor(1)) << c.what;
    EXPECT_EQ(BatchSizes(out, g), c.batches) << c.what;
  }
}

}  // namespace
}  // namespace menuvo::search
