#include "posix_walker.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <linux/magic.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <mutex>
#include <sstream>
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

// The largest record getdents64 gives: 19 bytes of header, a 255-byte name and its zero,
// rounded up to 8.
constexpr size_t kLargestRecord = 280;

// fillsBuffer: the file system's getdents64 fills the buffer until the folder ends, so a reply
// that left room for the largest record was the last one and the call that would only say
// "no more" (one system call per folder) is skipped.
void ReadFolder(Listing& listing, std::vector<char>& buffer, bool fillsBuffer) {
  const int fd = listing.fd >= 0 ? listing.fd : open(listing.path.c_str(), kOpenFolder);
  listing.fd = -1;
  if (fd < 0) return;
  for (bool more = true; more;) {
    const long got = syscall(SYS_getdents64, fd, buffer.data(), buffer.size());
    if (got <= 0) break;
    more = !fillsBuffer || size_t(got) + kLargestRecord > buffer.size();
    // Records take 24 bytes or more and hold their name: room for all at once.
    listing.names.reserve(listing.names.size() + size_t(got));
    listing.isFolder.reserve(listing.isFolder.size() + size_t(got) / 24);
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

// A mount point as /proc/self/mountinfo writes it: blanks, tabs, new lines and backslashes
// as octal escapes.
std::string UnescapeMountPoint(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 3 < text.size()) {
      const std::string digits = text.substr(i + 1, 3);
      if (digits.find_first_not_of("01234567") == std::string::npos) {
        out += char(std::stoi(digits, nullptr, 8));
        i += 3;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

// Whether every folder below root lies on a file system whose getdents64 fills the buffer
// until the folder ends (ext2/3/4 and tmpfs read on until the buffer is full): the root's
// own, with nothing else mounted below it.
bool FillsBuffersBelow(const std::string& root) {
  struct statfs fs {};
  if (statfs(root.c_str(), &fs) != 0 || (fs.f_type != EXT4_SUPER_MAGIC && fs.f_type != TMPFS_MAGIC))
    return false;
  char* real = realpath(root.c_str(), nullptr);
  if (!real) return false;
  std::string below = real;
  std::free(real);
  if (below.back() != '/') below += '/';
  std::ifstream mounts("/proc/self/mountinfo");
  if (!mounts) return false;
  // Fields: id, parent id, major:minor, root, mount point (spaces escaped as \040), ...
  for (std::string line; std::getline(mounts, line);) {
    std::istringstream fields(line);
    std::string skip, mountPoint;
    fields >> skip >> skip >> skip >> skip >> mountPoint;
    mountPoint = UnescapeMountPoint(mountPoint);
    if ((mountPoint + '/').compare(0, below.size(), below) == 0 && mountPoint + '/' != below)
      return false;
  }
  return true;
}

// Workers read folders (the system calls); the calling thread adds what they read to the
// builder, which hands out the folder numbers the workers' next jobs need. Both sides move
// work in batches, one lock and at most one wake-up per batch: a handover per folder costs
// more in futex calls and context switches than the adding itself.
class ParallelWalk {
 public:
  ParallelWalk(IndexBuilder& builder, unsigned workers, bool fillsBuffers)
      : builder_(builder), workers_(workers), fillsBuffers_(fillsBuffers) {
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
    std::vector<Listing> jobs;
    jobs.push_back({root, rootFolder, -1, {}, {}, {}});
    std::deque<Listing> ready;
    size_t added = 0, taken = 0;
    while (true) {
      {
        std::unique_lock<std::mutex> lock(mutex_);
        outstanding_ += jobs.size();
        outstanding_ -= taken;
        for (Listing& job : jobs) jobs_.push_back(std::move(job));
        if (!jobs.empty()) jobsReady_.notify_all();
        jobs.clear();
        doneReady_.wait(lock, [&] { return !done_.empty() || outstanding_ == 0; });
        if (done_.empty()) break;
        ready.swap(done_);
      }
      taken = ready.size();
      for (const Listing& listing : ready) added += AddListing(listing, jobs);
      ready.clear();
    }
    return added;
  }

 private:
  size_t AddListing(const Listing& listing, std::vector<Listing>& jobs) {
    size_t added = 0;
    const char* p = listing.names.data();
    size_t subfolder = 0;
    for (uint8_t isFolder : listing.isFolder) {
      const std::string_view name(p);
      EntryInfo entry;
      entry.parent = listing.folder;
      entry.attributes = isFolder ? kAttributeDirectory : 0x20;
      struct stat st {};
      if (!isFolder && builder_.IsUserFolder(listing.folder) &&
          stat((listing.path + "/" + p).c_str(), &st) == 0)
        entry.lastWrite = st.st_mtime;
      const FolderId sub = builder_.AddUtf8(name, entry);
      ++added;
      const int fd = isFolder ? listing.subfolderFds[subfolder++] : -1;
      if (sub != kNoFolder)
        jobs.push_back({listing.path + "/" + p, sub, fd, {}, {}, {}});
      else if (fd >= 0)
        close(fd);
      p += name.size() + 1;
    }
    return added;
  }

  void Work() {
    std::vector<char> buffer(1 << 18);
    std::vector<Listing> batch;
    for (;;) {
      {
        std::unique_lock<std::mutex> lock(mutex_);
        jobsReady_.wait(lock, [&] { return stop_ || !jobs_.empty(); });
        if (jobs_.empty()) return;
        // A fair share of the queue, so the other workers are not left idle.
        const size_t take = std::clamp<size_t>(jobs_.size() / (2 * workers_), 1, 64);
        for (size_t i = 0; i < take; ++i) {
          batch.push_back(std::move(jobs_.front()));
          jobs_.pop_front();
        }
      }
      for (Listing& job : batch) ReadFolder(job, buffer, fillsBuffers_);
      {
        std::lock_guard<std::mutex> lock(mutex_);
        for (Listing& job : batch) done_.push_back(std::move(job));
      }
      doneReady_.notify_one();
      batch.clear();
    }
  }

  IndexBuilder& builder_;
  const unsigned workers_;
  const bool fillsBuffers_;
  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable jobsReady_, doneReady_;
  std::deque<Listing> jobs_, done_;
  size_t outstanding_ = 0;  // submitted and not yet added
  bool stop_ = false;
};

}  // namespace

size_t WalkTree(const std::string& root, IndexBuilder& builder, const std::string& storedRoot) {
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
  ParallelWalk walk(builder, workers, FillsBuffersBelow(root));
  const std::string& rootName = storedRoot.empty() ? root : storedRoot;
  return walk.Run(root, builder.AddRoot(DecodeName(rootName, nullptr, 0)));
}

}  // namespace trovix::bench
