/*
 * Turns INI text into sections and their lines. Each line is trimmed, blank lines and ';' comments
 * are skipped, and a bracketed line opens a new section. Every other line goes to the last section
 * opened.
 */
#include "common/ini/ini_text.h"

#include "common/text/text_core.h"

namespace menuvo::ini {

namespace {

bool IsSectionHeader(std::wstring_view line) {
  // "[]" counts as a header with an empty name; a lone "[" does not.
  return line.size() >= 2 && line.front() == L'[' && line.back() == L']';
}

IniLine ParseKeyLine(std::wstring_view line) {
  const size_t equals = line.find(L'=');
  // A line without '=' is kept whole as the key, with hasValue false, so Text() gives it back
  // unchanged.
  if (equals == std::wstring_view::npos) return IniLine{std::wstring(line), std::wstring(), false};
  return IniLine{text::Trim(line.substr(0, equals)), text::Trim(line.substr(equals + 1)), true};
}

}  // namespace

std::vector<ParsedSection> ParseIniText(std::wstring_view text) {
  std::vector<ParsedSection> sections;
  for (std::wstring_view rawLine : text::SplitLinesView(text)) {
    const std::wstring_view line = text::TrimView(rawLine);
    if (line.empty() || line.front() == L';') continue;
    if (IsSectionHeader(line)) {
      sections.push_back({text::Trim(line.substr(1, line.size() - 2)), {}});
      continue;
    }
    // Lines before the first header have no section to join and are dropped.
    if (!sections.empty()) sections.back().lines.push_back(ParseKeyLine(line));
  }
  return sections;
}

}  // namespace menuvo::ini
