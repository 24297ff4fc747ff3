#pragma once
// Linux side of the benchmark tools: the index file mapped read-only, written atomically,
// and command-line text turned into UTF-16.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>

#include "index_format.h"
#include "index_view.h"
#include "name_codec.h"

namespace trovix::bench {

class MappedIndex {
 public:
  // lazyNames: check the names' blocks as queries read them (a one-query process).
  explicit MappedIndex(const char* path, bool lazyNames = false) {
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st {};
    if (fstat(fd, &st) == 0 && st.st_size > 0) {
      size_ = size_t(st.st_size);
      void* p = mmap(nullptr, size_, PROT_READ, MAP_SHARED, fd, 0);
      if (p != MAP_FAILED) data_ = p;
      // Everything before the names is read to open the file: map it in one call rather than
      // page by page (the names are mapped as queries read them).
      const auto* header = static_cast<const format::Header*>(data_);
      if (data_ && size_ >= sizeof(format::Header) && header->sections[format::kNames].offset <= size_)
        madvise(data_, header->sections[format::kNames].offset, MADV_POPULATE_READ);
    }
    close(fd);
    if (data_) view_ = IndexView::Open(data_, size_, &why_, lazyNames);
  }
  ~MappedIndex() {
    if (data_) munmap(data_, size_);
  }
  MappedIndex(const MappedIndex&) = delete;
  MappedIndex& operator=(const MappedIndex&) = delete;
  const IndexView* View() const { return view_ ? &*view_ : nullptr; }
  const std::string& Why() const { return why_; }
  size_t Size() const { return size_; }

 private:
  void* data_ = nullptr;
  size_t size_ = 0;
  std::optional<IndexView> view_;
  std::string why_ = "cannot open";
};

inline bool WriteAtomically(const std::string& path, const std::string& bytes) {
  const std::string temporary = path + ".tmp" + std::to_string(getpid());
  FILE* f = std::fopen(temporary.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() &&
                  std::fflush(f) == 0 && fsync(fileno(f)) == 0;
  std::fclose(f);
  if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

inline std::u16string FromUtf8(const char* text) {
  return DecodeName(text, nullptr, 0);
}

}  // namespace trovix::bench
