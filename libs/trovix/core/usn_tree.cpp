#include "usn_tree.h"

#include <unordered_map>

namespace trovix {
namespace {

struct FileIdHash {
  size_t operator()(const FileId& id) const {
    return size_t((id.low * 0x9E3779B97F4A7C15ull) ^ (id.high * 0xC2B2AE3D27D4EB4Full));
  }
};

}  // namespace

void UsnTree::Add(const UsnRecord& record) {
  ids_.push_back(record.id);
  parents_.push_back(record.parent);
  attributes_.push_back(record.attributes);
  times_.push_back(record.timeStamp);
  nameStart_.push_back(uint32_t(names_.size()));
  names_ += record.name;
}

size_t UsnTree::Feed(IndexBuilder& builder, FolderId root, const FileId& rootId) const {
  const size_t n = ids_.size();
  constexpr uint32_t kRootParent = 0xFFFFFFFFu, kOrphan = 0xFFFFFFFEu;
  std::unordered_map<FileId, uint32_t, FileIdHash> indexOf;
  indexOf.reserve(n);
  for (size_t i = 0; i < n; ++i) indexOf.emplace(ids_[i], uint32_t(i));

  // Parent of each record as a record number, then children grouped by parent (counting sort;
  // slot n holds the root's children).
  std::vector<uint32_t> parentOf(n, kOrphan);
  std::vector<uint32_t> childStart(n + 2, 0);
  for (size_t i = 0; i < n; ++i) {
    if (ids_[i] == rootId) continue;
    if (parents_[i] == rootId) {
      parentOf[i] = kRootParent;
    } else if (auto it = indexOf.find(parents_[i]); it != indexOf.end() && it->second != i) {
      parentOf[i] = it->second;
    } else {
      continue;
    }
    ++childStart[(parentOf[i] == kRootParent ? n : parentOf[i]) + 1];
  }
  for (size_t i = 0; i <= n; ++i) childStart[i + 1] += childStart[i];
  std::vector<uint32_t> children(childStart[n + 1]);
  std::vector<uint32_t> fill(childStart.begin(), childStart.end() - 1);
  for (size_t i = 0; i < n; ++i)
    if (parentOf[i] != kOrphan) children[fill[parentOf[i] == kRootParent ? n : parentOf[i]]++] = uint32_t(i);

  // Breadth first from the root: every folder is added before what it holds, and a record is
  // reached at most once, so a damaged parent chain cannot loop.
  std::vector<std::pair<uint32_t, FolderId>> queue{{uint32_t(n), root}};
  size_t added = 0;
  for (size_t q = 0; q < queue.size(); ++q) {
    const auto [slot, folder] = queue[q];
    for (uint32_t c = childStart[slot]; c < childStart[slot + 1]; ++c) {
      const uint32_t i = children[c];
      const uint32_t end = i + 1 < n ? nameStart_[i + 1] : uint32_t(names_.size());
      EntryInfo entry;
      entry.name = std::u16string_view(names_).substr(nameStart_[i], end - nameStart_[i]);
      entry.parent = folder;
      entry.attributes = attributes_[i];
      entry.lastWrite = FileTimeToUnixSeconds(times_[i]);
      const FolderId sub = builder.Add(entry);
      ++added;
      if (sub != kNoFolder) queue.emplace_back(i, sub);
    }
  }
  return added;
}

}  // namespace trovix
