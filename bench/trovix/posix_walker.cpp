#include "posix_walker.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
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

// One folder's listing, read by a worker: names one after another, each zero-terminated, and
// whether each is a folder.
struct Listing {
  std::string path;
  FolderId folder = kNoFolder;
  std::string names;
  std::vector<uint8_t> isFolder;
};

void ReadFolder(Listing& listing, std::vector<char>& buffer) {
  const int fd = open(listing.path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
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
    Submit({root, rootFolder, {}, {}});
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
    for (uint8_t isFolder : listing.isFolder) {
      const size_t length = std::strlen(p);
      const std::u16string wide = DecodeName(std::string_view(p, length), nullptr, 0);
      EntryInfo entry;
      entry.name = wide;
      entry.parent = listing.folder;
      entry.attributes = isFolder ? kAttributeDirectory : 0x20;
      struct stat st {};
      if (!isFolder && builder_.IsUserFolder(listing.folder) &&
          stat((listing.path + "/" + p).c_str(), &st) == 0)
        entry.lastWrite = st.st_mtime;
      const FolderId sub = builder_.Add(entry);
      ++added;
      if (sub != kNoFolder) Submit({listing.path + "/" + p, sub, {}, {}});
      p += length + 1;
    }
    return added;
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
  const unsigned workers = std::max(2u, std::thread::hardware_concurrency());
  ParallelWalk walk(builder, workers);
  return walk.Run(root, builder.AddRoot(DecodeName(root, nullptr, 0)));
}

}  // namespace trovix::bench
