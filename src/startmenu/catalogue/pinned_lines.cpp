/*
 * Decodes the bytes with the given narrow decoder, then splits them into lines.
 */
#include "startmenu/catalogue/pinned_lines.h"

namespace menuvo::catalogue {

std::vector<std::wstring> ParsePinnedLinesWith(std::string_view bytes, text::NarrowDecoder narrow) {
  return text::SplitLines(text::DecodeTextWith(bytes, narrow));
}

}  // namespace menuvo::catalogue
