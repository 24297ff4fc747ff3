// The index queries of Trovix.dll's core under Wine, to set beside the native figures of
// trovix_inprocess on the same file:
//   trovix_win_query INDEX QUERY...   per query, the median of 15 runs of the search alone and
//                                     of the search with the results the menu reads
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "mapped_index.h"

namespace {

using Ms = std::chrono::duration<double, std::milli>;

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: trovix_win_query INDEX QUERY...\n");
    return 2;
  }
  trovix::win::MappedIndex index(argv[1]);
  if (!index.Valid()) {
    std::fprintf(stderr, "index refused: %s\n", index.Why().c_str());
    return 1;
  }
  for (int q = 2; q < argc; ++q) {
    const std::u16string query(reinterpret_cast<const char16_t*>(argv[q]));
    std::vector<double> search, read;
    size_t count = 0;
    for (int round = 0; round < 15; ++round) {
      const auto start = std::chrono::steady_clock::now();
      trovix::SearchResults results = index.View().Search(query);
      const auto searched = std::chrono::steady_clock::now();
      count = results.FileCount();
      // Up to 24 of every category: what a full result list can read.
      for (int c = 2; c < trovix::kCategoryCount; ++c)
        for (size_t i = 0; i < 24 && i < results.Count(c); ++i) results.Get(c, i);
      const auto done = std::chrono::steady_clock::now();
      search.push_back(Ms(searched - start).count());
      read.push_back(Ms(done - start).count());
    }
    std::printf("query %-10ls %8zu matches  search %8.3f ms  with 24 read per category %8.3f ms\n",
                argv[q], count, Median(search), Median(read));
  }
  return 0;
}
