#pragma once
// Main.ini as the settings window edits it: every line of the file kept with its own bytes,
// so saving rewrites only the lines of values that changed. Keys, comments, blank lines and
// sections the window does not know survive byte for byte, and the file keeps its encoding.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace menuvo::tunevo {

enum class FileEncoding { CodePage, Utf8, Utf8Bom, Utf16LE, Utf16BE };

class IniDocument {
 public:
  // An empty document saves as UTF-16 with a byte-order mark, as the safe INI file creates
  // files, so any path or name can be stored.
  IniDocument() = default;
  // Splits the bytes into lines by the encoding their byte-order mark (or, without one, valid
  // UTF-8 holding non-ASCII text) tells; otherwise the system code page.
  static IniDocument Parse(std::string_view bytes);

  FileEncoding Encoding() const { return encoding_; }

  // The value of the first line of key in the first section of that name (names compare
  // without regard to case), trimmed; nullopt when either is missing.
  std::optional<std::wstring> Get(std::wstring_view section, std::wstring_view key) const;
  // Key names of the first section of that name, in file order.
  std::vector<std::wstring> Keys(std::wstring_view section) const;
  // Sets the value. An equal value leaves the line untouched; a changed one rewrites only
  // that line (key spelled as before); a new key goes after the section's last key line, and
  // a new section at the end. Texts with line breaks, and keys or sections that could not be
  // read back as written, are refused (false).
  bool Set(std::wstring_view section, std::wstring_view key, std::wstring_view value);
  // Removes every line of key in the first section of that name.
  void Remove(std::wstring_view section, std::wstring_view key);

  // The file's bytes: untouched lines as they were read, changed ones encoded like the file.
  // A code-page file that would lose characters of a changed line is written as UTF-16 with
  // a byte-order mark instead.
  std::string Bytes() const;

 private:
  struct Line {
    std::string raw;          // original bytes without the line end; empty once changed
    std::wstring text;        // decoded, without the line end
    std::string eol;          // original line-end bytes (empty for the last line)
    bool changed = false;
  };
  struct Span {
    size_t begin = 0, end = 0;  // the lines of a section after its header
  };
  std::optional<Span> FindSection(std::wstring_view name) const;
  std::optional<size_t> FindKey(const Span& span, std::wstring_view key) const;
  std::string Encode(std::wstring_view text, FileEncoding encoding) const;
  std::string LineEnd(FileEncoding encoding) const;
  void Insert(size_t at, std::wstring text);
  bool NeedsUnicode() const;

  FileEncoding encoding_ = FileEncoding::Utf16LE;
  std::string bom_ = std::string("\xFF\xFE", 2);
  bool crlf_ = true;  // line end of new lines: the file's own when it has one
  std::vector<Line> lines_;
};

}  // namespace menuvo::tunevo
