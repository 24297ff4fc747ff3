#pragma once
// One section of an in-memory INI file: its lines in file order, with a hashed index from
// key name (without regard to case) to the first line of that key.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace menuvo::ini {

// A stored line: "key=value", or a text without an equals sign kept as it was.
struct IniLine {
  std::wstring key;
  std::wstring value;
  bool hasValue = true;

  std::wstring Text() const { return hasValue ? key + L"=" + value : key; }
};

class IniSection {
 public:
  IniSection() = default;
  explicit IniSection(const std::wstring& name) : name_(name) {}

  const std::wstring& Name() const { return name_; }
  const std::vector<IniLine>& Lines() const { return lines_; }

  // Adds a parsed line at the end.
  void Append(IniLine line);
  // The value of the first line of that key, or nullptr.
  const std::wstring* Find(std::wstring_view key) const;
  // Replaces the value of the first line of that key, or appends a key line.
  void Set(const std::wstring& key, const std::wstring& value);
  // Removes every line of that key.
  void Remove(std::wstring_view key);
  void Clear();

 private:
  void Reindex() const;

  std::wstring name_;
  std::vector<IniLine> lines_;
  // Upper-cased key -> index of its first line; rebuilt lazily after a removal.
  mutable std::unordered_map<std::wstring, size_t> index_;
  mutable bool indexValid_ = true;
};

// Upper-cased form used as the hash key for names that compare without regard to case.
std::wstring FoldCase(std::wstring_view name);

}  // namespace menuvo::ini
