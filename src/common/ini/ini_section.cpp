/*
 * Stores a section's lines in order and keeps a lazily rebuilt map from upper-cased key to the
 * first line of that key. Append keeps the map current, Remove marks it stale, and Find or Set
 * rebuild it before use.
 */
#include "common/ini/ini_section.h"

#include "common/text/text.h"

namespace menuvo::ini {

std::wstring FoldCase(std::wstring_view name) { return text::ToUpper(name); }

void IniSection::Append(IniLine line) {
  // While the index is stale it is not updated here; the next Find or Set rebuilds it from all
  // lines. try_emplace keeps the first line of a repeated key.
  if (line.hasValue && indexValid_) index_.try_emplace(FoldCase(line.key), lines_.size());
  lines_.push_back(std::move(line));
}

const std::wstring* IniSection::Find(std::wstring_view key) const {
  if (!indexValid_) Reindex();
  const auto found = index_.find(FoldCase(key));
  return found == index_.end() ? nullptr : &lines_[found->second].value;
}

void IniSection::Set(const std::wstring& key, const std::wstring& value) {
  if (!indexValid_) Reindex();
  const auto found = index_.find(FoldCase(key));
  if (found != index_.end()) {
    lines_[found->second].value = value;
    return;
  }
  Append(IniLine{key, value, true});
}

void IniSection::Remove(std::wstring_view key) {
  std::erase_if(lines_, [&](const IniLine& line) {
    return line.hasValue && text::EqualsNoCase(line.key, key);
  });
  // Erasing shifts later lines' positions, so the index is marked stale rather than patched.
  indexValid_ = false;
}

void IniSection::Clear() {
  lines_.clear();
  index_.clear();
  indexValid_ = true;
}

void IniSection::Reindex() const {
  index_.clear();
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].hasValue) index_.try_emplace(FoldCase(lines_[i].key), i);
  }
  indexValid_ = true;
}

}  // namespace menuvo::ini
