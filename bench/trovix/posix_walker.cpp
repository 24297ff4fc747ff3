#include "posix_walker.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "name_codec.h"

namespace trovix::bench {
namespace {

struct LinuxDirent64 {
  uint64_t d_ino;
  int64_t d_off;
  unsigned short d_reclen;
  unsigned char d_type;
  char d_name[];
};

class Walker {
 public:
  explicit Walker(IndexBuilder& builder) : builder_(builder), buffer_(1 << 18) {}

  void Walk(int dirFd, FolderId folder) {
    std::vector<std::pair<std::string, FolderId>> subfolders;
    for (;;) {
      const long got = syscall(SYS_getdents64, dirFd, buffer_.data(), buffer_.size());
      if (got <= 0) break;
      for (long at = 0; at < got;) {
        const auto* d = reinterpret_cast<const LinuxDirent64*>(buffer_.data() + at);
        at += d->d_reclen;
        const char* name = d->d_name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
        unsigned type = d->d_type;
        struct stat st {};
        if (type == DT_UNKNOWN && fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) == 0)
          type = S_ISDIR(st.st_mode) ? DT_DIR : DT_REG;
        EntryInfo entry;
        const std::u16string wide = DecodeName(name, nullptr, 0);
        entry.name = wide;
        entry.parent = folder;
        entry.attributes = type == DT_DIR ? kAttributeDirectory : 0x20;
        if (type != DT_DIR && builder_.IsUserFolder(folder) &&
            fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) == 0)
          entry.lastWrite = st.st_mtime;
        const FolderId sub = builder_.Add(entry);
        ++added_;
        if (sub != kNoFolder) subfolders.emplace_back(name, sub);
      }
    }
    for (const auto& [name, sub] : subfolders) {
      const int fd = openat(dirFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (fd < 0) continue;
      Walk(fd, sub);
      close(fd);
    }
  }
  size_t Added() const { return added_; }

 private:
  IndexBuilder& builder_;
  std::vector<char> buffer_;
  size_t added_ = 0;
};

}  // namespace

size_t WalkTree(const std::string& root, IndexBuilder& builder) {
  const int fd = open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return 0;
  Walker walker(builder);
  walker.Walk(fd, builder.AddRoot(DecodeName(root, nullptr, 0)));
  close(fd);
  return walker.Added();
}

}  // namespace trovix::bench
