#pragma once
// Walks a Linux directory tree into the index builder: one getdents64 pass per folder with a
// large buffer, the entry type taken from the directory entry, no per-file stat (except the
// modification time of the users' own files, which the index keeps).
#include <string>

#include "index_builder.h"

namespace trovix::bench {

// Returns the number of entries added; 0 when the root cannot be opened.
size_t WalkTree(const std::string& root, IndexBuilder& builder);

}  // namespace trovix::bench
