/*
 * Windows-side wrappers for the pinned list file: decoding with the system code page, encoding
 * that falls back to UTF-8, and the two line checks applied when a list is read back.
 */
#include "startmenu/catalogue/pinned_file.h"

#include <windows.h>

#include "common/text/text.h"
#include "common/win/files.h"
#include "startmenu/catalogue/pinned_lines.h"

namespace menuvo::catalogue {

std::vector<std::wstring> ParsePinnedLines(std::string_view bytes) {
  return ParsePinnedLinesWith(bytes, text::DecodeNarrow);
}

std::string EncodePinnedLines(const std::vector<std::wstring>& lines) {
  std::wstring joined;
  // Every line, the last one included, ends in CR LF.
  for (const std::wstring& line : lines) joined.append(line).append(L"\r\n");
  const std::string ansi = text::WideToCodePage(joined, CP_ACP);
  // The code-page text is kept only if it converts back unchanged. Any character the code page
  // cannot hold switches the whole file to UTF-8 with its byte-order mark.
  if (text::CodePageToWide(ansi, CP_ACP) == joined) return ansi;
  return "\xEF\xBB\xBF" + text::WideToUtf8(joined);
}

bool IsSpecialLine(std::wstring_view line) {
  return text::ToLower(win::ExtractFileExt(line)) == kSpecialExtension;
}

bool IsPlainFileName(std::wstring_view line) {
  if (text::TrimView(line).empty()) return false;
  if (line.find_first_of(L"\\/") != std::wstring_view::npos) return false;
  // "." and ".." name folders; Windows drops trailing dots and blanks, so a name of nothing
  // else names a folder too.
  if (line.find_first_not_of(L". ") == std::wstring_view::npos) return false;
  // Control characters below 0x20, CR and LF included, are refused.
  for (const wchar_t c : line)
    if (c < 0x20) return false;
  return true;
}

}  // namespace menuvo::catalogue
