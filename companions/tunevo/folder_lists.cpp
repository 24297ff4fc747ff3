#include "companions/tunevo/folder_lists.h"

#include <algorithm>

#include "common/text/text.h"

namespace menuvo::tunevo {

namespace {

constexpr const wchar_t* kSections[kFolderListCount] = {L"Doc", L"Pic", L"Mic"};

bool Shown(const std::optional<std::wstring>& value) {
  const auto n = value ? text::ParseInt(*value) : std::nullopt;
  return n ? *n != 0 : true;  // missing or not a number: the default, shown
}

auto Find(std::vector<FolderEntry>& entries, std::wstring_view path) {
  return std::find_if(entries.begin(), entries.end(),
                      [&](const FolderEntry& e) { return text::EqualsNoCase(e.path, path); });
}

}  // namespace

const wchar_t* FolderListSection(int list) { return kSections[size_t(list)]; }

FolderLists::FolderLists(const IniDocument& document) {
  for (int list = 0; list < kFolderListCount; ++list) {
    auto& entries = loaded_[size_t(list)];
    for (const std::wstring& key : document.Keys(kSections[list]))
      if (Find(entries, key) == entries.end())
        entries.push_back({key, Shown(document.Get(kSections[list], key))});
  }
  current_ = loaded_;
}

bool FolderLists::Add(int list, const std::wstring& path) {
  auto& entries = current_[size_t(list)];
  const std::wstring trimmed = text::Trim(path);
  if (trimmed.empty() || Find(entries, trimmed) != entries.end()) return false;
  // Exactly what the document would accept as a key.
  IniDocument probe;
  if (!probe.Set(kSections[list], trimmed, L"1")) return false;
  entries.push_back({trimmed, true});
  return true;
}

void FolderLists::Remove(int list, size_t index) {
  auto& entries = current_[size_t(list)];
  if (index < entries.size()) entries.erase(entries.begin() + std::ptrdiff_t(index));
}

void FolderLists::SetShown(int list, size_t index, bool shown) {
  auto& entries = current_[size_t(list)];
  if (index < entries.size()) entries[index].shown = shown;
}

void FolderLists::ApplyTo(IniDocument& document) {
  for (int list = 0; list < kFolderListCount; ++list) {
    auto& before = loaded_[size_t(list)];
    const auto& now = current_[size_t(list)];
    for (const FolderEntry& old : before)
      if (std::none_of(now.begin(), now.end(), [&](const FolderEntry& e) { return text::EqualsNoCase(e.path, old.path); }))
        document.Remove(kSections[list], old.path);
    for (const FolderEntry& entry : now) {
      const auto old = Find(before, entry.path);
      if (old == before.end() || old->shown != entry.shown)
        document.Set(kSections[list], entry.path, entry.shown ? L"1" : L"0");
    }
  }
  loaded_ = current_;
}

}  // namespace menuvo::tunevo
