/*
 * Keeps a whole INI file in memory as a vector of IniSection objects in file order, plus a hash
 * map from upper-cased section name to the position of the first section with that name. Loading
 * decodes bytes to text, parses them with ParseIniText and appends each parsed section and line.
 * Reads find a section through the map and ask it for keys or lines. Writes change only memory,
 * since UpdateFile does nothing. Any change to the vector's positions must be followed by Reindex.
 */
#include "common/ini/ext_ini_file.h"

#include <iterator>
#include <utility>

#include "common/ini/ini_text.h"
#include "common/text/text.h"

namespace menuvo::ini {

void TExtIniFile::Clear() {
  // Both are cleared together because byName_ holds positions into sections_.
  sections_.clear();
  byName_.clear();
}

void TExtIniFile::LoadFromBytes(std::string_view bytes) { LoadFromText(text::DecodeText(bytes)); }

void TExtIniFile::LoadFromStream(std::istream& stream) {
  // Reads the stream to its end into memory before any decoding.
  const std::string bytes{std::istreambuf_iterator<char>(stream),
                          std::istreambuf_iterator<char>()};
  LoadFromBytes(bytes);
}

void TExtIniFile::LoadFromText(std::wstring_view content) {
  // Clearing first makes a second load replace the content instead of merging into it.
  Clear();
  for (ParsedSection& parsed : ParseIniText(content)) {
    // Repeated names are still appended, so a repeated section stays in sections_ even though
    // byName_ keeps pointing at the first one.
    IniSection& section = AddSection(parsed.name);
    for (IniLine& line : parsed.lines) section.Append(std::move(line));
  }
}

const IniSection* TExtIniFile::Section(std::wstring_view name) const {
  const auto found = byName_.find(FoldCase(name));
  // The pointer refers into sections_ and becomes invalid when a later AddSection grows the vector
  // or EraseSection removes a section.
  return found == byName_.end() ? nullptr : &sections_[found->second];
}

IniSection* TExtIniFile::FindSection(std::wstring_view name) {
  // Reuses the const lookup; the object is non-const in this call, so removing const from the
  // result is allowed.
  return const_cast<IniSection*>(std::as_const(*this).Section(name));
}

IniSection& TExtIniFile::AddSection(const std::wstring& name) {
  // The position is taken before emplace_back, so it is the new section's index; try_emplace
  // leaves an existing entry, so the first section of that name stays the one found.
  byName_.try_emplace(FoldCase(name), sections_.size());
  return sections_.emplace_back(name);
}

void TExtIniFile::Reindex() {
  byName_.clear();
  // Needed after an erase because every later section moves down by one; erasing the first of two
  // "[A]" sections makes the second one reachable by name.
  for (size_t i = 0; i < sections_.size(); ++i)
    byName_.try_emplace(FoldCase(sections_[i].Name()), i);
}

std::wstring TExtIniFile::ReadString(const std::wstring& section, const std::wstring& key,
                                     const std::wstring& def) const {
  const IniSection* found = Section(section);
  const std::wstring* value = found ? found->Find(key) : nullptr;
  return value ? *value : def;
}

void TExtIniFile::WriteString(const std::wstring& section, const std::wstring& key,
                              const std::wstring& value) {
  IniSection* found = FindSection(section);
  // A missing section is created at the end before the key is set.
  if (!found) found = &AddSection(section);
  found->Set(key, value);
}

std::vector<std::wstring> TExtIniFile::ReadSection(const std::wstring& section) const {
  std::vector<std::wstring> keys;
  if (const IniSection* found = Section(section)) {
    for (const IniLine& line : found->Lines()) {
      // Lines without '=' are not keys and are skipped.
      if (line.hasValue) keys.push_back(line.key);
    }
  }
  return keys;
}

std::vector<std::wstring> TExtIniFile::ReadSections() const {
  std::vector<std::wstring> names;
  names.reserve(sections_.size());
  for (const IniSection& section : sections_) names.push_back(section.Name());
  return names;
}

std::vector<std::wstring> TExtIniFile::ReadSectionValues(const std::wstring& section) const {
  std::vector<std::wstring> lines;
  if (const IniSection* found = Section(section)) {
    // Lines without '=' are included as their raw text.
    for (const IniLine& line : found->Lines()) lines.push_back(line.Text());
  }
  return lines;
}

void TExtIniFile::EraseSection(const std::wstring& section) {
  const auto found = byName_.find(FoldCase(section));
  if (found == byName_.end()) return;
  // Only the first section of that name is removed.
  sections_.erase(sections_.begin() + std::ptrdiff_t(found->second));
  Reindex();
}

void TExtIniFile::DeleteKey(const std::wstring& section, const std::wstring& key) {
  if (IniSection* found = FindSection(section)) found->Remove(key);
}

}  // namespace menuvo::ini
