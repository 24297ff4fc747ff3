#pragma once
// Parsing of INI text into its sections and lines, as the language files are read. Pure:
// no Windows headers, so it is also built natively and fuzzed.
#include <string>
#include <string_view>
#include <vector>

#include "common/ini/ini_section.h"

namespace menuvo::ini {

struct ParsedSection {
  std::wstring name;
  std::vector<IniLine> lines;
};

// Lines before the first section header are ignored, ';' starts a comment line, keys and
// values are trimmed, lines without '=' are kept as they are; sections stay in file order,
// repeated ones included.
std::vector<ParsedSection> ParseIniText(std::wstring_view text);

}  // namespace menuvo::ini
