// The Windows indexing path on its own, for timing under Wine:
//   trovix_win_build ROOT INDEX   prints the entries, the scan method and the time taken.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "common/win/files.h"
#include "index_builder.h"
#include "volume_scan.h"

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: trovix_win_build ROOT INDEX\n");
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  trovix::IndexBuilder builder({u'\\', u""});
  const auto method = trovix::win::ScanRoot(argv[1], builder);
  const auto scanned = std::chrono::steady_clock::now();
  const std::string bytes = builder.Finish();
  const bool written = !bytes.empty() && menuvo::win::WriteFileAtomic(argv[2], bytes);
  const auto done = std::chrono::steady_clock::now();
  using Ms = std::chrono::duration<double, std::milli>;
  std::printf("%zu entries, method %d, scan %.0f ms, build+write %.0f ms, %s\n",
              builder.EntryCount(), int(method), Ms(scanned - start).count(),
              Ms(done - scanned).count(), written ? "written" : "NOT written");
  return written ? 0 : 1;
}
