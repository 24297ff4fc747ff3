// The shipped Windows indexing path without the disk: the names of a generated tree are
// turned into the output of an NTFS volume enumeration (FSCTL_ENUM_USN_DATA: 1 MiB buffers
// of USN_RECORD_V2 records in file-table order, children before their parents as often as
// not), then timed through what Trovix.dll runs on them: the record parser, the tree of
// file references, the index builder, the finished file and its atomic write. Beside it, in
// the same process, the Linux walk of the same tree into the same builder.
//   trovix_usn_bench TREE [runs]
// Prints per-phase medians; fails when the two paths index different numbers of entries.
#include <dirent.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

#include "posix_index_file.h"
#include "posix_walker.h"
#include "usn_records.h"
#include "usn_tree.h"

namespace {

// Wall time and the process's CPU time (every thread), in ms: on a shared machine the wall
// time grows with the load, the CPU time much less.
struct Stamp {
  double wall, cpu;
  static Stamp Now() {
    timespec w{}, c{};
    clock_gettime(CLOCK_MONOTONIC, &w);
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &c);
    return {w.tv_sec * 1e3 + w.tv_nsec / 1e6, c.tv_sec * 1e3 + c.tv_nsec / 1e6};
  }
};

struct Timings {
  std::vector<double> wall, cpu;
  void Add(const Stamp& start) {
    const Stamp now = Stamp::Now();
    wall.push_back(now.wall - start.wall);
    cpu.push_back(now.cpu - start.cpu);
  }
};

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : (v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2);
}

struct Entry {
  std::u16string name;
  uint32_t parent;  // entry number; kRoot for the volume's root
  bool folder;
};
constexpr uint32_t kRoot = 0xFFFFFFFFu;

// Every entry below root, parents first (untimed: this only gathers the names).
void Collect(const std::string& path, uint32_t parent, std::vector<Entry>& out) {
  DIR* dir = opendir(path.c_str());
  if (!dir) return;
  std::vector<std::pair<std::string, uint32_t>> folders;
  while (const dirent* e = readdir(dir)) {
    if (!std::strcmp(e->d_name, ".") || !std::strcmp(e->d_name, "..")) continue;
    const bool folder = e->d_type == DT_DIR;
    out.push_back({trovix::bench::FromUtf8(e->d_name), parent, folder});
    if (folder) folders.emplace_back(path + "/" + e->d_name, uint32_t(out.size() - 1));
  }
  closedir(dir);
  for (const auto& [sub, id] : folders) Collect(sub, id, out);
}

// NTFS file references: record number in the low 48 bits, sequence number above.
constexpr uint64_t kRootRecord = 5;
uint64_t Reference(uint64_t record) { return record | (uint64_t(1 + record % 7) << 48); }

void Put(std::vector<uint8_t>& b, size_t at, const void* v, size_t n) { std::memcpy(b.data() + at, v, n); }

// The enumeration's output buffers, as DeviceIoControl fills them: an 8-byte next start,
// then whole records, each 8-byte aligned.
std::vector<std::vector<uint8_t>> MakeEnumeration(const std::vector<Entry>& entries) {
  // File-table order: record numbers are a fixed shuffle of the entries.
  std::vector<uint64_t> recordOf(entries.size());
  std::iota(recordOf.begin(), recordOf.end(), 64);
  uint64_t state = 20240611;
  for (size_t i = recordOf.size(); i > 1; --i) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    std::swap(recordOf[i - 1], recordOf[(state >> 33) % i]);
  }
  std::vector<uint32_t> order(entries.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return recordOf[a] < recordOf[b]; });

  constexpr size_t kBufferBytes = 1 << 20, kFixed = 60;
  std::vector<std::vector<uint8_t>> buffers;
  std::vector<uint8_t> buffer;
  size_t used = 0;
  auto close = [&](uint64_t nextStart) {
    Put(buffer, 0, &nextStart, 8);
    buffer.resize(used);
    buffers.push_back(std::move(buffer));
  };
  for (const uint32_t i : order) {
    const Entry& e = entries[i];
    const size_t length = (kFixed + e.name.size() * 2 + 7) & ~size_t(7);
    if (buffer.empty() || used + length > kBufferBytes) {
      if (!buffer.empty()) close(recordOf[i]);
      buffer.assign(kBufferBytes, 0);
      used = 8;
    }
    const uint32_t recordLength = uint32_t(length);
    const uint16_t major = 2, minor = 0, nameBytes = uint16_t(e.name.size() * 2), nameOffset = kFixed;
    const uint64_t id = Reference(recordOf[i]);
    const uint64_t parent = Reference(e.parent == kRoot ? kRootRecord : recordOf[e.parent]);
    const int64_t usn = int64_t(i) * 96, time = 133000000000000000 + int64_t(i) * 10000000;
    const uint32_t attributes = e.folder ? 0x10 : 0x20;
    Put(buffer, used + 0, &recordLength, 4);
    Put(buffer, used + 4, &major, 2);
    Put(buffer, used + 6, &minor, 2);
    Put(buffer, used + 8, &id, 8);
    Put(buffer, used + 16, &parent, 8);
    Put(buffer, used + 24, &usn, 8);
    Put(buffer, used + 32, &time, 8);
    Put(buffer, used + 52, &attributes, 4);
    Put(buffer, used + 56, &nameBytes, 2);
    Put(buffer, used + 58, &nameOffset, 2);
    Put(buffer, used + kFixed, e.name.data(), nameBytes);
    used += length;
  }
  if (!buffer.empty()) close(recordOf[order.back()] + 1);
  return buffers;
}

struct Phases {
  Timings read, build, finish, write, total;
  size_t entries = 0, bytes = 0;
  void Report(const char* what) const {
    auto row = [&](const char* clock, std::vector<double> Timings::*which) {
      std::printf("%-28s %-5s %8.0f %8.0f %8.0f %8.0f %8.0f\n", what, clock, Median(read.*which),
                  Median(build.*which), Median(finish.*which), Median(write.*which),
                  Median(total.*which));
    };
    row("wall", &Timings::wall);
    row("cpu", &Timings::cpu);
    std::printf("%-28s %zu entries, %zu bytes\n", "", entries, bytes);
  }
};

trovix::IndexBuilder NewBuilder(char16_t separator) {
  return trovix::IndexBuilder({separator, separator == u'\\' ? u"C:\\Users" : u""});
}

// The end both paths share: the finished file, written atomically.
void FinishAndWrite(const trovix::IndexBuilder& builder, const std::string& out, const Stamp& start,
                    Phases& p) {
  Stamp t = Stamp::Now();
  const std::string bytes = builder.Finish();
  p.finish.Add(t);
  t = Stamp::Now();
  trovix::bench::WriteAtomically(out, bytes);
  p.write.Add(t);
  p.total.Add(start);
  p.entries = builder.EntryCount();
  p.bytes = bytes.size();
}

// What EnumerateVolume and BuildAndPublish run once DeviceIoControl has filled a buffer.
void RunShippedPath(const std::vector<std::vector<uint8_t>>& enumeration, const std::string& out,
                    Phases& p) {
  const Stamp start = Stamp::Now();
  trovix::UsnTree tree;
  for (const auto& buffer : enumeration) {
    uint64_t next = 0;
    if (!trovix::ParseUsnBuffer(buffer.data(), buffer.size(), next,
                                [&](const trovix::UsnRecord& r) { tree.Add(r); })) {
      std::fprintf(stderr, "the synthetic enumeration was refused\n");
      std::exit(1);
    }
  }
  p.read.Add(start);
  const Stamp t = Stamp::Now();
  trovix::IndexBuilder builder = NewBuilder(u'\\');
  tree.Feed(builder, builder.AddRoot(u"C:\\"), {Reference(kRootRecord), 0});
  p.build.Add(t);
  FinishAndWrite(builder, out, start, p);
}

// What trovix_build runs: the Linux walk reads the folders while the builder adds.
void RunLinuxWalk(const std::string& tree, const std::string& out, Phases& p) {
  const Stamp start = Stamp::Now();
  trovix::IndexBuilder builder = NewBuilder(u'/');
  trovix::bench::WalkTree(tree, builder);
  p.read.wall.push_back(0);  // the walk reads while the builder adds: one phase
  p.read.cpu.push_back(0);
  p.build.Add(start);
  FinishAndWrite(builder, out, start, p);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s TREE [runs]\n", argv[0]);
    return 2;
  }
  const std::string tree = argv[1];
  const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
  std::vector<Entry> entries;
  Collect(tree, kRoot, entries);
  const auto enumeration = MakeEnumeration(entries);
  size_t enumerationBytes = 0;
  for (const auto& b : enumeration) enumerationBytes += b.size();
  std::printf("Synthetic enumeration: %zu records (%zu folders) in %zu buffers of up to 1 MiB, %zu bytes\n",
              entries.size(), size_t(std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return e.folder; })),
              enumeration.size(), enumerationBytes);
  const std::string out = tree + ".usn-bench.idx";
  Phases shipped, walk;
  for (int r = 0; r < runs; ++r) {  // alternated, so both see the same load
    RunShippedPath(enumeration, out, shipped);
    RunLinuxWalk(tree, out, walk);
  }
  std::remove(out.c_str());
  std::printf("Median of %d runs, ms:             records tree+add   finish    write    total\n", runs);
  shipped.Report("NTFS records (shipped path)");
  walk.Report("Linux walk (benchmark only)");
  if (shipped.entries != walk.entries) {
    std::fprintf(stderr, "FAILED: the two paths indexed %zu and %zu entries\n", shipped.entries,
                 walk.entries);
    return 1;
  }
  return 0;
}
