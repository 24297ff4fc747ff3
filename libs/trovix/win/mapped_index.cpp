/*
 * Opens the index file for reading, checks its size, maps it read-only and passes the mapped bytes
 * and their length to IndexView::Open. That call fills view_ or writes the reason into why_. The
 * file and section handles close when the constructor returns, while mapping_ keeps the view
 * alive.
 */
#include "mapped_index.h"

#include <windows.h>

namespace trovix::win {

MappedIndex::MappedIndex(const std::wstring& path) {
  // Share-delete lets the indexer replace the file while this process holds its mapping.
  menuvo::win::UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ,
                                           FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  LARGE_INTEGER size{};
  // A zero-length file cannot be mapped, and a size above SIZE_MAX would not fit the size_t given
  // to IndexView::Open.
  if (!file || !GetFileSizeEx(file.Get(), &size) || size.QuadPart <= 0 ||
      uint64_t(size.QuadPart) > SIZE_MAX) {
    why_ = "cannot open";
    return;
  }
  menuvo::win::UniqueHandle section(
      CreateFileMappingW(file.Get(), nullptr, PAGE_READONLY, 0, 0, nullptr));
  if (!section) {
    why_ = "cannot map";
    return;
  }
  // The view stays valid after the section and file handles close at the end of the constructor.
  mapping_.Reset(MapViewOfFile(section.Get(), FILE_MAP_READ, 0, 0, 0));
  if (!mapping_) {
    why_ = "cannot map";
    return;
  }
  view_ = IndexView::Open(mapping_.Get(), size_t(size.QuadPart), &why_);
}

}  // namespace trovix::win
