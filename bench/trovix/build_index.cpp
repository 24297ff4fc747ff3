// Builds the index of a Linux folder tree:  trovix_build ROOT INDEX
#include <cstdio>

#include "posix_index_file.h"
#include "posix_walker.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s ROOT INDEX\n", argv[0]);
    return 2;
  }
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
