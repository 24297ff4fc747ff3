/*
 * Claims the shared shown-once store for this reminder. ClaimShowing reads the store's bytes and
 * tests the own section and every other product's section for a true Flag; only when none is set
 * does it write the file back with Flag=1 in the own section. The rewrite edits the decoded text
 * by line spans, so other lines, their terminators, the byte-order mark and the encoding stay as
 * they were. Bytes that would not re-encode identically are never written back. Each failure
 * returns false, so the reminder shows only once its flag is on disk.
 */
#include "reminder/shown_once.h"

#include <windows.h>
#include <shlobj.h>

#include "common/ini/ext_ini_file.h"
#include "common/text/text.h"
#include "common/win/files.h"
#include "common/win/trace.h"

namespace menuvo::reminder {

namespace {

// Offsets into the decoded text; next equals end only for a last line without a terminator.
struct LineSpan {
  size_t begin, end;  // the line without its terminator
  size_t next;        // where the following line begins
};

// "a\r\nb\nc" gives three spans whose next values are 3, 5 and 6; a lone "\r" also ends a line,
// and an empty text gives none.
std::vector<LineSpan> Lines(std::wstring_view text) {
  std::vector<LineSpan> lines;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find_first_of(L"\r\n", at);
    if (end == std::wstring_view::npos) {
      lines.push_back({at, text.size(), text.size()});
      break;
    }
    size_t next = end + 1;
    if (text[end] == L'\r' && next < text.size() && text[next] == L'\n') ++next;
    lines.push_back({at, end, next});
    at = next;
  }
  return lines;
}

// The section name of a "[name]" line, or nothing.
std::optional<std::wstring_view> SectionHeader(std::wstring_view line) {
  line = text::TrimView(line);
  if (line.size() < 2 || line.front() != L'[' || line.back() != L']') return std::nullopt;
  return text::TrimView(line.substr(1, line.size() - 2));
}

bool IsKeyLine(std::wstring_view line, std::wstring_view key) {
  const size_t equals = line.find(L'=');
  return equals != std::wstring_view::npos && text::EqualsNoCase(text::TrimView(line.substr(0, equals)), key);
}

std::wstring Terminator(std::wstring_view text) {
  // CRLF when the text has any CRLF or has no LF at all, so an empty or one-line store gets CRLF
  // and an LF-only store keeps LF.
  return text.find(L"\r\n") != std::wstring_view::npos || text.find(L'\n') == std::wstring_view::npos
             ? L"\r\n"
             : L"\n";
}

std::string EncodeUtf16(std::wstring_view text, bool bigEndian) {
  std::string out;
  out.reserve(text.size() * 2);
  for (wchar_t c : text) {
    // Each 16-bit unit is split into two bytes, low byte first unless bigEndian; surrogate pairs
    // pass through as their two units.
    const char low = char(c & 0xFF), high = char((c >> 8) & 0xFF);
    out += bigEndian ? high : low;
    out += bigEndian ? low : high;
  }
  return out;
}

std::string Encode(std::wstring_view text, text::Encoding encoding) {
  switch (encoding) {
    // Each Unicode encoding carries its byte-order mark, so DetectBom on the result reports the
    // same encoding; the system code page has none.
    case text::Encoding::Utf8: return "\xEF\xBB\xBF" + text::WideToUtf8(text);
    case text::Encoding::Utf16LE: return "\xFF\xFE" + EncodeUtf16(text, false);
    case text::Encoding::Utf16BE: return "\xFE\xFF" + EncodeUtf16(text, true);
    case text::Encoding::SystemCodePage: break;
  }
  return text::WideToCodePage(text, CP_ACP);
}

}  // namespace

// The text is parsed by the ini reader; a missing section or key counts as false.
bool AnyFlagSet(std::wstring_view storeText, const std::vector<std::wstring>& sections) {
  ini::TExtIniFile store;
  store.LoadFromText(storeText);
  for (const std::wstring& section : sections)
    if (store.ReadBool(section, kFlagKey, false)) return true;
  return false;
}

// Traces "[Qelv7]\r\nA=1\r\n\r\n[X]": the last non-blank line of Qelv7 is "A=1", so "Flag=1\r\n"
// goes after it, ahead of the blank line. An existing "Flag=0" line is replaced within its span
// only, and a missing section is appended with its header.
std::wstring WithFlagSet(std::wstring_view storeText, const std::wstring& section) {
  const std::wstring eol = Terminator(storeText);
  const std::wstring flagLine = std::wstring(kFlagKey) + L"=1";
  const std::vector<LineSpan> lines = Lines(storeText);
  std::wstring out(storeText);
  bool inSection = false;
  std::optional<LineSpan> lastOfSection;
  for (const LineSpan& line : lines) {
    const std::wstring_view content = storeText.substr(line.begin, line.end - line.begin);
    if (auto header = SectionHeader(content)) {
      // The header line itself becomes the insertion point, so an empty section gets the flag
      // right below its header.
      if (inSection) break;  // only the first section of that name counts, as when reading
      inSection = text::EqualsNoCase(*header, section);
      if (inSection) lastOfSection = line;
      continue;
    }
    if (!inSection) continue;
    if (IsKeyLine(content, kFlagKey)) return out.replace(line.begin, line.end - line.begin, flagLine);
    if (!text::TrimView(content).empty()) lastOfSection = line;
  }
  if (lastOfSection) {
    // After the section's last line that holds something, with that line's terminator kept.
    const LineSpan& after = *lastOfSection;
    // The section's last line has no terminator, so one goes before the flag line as well as after
    // it.
    if (after.next == after.end) return out.insert(after.end, eol + flagLine + eol);
    return out.insert(after.next, flagLine + eol);
  }
  // Makes the appended header start on its own line.
  if (!out.empty() && out.back() != L'\n' && out.back() != L'\r') out += eol;
  return out + L"[" + section + L"]" + eol + flagLine + eol;
}

std::optional<std::string> StoreBytesWithFlag(std::string_view bytes, const std::wstring& section) {
  // Length is checked first, so an oversized file is never decoded.
  if (bytes.size() > kMaxStoreBytes) return std::nullopt;
  const text::Encoding encoding = text::DetectBom(bytes).first;
  const std::wstring decoded = text::DecodeText(bytes);
  // The round trip must give back the exact bytes; otherwise re-encoding would change lines other
  // than the flag. An empty file skips the check and is written in whatever encoding DetectBom
  // reports for no bytes.
  if (!bytes.empty() && Encode(decoded, encoding) != bytes) return std::nullopt;
  return Encode(WithFlagSet(decoded, section), encoding);
}

bool ClaimShowing(const std::wstring& folder, const std::vector<std::wstring>& otherSections) {
  if (folder.empty() || !win::ForceDirectories(folder)) {
    Trace(L"Public store folder unavailable:", folder);
    return false;
  }
  // Order: the folder exists, the current bytes are read, the flags are tested, then the file is
  // rewritten.
  const std::wstring path = win::IncludeTrailingBackslash(folder) + kStoreFileName;
  std::string bytes;
  if (win::FileExists(path)) {
    auto read = win::ReadFileBytes(path, kMaxStoreBytes);
    if (!read) {
      Trace(L"Public store unreadable:", path);
      return false;
    }
    bytes = std::move(*read);
  } else if (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) {
    return false;  // a folder or device in the file's place
  }
  std::vector<std::wstring> sections{kOwnSection};
  sections.insert(sections.end(), otherSections.begin(), otherSections.end());
  // The own section is tested too, so a second run of this product stays quiet.
  if (AnyFlagSet(text::DecodeText(bytes), sections)) return false;
  const auto updated = StoreBytesWithFlag(bytes, kOwnSection);
  if (!updated) {
    Trace(L"Public store not rewritable:", path);
    return false;
  }
  if (!win::WriteFileAtomic(path, *updated)) {
    Trace(L"Public store write failed:", path);
    return false;
  }
  return true;
}

std::wstring SharedStoreFolder() {
  PWSTR folder = nullptr;
  std::wstring result;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_ProgramData, 0, nullptr, &folder)) && folder)
    result = win::IncludeTrailingBackslash(folder) + L"Zorvik\\";
  // The folder string is freed whether or not the call succeeded, as SHGetKnownFolderPath
  // requires; a null pointer is a no-op.
  CoTaskMemFree(folder);
  return result;
}

}  // namespace menuvo::reminder
