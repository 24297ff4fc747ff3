#include "companions/tunevo/ini_document.h"

#include <windows.h>

#include <limits>

#include "common/text/text.h"

namespace menuvo::tunevo {

namespace {

bool IsUtf16(FileEncoding e) { return e == FileEncoding::Utf16LE || e == FileEncoding::Utf16BE; }

// Valid UTF-8 that is not plain ASCII: a file saved as UTF-8 without a byte-order mark. Plain
// ASCII reads the same either way and stays a code-page file.
bool LooksLikeUtf8(std::string_view bytes) {
  if (bytes.size() > size_t(std::numeric_limits<int>::max())) return false;
  bool highBytes = false;
  for (char c : bytes) highBytes |= (static_cast<unsigned char>(c) & 0x80) != 0;
  return highBytes && MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(),
                                          int(bytes.size()), nullptr, 0) > 0;
}

std::wstring Decode(std::string_view raw, FileEncoding e) {
  switch (e) {
    case FileEncoding::Utf16LE: return text::DecodeUtf16(raw, false);
    case FileEncoding::Utf16BE: return text::DecodeUtf16(raw, true);
    case FileEncoding::Utf8:
    case FileEncoding::Utf8Bom: return text::Utf8ToWide(raw);
    case FileEncoding::CodePage: return text::CodePageToWide(raw, CP_ACP);
  }
  return {};
}

// Code units of the file: one byte, or two in the file's byte order.
struct Units {
  std::string_view bytes;
  size_t width;
  bool bigEndian;
  size_t Count() const { return bytes.size() / width; }
  unsigned At(size_t i) const {
    const auto b = [&](size_t k) { return unsigned(static_cast<unsigned char>(bytes[k])); };
    if (width == 1) return b(i);
    return bigEndian ? (b(2 * i) << 8 | b(2 * i + 1)) : (b(2 * i + 1) << 8 | b(2 * i));
  }
};

bool IsSectionHeader(std::wstring_view line) {
  return line.size() >= 2 && line.front() == L'[' && line.back() == L']';
}

std::wstring SectionName(std::wstring_view trimmed) {
  return text::Trim(trimmed.substr(1, trimmed.size() - 2));
}

// The key of a key line (trimmed), or nullopt for headers, comments and other lines.
std::optional<std::wstring> KeyOf(std::wstring_view line) {
  const std::wstring_view trimmed = text::TrimView(line);
  if (trimmed.empty() || trimmed.front() == L';' || IsSectionHeader(trimmed)) return std::nullopt;
  const size_t equals = trimmed.find(L'=');
  if (equals == std::wstring_view::npos) return std::nullopt;
  return text::Trim(trimmed.substr(0, equals));
}

bool HasBreak(std::wstring_view t) {
  return t.find_first_of(std::wstring_view(L"\r\n\0", 3)) != std::wstring_view::npos;
}

}  // namespace

IniDocument IniDocument::Parse(std::string_view bytes) {
  IniDocument doc;
  const auto [bom, bomSize] = text::DetectBom(bytes);
  doc.bom_ = std::string(bytes.substr(0, bomSize));
  switch (bom) {
    case text::Encoding::Utf16LE: doc.encoding_ = FileEncoding::Utf16LE; break;
    case text::Encoding::Utf16BE: doc.encoding_ = FileEncoding::Utf16BE; break;
    case text::Encoding::Utf8: doc.encoding_ = FileEncoding::Utf8Bom; break;
    case text::Encoding::SystemCodePage:
      doc.encoding_ = LooksLikeUtf8(bytes) ? FileEncoding::Utf8 : FileEncoding::CodePage;
      break;
  }
  const Units units{bytes.substr(bomSize), IsUtf16(doc.encoding_) ? 2u : 1u,
                    doc.encoding_ == FileEncoding::Utf16BE};
  bool sawLf = false, sawCr = false;
  size_t start = 0;
  const size_t count = units.Count();
  for (size_t i = 0; i <= count; ++i) {
    std::wstring eol;
    size_t next = i + 1;
    if (i < count && units.At(i) == L'\r') {
      eol = (i + 1 < count && units.At(i + 1) == L'\n') ? L"\r\n" : L"\r";
      next = i + eol.size();
    } else if (i < count && units.At(i) == L'\n') {
      eol = L"\n";
    } else if (i < count) {
      continue;
    }
    if (i == count && start == count) break;  // nothing after the last line end
    Line line;
    line.raw = std::string(units.bytes.substr(start * units.width, (i - start) * units.width));
    line.text = Decode(line.raw, doc.encoding_);
    line.eol = text::WideToUtf8(eol);  // line ends are ASCII: kept as characters
    sawLf |= eol == L"\r\n" || eol == L"\n";
    sawCr |= eol == L"\r\n";
    doc.lines_.push_back(std::move(line));
    start = next;
    i = next - 1;
  }
  doc.crlf_ = sawCr || !sawLf;
  return doc;
}

std::optional<IniDocument::Span> IniDocument::FindSection(std::wstring_view name) const {
  for (size_t i = 0; i < lines_.size(); ++i) {
    const std::wstring_view trimmed = text::TrimView(lines_[i].text);
    if (!IsSectionHeader(trimmed) || !text::EqualsNoCase(SectionName(trimmed), name)) continue;
    Span span{i + 1, i + 1};
    while (span.end < lines_.size() && !IsSectionHeader(text::TrimView(lines_[span.end].text)))
      ++span.end;
    return span;
  }
  return std::nullopt;
}

std::optional<size_t> IniDocument::FindKey(const Span& span, std::wstring_view key) const {
  for (size_t i = span.begin; i < span.end; ++i) {
    const auto found = KeyOf(lines_[i].text);
    if (found && text::EqualsNoCase(*found, key)) return i;
  }
  return std::nullopt;
}

std::optional<std::wstring> IniDocument::Get(std::wstring_view section, std::wstring_view key) const {
  const auto span = FindSection(section);
  if (!span) return std::nullopt;
  const auto at = FindKey(*span, key);
  if (!at) return std::nullopt;
  const std::wstring& line = lines_[*at].text;
  return text::Trim(std::wstring_view(line).substr(line.find(L'=') + 1));
}

std::vector<std::wstring> IniDocument::Keys(std::wstring_view section) const {
  std::vector<std::wstring> keys;
  if (const auto span = FindSection(section))
    for (size_t i = span->begin; i < span->end; ++i)
      if (auto key = KeyOf(lines_[i].text)) keys.push_back(std::move(*key));
  return keys;
}

bool IniDocument::Set(std::wstring_view section, std::wstring_view key, std::wstring_view value) {
  // What could not be read back as the same section, key and value is refused.
  if (HasBreak(section) || HasBreak(key) || HasBreak(value)) return false;
  if (section.empty() || section.find(L']') != std::wstring_view::npos ||
      text::TrimView(section) != section)
    return false;
  if (key.empty() || key.find(L'=') != std::wstring_view::npos || key.front() == L';' ||
      key.front() == L'[' || text::TrimView(key) != key)
    return false;
  if (text::TrimView(value) != value) return false;

  const auto span = FindSection(section);
  if (!span) {
    Insert(lines_.size(), L"[" + std::wstring(section) + L"]");
    Insert(lines_.size(), std::wstring(key) + L"=" + std::wstring(value));
    return true;
  }
  if (const auto at = FindKey(*span, key)) {
    if (Get(section, key) == std::wstring(value)) return true;
    Line& line = lines_[*at];
    line.text = *KeyOf(line.text) + L"=" + std::wstring(value);
    line.raw.clear();
    line.changed = true;
    return true;
  }
  size_t after = span->begin;  // right after the header, or after the last key line
  for (size_t i = span->begin; i < span->end; ++i)
    if (KeyOf(lines_[i].text)) after = i + 1;
  Insert(after, std::wstring(key) + L"=" + std::wstring(value));
  return true;
}

void IniDocument::Remove(std::wstring_view section, std::wstring_view key) {
  const auto span = FindSection(section);
  if (!span) return;
  for (size_t i = span->end; i-- > span->begin;) {
    const auto found = KeyOf(lines_[i].text);
    if (found && text::EqualsNoCase(*found, key)) lines_.erase(lines_.begin() + std::ptrdiff_t(i));
  }
}

void IniDocument::Insert(size_t at, std::wstring text) {
  // A last line without its end gets one before anything follows it.
  if (at == lines_.size() && !lines_.empty() && lines_.back().eol.empty())
    lines_.back().eol = crlf_ ? "\r\n" : "\n";
  Line line;
  line.text = std::move(text);
  line.eol = crlf_ ? "\r\n" : "\n";
  line.changed = true;
  lines_.insert(lines_.begin() + std::ptrdiff_t(at), std::move(line));
}

std::string IniDocument::Encode(std::wstring_view wide, FileEncoding e) const {
  switch (e) {
    case FileEncoding::Utf16LE:
    case FileEncoding::Utf16BE: {
      std::string out;
      out.reserve(wide.size() * 2);
      for (wchar_t c : wide) {
        const char lo = char(c & 0xFF), hi = char((c >> 8) & 0xFF);
        if (e == FileEncoding::Utf16LE) {
          out += lo;
          out += hi;
        } else {
          out += hi;
          out += lo;
        }
      }
      return out;
    }
    case FileEncoding::Utf8:
    case FileEncoding::Utf8Bom: return text::WideToUtf8(wide);
    case FileEncoding::CodePage: return text::WideToCodePage(wide, CP_ACP);
  }
  return {};
}

bool IniDocument::NeedsUnicode() const {
  if (encoding_ != FileEncoding::CodePage) return false;
  for (const Line& line : lines_) {
    if (!line.changed || line.text.empty()) continue;
    BOOL lossy = FALSE;
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, line.text.data(), int(line.text.size()),
                        nullptr, 0, nullptr, &lossy);
    if (lossy) return true;
  }
  return false;
}

std::string IniDocument::Bytes() const {
  const bool widen = NeedsUnicode();
  const FileEncoding out = widen ? FileEncoding::Utf16LE : encoding_;
  std::string bytes = widen ? std::string("\xFF\xFE", 2) : bom_;
  if (lines_.empty() && bytes.empty() && IsUtf16(out)) bytes = "\xFF\xFE";
  for (const Line& line : lines_) {
    bytes += (line.changed || widen) ? Encode(line.text, out) : line.raw;
    bytes += Encode(text::Utf8ToWide(line.eol), out);
  }
  return bytes;
}

}  // namespace menuvo::tunevo
