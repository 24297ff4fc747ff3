// Opens the index, runs one query and prints the number of matching names (what
// "plocate -b -c -i" prints):  trovix_query INDEX QUERY
#include <cstdio>

#include "posix_index_file.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s INDEX QUERY\n", argv[0]);
    return 2;
  }
  trovix::bench::MappedIndex index(argv[1], /*lazyNames=*/true);
  if (!index.View()) {
    std::fprintf(stderr, "index refused: %s\n", index.Why().c_str());
    return 1;
  }
  const trovix::SearchResults results = index.View()->Search(trovix::bench::FromUtf8(argv[2]));
  if (results.Failed()) {
    std::fprintf(stderr, "index damaged\n");
    return 1;
  }
  std::printf("%zu\n", results.FileCount());
  return 0;
}
