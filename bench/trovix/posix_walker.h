#pragma once
// Walks a Linux directory tree into the index builder: worker threads read the folders (one
// getdents64 pass per folder with a large buffer, the entry type taken from the directory
// entry, no per-file stat) while the calling thread adds what they read. Only the users' own
// files get a stat, for the modification time the index keeps.
#include <string>

#include "index_builder.h"

namespace trovix::bench {

// Returns the number of entries added; 0 when the root cannot be opened. The root is stored
// under storedRoot when one is given (a Windows path for an index Wine programs read).
size_t WalkTree(const std::string& root, IndexBuilder& builder, const std::string& storedRoot = {});

}  // namespace trovix::bench
