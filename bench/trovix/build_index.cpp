// Builds the index of a Linux folder tree:  trovix_build ROOT INDEX
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "posix_index_file.h"
#include "posix_walker.h"

namespace {

// The builder's tables are large and filled once: transparent huge pages for the heap's big
// blocks cut the page faults of filling them about fourfold. glibc takes that setting only
// from the environment at start, so the tool starts itself again once with it.
void UseHugePages(char** argv) {
  if (std::getenv("GLIBC_TUNABLES")) return;  // set already (or the caller chose otherwise)
  setenv("GLIBC_TUNABLES", "glibc.malloc.hugetlb=1", 1);
  execv("/proc/self/exe", argv);  // returns only on failure: then go on without
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s ROOT INDEX\n", argv[0]);
    return 2;
  }
  UseHugePages(argv);
  trovix::IndexBuilder builder({u'/', u""});
  trovix::bench::WalkTree(argv[1], builder);
  const std::string bytes = builder.Finish();
  if (bytes.empty() || !trovix::bench::WriteAtomically(argv[2], bytes)) {
    std::fprintf(stderr, "cannot write %s\n", argv[2]);
    return 1;
  }
  std::printf("%zu entries, %zu folders, %zu bytes\n", builder.EntryCount(),
              builder.FolderCount(), bytes.size());
  return 0;
}
