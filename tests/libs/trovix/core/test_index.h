#pragma once
// Builds small indexes for the tests and keeps the file bytes alive beside the view.
#include <memory>
#include <string>

#include "index_builder.h"
#include "index_view.h"

namespace trovix::testing {

struct OpenedIndex {
  std::string bytes;
  std::optional<IndexView> view;
};

inline std::unique_ptr<OpenedIndex> OpenBytes(std::string bytes) {
  auto opened = std::make_unique<OpenedIndex>();
  opened->bytes = std::move(bytes);
  opened->view = IndexView::Open(opened->bytes.data(), opened->bytes.size());
  return opened;
}

inline EntryInfo File(FolderId parent, std::u16string_view name, int64_t time = 0) {
  return EntryInfo{name, parent, 0x20, 100, time};
}
inline EntryInfo Dir(FolderId parent, std::u16string_view name) {
  return EntryInfo{name, parent, kAttributeDirectory, 0, 0};
}

}  // namespace trovix::testing
