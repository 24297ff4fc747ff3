// In-process figures: time per query (search, count, and the first five results of every
// category read, as the menu does), median of repeated runs; resident memory of the process
// holding the index.   trovix_inprocess INDEX QUERY...
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "posix_index_file.h"

namespace {

// Reads the VmRSS line of /proc/self/status. stol skips the blanks after the label and stops at
// the kB unit. Returns 0 when the line is absent.
long ResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s INDEX QUERY...\n", argv[0]);
    return 2;
  }
  // Taken before the index is mapped, so after minus before covers the mapping and the pages the
  // queries touch.
  const long before = ResidentKiB();
  const auto openStart = std::chrono::steady_clock::now();
  trovix::bench::MappedIndex index(argv[1]);
  const double openMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - openStart).count();
  if (!index.View()) {
    std::fprintf(stderr, "index refused: %s\n", index.Why().c_str());
    return 1;
  }
  const size_t names = index.View()->NameCount();
  std::printf("open+validate %.2f ms, %zu names, file %zu bytes (%.1f bytes/name)\n", openMs,
              names, index.Size(), double(index.Size()) / double(names));
  for (int q = 2; q < argc; ++q) {
    const std::u16string query = trovix::bench::FromUtf8(argv[q]);
    std::vector<double> times;
    size_t count = 0;
    // Fifteen timed rounds; after sorting, times[7] is the median printed.
    for (int round = 0; round < 15; ++round) {
      const auto start = std::chrono::steady_clock::now();
      trovix::SearchResults results = index.View()->Search(query);
      count = results.FileCount();
      // Reads up to five results of each category from 2 to kCategoryCount - 1, fewer when a
      // category holds fewer.
      for (int c = 2; c < trovix::kCategoryCount; ++c)
        for (size_t i = 0; i < 5 && i < results.Count(c); ++i) results.Get(c, i);
      times.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    std::printf("query %-10s %8zu matches  %8.3f ms (median of %zu)\n", argv[q], count,
                times[times.size() / 2], times.size());
  }
  const long after = ResidentKiB();
  std::printf("resident: %ld KiB before, %ld KiB holding the index after the queries: "
              "%.1f bytes/name\n",
              before, after, double(after - before) * 1024.0 / double(names));
  return 0;
}
