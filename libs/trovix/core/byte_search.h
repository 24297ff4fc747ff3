#pragma once
// Substring search over the names buffer, 16 positions at a time where SSE2 exists: a
// position is a candidate when both the needle's first and last bytes line up, and only
// candidates are compared in full.
#include <cstddef>
#include <string_view>

namespace trovix {

// First occurrence of needle (non-empty) in [begin, end), or end.
const char* FindBytes(const char* begin, const char* end, std::string_view needle);

}  // namespace trovix
