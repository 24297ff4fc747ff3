#pragma once
// Collects the records of a volume enumeration, which arrive in file-table order (children
// before their parents as often as not), and feeds them to the builder folder by folder from
// the volume's root. Records that do not lead up to the root are dropped.
#include <cstdint>
#include <string>
#include <vector>

#include "index_builder.h"
#include "usn_records.h"

namespace trovix {

class UsnTree {
 public:
  void Add(const UsnRecord& record);
  size_t Size() const { return ids_.size(); }
  // Adds everything below rootId to the builder under root; returns the entries added.
  size_t Feed(IndexBuilder& builder, FolderId root, const FileId& rootId) const;

 private:
  std::vector<FileId> ids_;
  std::vector<FileId> parents_;
  std::vector<uint32_t> attributes_;
  std::vector<int64_t> times_;
  std::vector<uint32_t> nameStart_;
  std::u16string names_;
};

}  // namespace trovix
