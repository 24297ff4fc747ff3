#include "posix_walker.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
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

constexpr int kOpenFolder = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// One folder's listing, read by a worker: names one after another, each zero-terminated, and
// whether each is a folder. The reader of a folder also opens its subfolders relative to it
// (one path step instead of the whole path each); a subfolder it could not open (too many
// open files) is opened by path when its turn comes.
struct Listing {
  std::string path;
  FolderId folder = kNoFolder;
  int fd = -1;  // the folder, already open
  std::string names;
  std::vector<uint8_t> isFolder;
  std::vector<int> subfolderFds;  // per subfolder in the listing, or -1
};

void ReadFolder(Listing& listing, std::vector<char>& buffer) {
  const int fd = listing.fd >= 0 ? listing.fd : open(listing.path.c_str(), kOpenFolder);
  listing.fd = -1;
  if (fd < 0) return;
  for (;;) {
    const long got = syscall(SYS_getdents64, fd, buffer.data(), buffer.size());
    if (got <= 0) break;
    for (long at = 0; at < got;) {
      const auto* d = reinterpret_cast<const LinuxDirent64*>(buffer.data() + at);
      at += d->d_reclen;
      const char* name = d->d_name;
      if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
      unsigned type = d->d_type;
      struct stat st {};
      if (type == DT_UNKNOWN && fstatat(fd, name, &st, AT_SYMLINK_NOFOLLOW) == 0)
        type = S_ISDIR(st.st_mode) ? DT_DIR : DT_REG;
      listing.names.append(name, std::strlen(name) + 1);
      listing.isFolder.push_back(type == DT_DIR);
      if (type == DT_DIR) listing.subfolderFds.push_back(openat(fd, name, kOpenFolder));
    }
  }
  close(fd);
}

// Workers read folders (the system calls); the calling thread adds what they read to the
// builder, which hands out the folder numbers the workers' next jobs need.
class ParallelWalk {
 public:
  ParallelWalk(IndexBuilder& builder, unsigned workers) : builder_(builder) {
    for (unsigned i = 0; i < workers; ++i) threads_.emplace_back([this] { Work(); });
  }
  ~ParallelWalk() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    jobsReady_.notify_all();
    for (auto& t : threads_) t.join();
  }

  size_t Run(const std::string& root, FolderId rootFolder) {
    Submit({root, rootFolder, -1, {}, {}, {}});
    size_t added = 0;
    while (true) {
      Listing listing;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        doneReady_.wait(lock, [&] { return !done_.empty() || outstanding_ == 0; });
        if (done_.empty()) break;
        listing = std::move(done_.front());
        done_.pop_front();
      }
      added += AddListing(listing);
      std::lock_guard<std::mutex> lock(mutex_);
      --outstanding_;
    }
    return added;
  }

 private:
  size_t AddListing(const Listing& listing) {
    size_t added = 0;
    const char* p = listing.names.data();
    size_t subfolder = 0;
    for (uint8_t isFolder : listing.isFolder) {
      const size_t length = std::strlen(p);
      Widen(std::string_view(p, length));
      EntryInfo entry;
      entry.name = wide_;
      entry.parent = listing.folder;
      entry.attributes = isFolder ? kAttributeDirectory : 0x20;
      struct stat st {};
      if (!isFolder && builder_.IsUserFolder(listing.folder) &&
          stat((listing.path + "/" + p).c_str(), &st) == 0)
        entry.lastWrite = st.st_mtime;
      const FolderId sub = builder_.Add(entry);
      ++added;
      const int fd = isFolder ? listing.subfolderFds[subfolder++] : -1;
      if (sub != kNoFolder)
        Submit({listing.path + "/" + p, sub, fd, {}, {}, {}});
      else if (fd >= 0)
        close(fd);
      p += length + 1;
    }
    return added;
  }

  // UTF-8 name to UTF-16 in a buffer kept across entries: most names are ASCII, widened in
  // place without an allocation per entry.
  void Widen(std::string_view name) {
    wide_.resize(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
      if (static_cast<unsigned char>(name[i]) >= 0x80) {
        wide_ = DecodeName(name, nullptr, 0);
        return;
      }
      wide_[i] = char16_t(static_cast<unsigned char>(name[i]));
    }
  }

  void Submit(Listing job) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      ++outstanding_;
      jobs_.push_back(std::move(job));
    }
    jobsReady_.notify_one();
  }

  void Work() {
    std::vector<char> buffer(1 << 18);
    for (;;) {
      Listing job;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        jobsReady_.wait(lock, [&] { return stop_ || !jobs_.empty(); });
        if (jobs_.empty()) return;
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
      ReadFolder(job, buffer);
      {
        std::lock_guard<std::mutex> lock(mutex_);
        done_.push_back(std::move(job));
      }
      doneReady_.notify_one();
    }
  }

  IndexBuilder& builder_;
  std::u16string wide_;  // the entry being added
  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable jobsReady_, doneReady_;
  std::deque<Listing> jobs_, done_;
  size_t outstanding_ = 0;  // submitted and not yet added
  bool stop_ = false;
};

}  // namespace

size_t WalkTree(const std::string& root, IndexBuilder& builder) {
  struct stat st {};
  if (stat(root.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return 0;
  // Subfolders wait open in the queue: allow as many open files as the system lets us.
  struct rlimit files {};
  if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
  }
  // The file system's used inodes bound the entries below any root of it.
  struct statfs fs {};
  if (statfs(root.c_str(), &fs) == 0 && fs.f_files > fs.f_ffree)
    builder.Reserve(size_t(fs.f_files - fs.f_ffree));
  const unsigned workers = std::max(2u, std::thread::hardware_concurrency());
  ParallelWalk walk(builder, workers);
  return walk.Run(root, builder.AddRoot(DecodeName(root, nullptr, 0)));
}

}  // namespace trovix::bench
