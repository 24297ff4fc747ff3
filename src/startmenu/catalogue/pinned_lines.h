#pragma once
// The lines of "UserPinData.dat" read from its bytes. Pure: no Windows headers, so it is also
// built natively and fuzzed.
#include <string>
#include <string_view>
#include <vector>

#include "common/text/text_core.h"

namespace menuvo::catalogue {

// The file's lines: a byte-order mark selects UTF-8 or UTF-16, else narrow decodes the bytes
// (the system code page).
std::vector<std::wstring> ParsePinnedLinesWith(std::string_view bytes, text::NarrowDecoder narrow);

}  // namespace menuvo::catalogue
