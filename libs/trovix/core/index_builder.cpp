#include "index_builder.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <optional>
#include <system_error>
#include <thread>

#include "checksum.h"
#include "index_format.h"
#include "name_codec.h"

namespace trovix {
namespace {

using namespace format;

// The users' own folders inside a profile, as they are named on disk.
constexpr std::string_view kUserFolderNames[] = {"desktop", "documents", "downloads",
                                                 "pictures", "music", "videos"};

std::vector<std::string> SplitFolded(std::u16string_view path, char16_t separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find(separator, start);
    if (end == std::u16string_view::npos) end = path.size();
    parts.push_back(FoldedUtf8(path.substr(start, end - start)));
    start = end + 1;
  }
  while (parts.size() > 1 && parts.back().empty()) parts.pop_back();
  return parts;
}

// The folded extension after a file name's last dot; none without a dot.
std::optional<std::string> FoldedExtension(std::u16string_view name) {
  const size_t dot = name.rfind(u'.');
  if (dot == std::u16string_view::npos) return std::nullopt;
  return FoldedUtf8(name.substr(dot + 1));
}
std::optional<std::string> FoldedExtension(std::string_view asciiName) {
  const size_t dot = asciiName.rfind('.');
  if (dot == std::string_view::npos) return std::nullopt;
  std::string folded(asciiName.substr(dot + 1));
  for (char& c : folded)
    if (c >= 'A' && c <= 'Z') c = char(c + 0x20);
  return folded;
}

uint32_t ClassifyFile(const std::optional<std::string>& foldedExtension) {
  if (!foldedExtension) return kOther;
  if (*foldedExtension == "lnk") return kShortcut;
  if (*foldedExtension == "exe" || *foldedExtension == "msc") return kProgram;
  return kOther;
}

// A name the names section can hold: not empty, and without the zero that ends each name
// there (no file system gives one; stored, it would read as two names).
template <typename Char>
bool Storable(std::basic_string_view<Char> name) {
  return !name.empty() && name.find(Char(0)) == std::basic_string_view<Char>::npos;
}

uint32_t ClampTime(int64_t seconds) {
  if (seconds < 0) return 0;
  if (seconds > int64_t(std::numeric_limits<uint32_t>::max())) return ~0u;
  return uint32_t(seconds);
}

// Appends sections one after another, each 8-byte aligned, and fills the header's table.
class FileWriter {
 public:
  explicit FileWriter(size_t expectedSize) {
    bytes_.reserve(expectedSize);  // one allocation: the sections are large
    bytes_.resize(sizeof(Header));
  }
  template <typename T>
  void Put(Section section, const T* data, size_t count) {
    bytes_.resize((bytes_.size() + 7) & ~size_t(7));
    refs_[section] = {bytes_.size(), count * sizeof(T)};
    if (count) bytes_.append(reinterpret_cast<const char*>(data), count * sizeof(T));
  }
  template <typename Container>
  void Put(Section section, const Container& c) {
    Put(section, c.data(), c.size());
  }
  // Room for a section filled in later (zeroed), through At(section). Nothing may be put
  // after the first call to At: the buffer must not move.
  void Allocate(Section section, size_t bytes) {
    bytes_.resize((bytes_.size() + 7) & ~size_t(7));
    refs_[section] = {bytes_.size(), bytes};
    bytes_.resize(bytes_.size() + bytes);
  }
  template <typename T>
  T* At(Section section) {
    return reinterpret_cast<T*>(bytes_.data() + refs_[section].offset);
  }
  std::string Finish(Header header) {
    const size_t names = refs_[kNames].offset;  // the names were put last
    bytes_.resize((bytes_.size() + 7) & ~size_t(7));
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.version = kVersion;
    header.headerSize = sizeof(Header);
    header.fileSize = bytes_.size();
    header.checksum = 0;
    std::memcpy(header.sections, refs_, sizeof refs_);
    header.checksum = FileChecksum(header, bytes_.data() + sizeof header, names - sizeof header);
    std::memcpy(bytes_.data(), &header, sizeof header);
    return std::move(bytes_);
  }

 private:
  std::string bytes_;
  SectionRef refs_[kSectionCount] = {};
};

// Fills in a block's checksum and its filter of trigrams. The window holds the last three
// bytes; a zero (the end of a name) starts it again, as no trigram spans two names.
void SealBlock(const char* names, BlockRecord& block, uint64_t* filter) {
  block.checksum = Checksum(names + block.start, block.end - block.start);
  const auto* p = reinterpret_cast<const uint8_t*>(names);
  uint32_t window = 0, filled = 0;
  for (size_t i = block.start; i < block.end; ++i) {
    if (p[i] == 0) {
      filled = 0;
      continue;
    }
    window = (window << 8 | p[i]) & 0xFFFFFF;
    if (++filled < 3) continue;
    const uint32_t bit = TrigramBit(uint8_t(window >> 16), uint8_t(window >> 8), uint8_t(window));
    filter[bit / 64] |= uint64_t(1) << (bit % 64);
  }
}

// Runs work(0) on a helper thread and work(1) on this one: the large steps of writing the
// file split in two halves for a second core. Without a thread, both run here.
template <typename Work>
void InTwoHalves(const Work& work) {
  std::thread helper;
  try {
    helper = std::thread([&work] { work(0); });
  } catch (const std::system_error&) {
    work(0);
  }
  work(1);
  if (helper.joinable()) helper.join();
}

// [begin, end) of half h of count items.
std::pair<size_t, size_t> Half(size_t count, int h) {
  return {h == 0 ? 0 : count / 2, h == 0 ? count / 2 : count};
}

// The answers to the one-byte queries, collected while the names are laid out: per ASCII
// byte and file category, the count and the best keys, kept as a max-heap until the end.
class SummaryCollector {
 public:
  SummaryCollector() : summaries_(kSummaryBytes * kSummaryCategoryCount), sizes_(summaries_.size()) {}

  void Add(std::string_view name, uint32_t kind, uint64_t key) {
    uint64_t seen[2] = {0, 0};
    for (const char c : name)
      if (uint8_t(c) < 0x80) seen[uint8_t(c) >> 6] |= uint64_t(1) << (uint8_t(c) & 63);
    for (unsigned half = 0; half < 2; ++half)
      for (uint64_t bits = seen[half]; bits; bits &= bits - 1) {
        const unsigned byte = half * 64 + unsigned(__builtin_ctzll(bits));
        Offer(byte * kSummaryCategoryCount + Slot(CategoryOf(kind, byte == uint8_t(name[0]))), key);
      }
  }

  // Takes in what another collector saw (of other names).
  void Merge(const SummaryCollector& other) {
    for (size_t slot = 0; slot < summaries_.size(); ++slot) {
      const ByteSummary& theirs = other.summaries_[slot];
      for (uint8_t i = 0; i < other.sizes_[slot]; ++i) Offer(slot, theirs.top[i]);
      summaries_[slot].count += theirs.count - other.sizes_[slot];
    }
  }

  std::vector<ByteSummary> Finish() {
    for (size_t i = 0; i < summaries_.size(); ++i)
      std::sort_heap(summaries_[i].top, summaries_[i].top + sizes_[i]);
    return std::move(summaries_);
  }

 private:
  static size_t Slot(int category) {
    return category == 10 ? kSummaryCategoryCount - 1 : size_t(category - 2);
  }
  void Offer(size_t slot, uint64_t key) {
    ByteSummary& s = summaries_[slot];
    uint8_t& size = sizes_[slot];
    ++s.count;
    if (size < kSummaryTop) {
      s.top[size++] = key;
      std::push_heap(s.top, s.top + size);
    } else if (key < s.top[0]) {
      std::pop_heap(s.top, s.top + size);
      s.top[size - 1] = key;
      std::push_heap(s.top, s.top + size);
    }
  }

  std::vector<ByteSummary> summaries_;
  std::vector<uint8_t> sizes_;
};

}  // namespace

IndexBuilder::IndexBuilder(BuildOptions options) : options_(std::move(options)) {
  if (!options_.profilesFolder.empty())
    profileParts_ = SplitFolded(options_.profilesFolder, options_.separator);
}

void IndexBuilder::NoteProfileMatch(Folder& folder, const Folder* parent,
                                    std::u16string_view name) const {
  folder.profileMatch = -1;
  folder.isProfiles = false;
  folder.isProfile = parent && parent->isProfiles;
  if (profileParts_.empty()) return;
  if (!parent) {  // a root: on the way to the profiles folder, or inside it
    const auto parts = SplitFolded(name, options_.separator);
    const size_t common = std::min(parts.size(), profileParts_.size());
    if (!std::equal(parts.begin(), parts.begin() + ptrdiff_t(common), profileParts_.begin()))
      return;
    if (parts.size() > profileParts_.size()) {  // a profile, or a folder inside one
      const size_t below = parts.size() - profileParts_.size();
      folder.isProfile = below == 1;
      if (below >= 2)
        for (std::string_view userName : kUserFolderNames)
          if (parts[profileParts_.size() + 1] == userName) folder.flags |= kFolderUser;
      return;
    }
    folder.profileMatch = int16_t(parts.size());
  } else {
    const int16_t matched = parent->profileMatch;
    if (matched < 0 || size_t(matched) >= profileParts_.size() ||
        FoldedUtf8(name) != profileParts_[size_t(matched)])
      return;
    folder.profileMatch = int16_t(matched + 1);
  }
  folder.isProfiles = size_t(folder.profileMatch) == profileParts_.size();
}

FolderId IndexBuilder::AddRoot(std::u16string_view path) {
  Folder folder{};
  folder.entry = uint32_t(rootText_.size());
  folder.parent = FolderId(folders_.size());
  folder.flags = kFolderRoot;
  NoteProfileMatch(folder, nullptr, path);
  rootText_.append(path);
  if (path.empty() || path.back() != options_.separator) rootText_ += options_.separator;
  rootText_ += u'\0';
  folders_.push_back(folder);
  return folder.parent;
}

void IndexBuilder::SetExcludedExtensions(std::u16string_view barSeparated) {
  excluded_.clear();
  size_t start = 0;
  while (start <= barSeparated.size()) {
    size_t end = barSeparated.find(u'|', start);
    if (end == std::u16string_view::npos) end = barSeparated.size();
    if (end > start) excluded_.insert(FoldedUtf8(barSeparated.substr(start, end - start)));
    start = end + 1;
  }
}

std::optional<uint32_t> IndexBuilder::StartEntry(
    const EntryInfo& entry, const std::optional<std::string>& foldedExtension) {
  if (entry.parent >= folders_.size()) return std::nullopt;
  if (foldedExtension && excluded_.count(*foldedExtension)) return std::nullopt;
  uint32_t kind = (entry.attributes & kAttributeDirectory) ? kOther : ClassifyFile(foldedExtension);
  if (kind == kOther && (folders_[entry.parent].flags & kFolderUser)) kind = kUserFile;
  const uint32_t id = uint32_t(entryParent_.size());
  entryStart_.push_back(uint32_t(pool_.size()));
  entryParent_.push_back(entry.parent);
  entryKind_.push_back(uint8_t(kind));
  entryTime_.push_back(ClampTime(entry.lastWrite));
  return id;
}

FolderId IndexBuilder::Add(const EntryInfo& entry) {
  if (!Storable(entry.name)) return kNoFolder;
  const bool isFolder = entry.attributes & kAttributeDirectory;
  const auto id = StartEntry(entry, isFolder ? std::nullopt : FoldedExtension(entry.name));
  if (!id) return kNoFolder;
  if (!AppendSemiFolded(entry.name, pool_)) exceptions_.emplace_back(*id, entry.name);
  return isFolder ? AddFolder(*id, entry.parent, entry.name) : kNoFolder;
}

FolderId IndexBuilder::AddUtf8(std::string_view name, const EntryInfo& entry) {
  if (std::any_of(name.begin(), name.end(), [](char c) { return uint8_t(c) >= 0x80; })) {
    // Rare: beyond ASCII, folding needs the code points.
    const std::u16string wide = DecodeName(name, nullptr, 0);
    EntryInfo widened = entry;
    widened.name = wide;
    return Add(widened);
  }
  if (!Storable(name)) return kNoFolder;
  const bool isFolder = entry.attributes & kAttributeDirectory;
  const auto id = StartEntry(entry, isFolder ? std::nullopt : FoldedExtension(name));
  if (!id) return kNoFolder;
  pool_.append(name);  // ASCII keeps its case in the pool, as AppendSemiFolded leaves it
  if (!isFolder) return kNoFolder;
  return AddFolder(*id, entry.parent, std::u16string(name.begin(), name.end()));
}

FolderId IndexBuilder::AddFolder(uint32_t entry, FolderId parentId, std::u16string_view name) {
  const Folder& parent = folders_[parentId];
  Folder folder{};
  folder.entry = entry;
  folder.parent = parentId;
  folder.distance = uint16_t(std::min<uint32_t>(parent.distance + 1u, 0xFFFF));
  folder.flags = parent.flags & kFolderUser;
  NoteProfileMatch(folder, &parent, name);
  if (folder.isProfile) folder.distance = 0;
  if (parent.isProfile) {
    const std::string folded = FoldedUtf8(name);
    for (std::string_view userName : kUserFolderNames)
      if (folded == userName) folder.flags |= kFolderUser;
  }
  folders_.push_back(folder);
  return FolderId(folders_.size() - 1);
}

void IndexBuilder::Reserve(size_t entries) {
  entries = std::min<size_t>(entries, size_t(1) << 24);  // a hint: beyond it, tables grow
  try {
    entryStart_.reserve(entries);
    entryParent_.reserve(entries);
    entryKind_.reserve(entries);
    entryTime_.reserve(entries);
    pool_.reserve(entries * 24);  // a generous average name length
  } catch (const std::bad_alloc&) {
    // Only a hint: the tables grow as entries come.
  }
}

void IndexBuilder::AddControlPanel(int32_t number, std::u16string_view name,
                                   std::u16string_view command) {
  panel_.push_back({number, std::u16string(name), std::u16string(command)});
}

std::string IndexBuilder::Finish() const {
  const size_t entries = entryParent_.size();
  if (pool_.size() + entries >= 0xFFFFFFF0u || folders_.size() >= 0xFFFFFFF0u) return {};

  // Counting sort of the entries by (kind, parent folder), keeping the order of addition.
  const size_t buckets = size_t(kKindCount) * folders_.size() + 1;
  std::vector<uint32_t> bucketStart(buckets + 1, 0);
  auto bucketOf = [&](size_t e) { return size_t(entryKind_[e]) * folders_.size() + entryParent_[e]; };
  for (size_t e = 0; e < entries; ++e) ++bucketStart[bucketOf(e) + 1];
  for (size_t b = 0; b < buckets; ++b) bucketStart[b + 1] += bucketStart[b];
  std::vector<uint32_t> order(entries);
  for (size_t e = 0; e < entries; ++e) order[bucketStart[bucketOf(e)]++] = uint32_t(e);

  // Where each name goes, and the tables that follow from the order alone. Blocks end at
  // the first name starting kBlockBytes or more after their own start.
  auto poolEnd = [&](uint32_t e) {
    return e + 1 < entries ? entryStart_[e + 1] : uint32_t(pool_.size());
  };
  std::vector<uint32_t> entryOffset(entries, 0);
  std::vector<RunRecord> runs;
  std::vector<TimeRecord> times;
  std::vector<BlockRecord> blocks;
  Header header{};
  uint32_t kind = 0, offset = 0;
  size_t lastBucket = ~size_t(0);
  for (uint32_t e : order) {
    while (kind < entryKind_[e]) header.kindStart[++kind] = offset;
    entryOffset[e] = offset;
    if (bucketOf(e) != lastBucket) {
      lastBucket = bucketOf(e);
      runs.push_back({offset, entryParent_[e]});
    }
    if (entryKind_[e] == kUserFile) times.push_back({offset, entryTime_[e]});
    const uint32_t blockStart = blocks.empty() ? 0 : blocks.back().end;
    if (offset >= uint64_t(blockStart) + kBlockBytes) blocks.push_back({blockStart, offset, 0});
    offset += poolEnd(e) - entryStart_[e] + 1;
  }
  while (kind < kKindCount) header.kindStart[++kind] = offset;
  const uint32_t namesSize = offset;
  if (const uint32_t blockStart = blocks.empty() ? 0 : blocks.back().end; blockStart < namesSize)
    blocks.push_back({blockStart, namesSize, 0});

  std::vector<FolderRecord> folders;
  folders.reserve(folders_.size());
  for (const Folder& f : folders_) {
    const uint32_t name = (f.flags & kFolderRoot) ? f.entry : entryOffset[f.entry];
    folders.push_back({name, f.parent, f.distance, f.flags});
  }

  std::vector<ExceptionRecord> exceptions;
  std::u16string exceptionText;
  for (const auto& [entry, original] : exceptions_) {
    exceptions.push_back({entryOffset[entry], uint32_t(exceptionText.size()),
                          uint32_t(original.size())});
    exceptionText += original;
  }
  std::sort(exceptions.begin(), exceptions.end(),
            [](const ExceptionRecord& a, const ExceptionRecord& b) { return a.name < b.name; });

  std::vector<PanelRecord> panel;
  std::u16string panelText;
  std::string panelFolded;
  for (const PanelItem& item : panel_) {
    PanelRecord r{};
    r.number = item.number;
    r.name = uint32_t(panelText.size());
    r.nameLength = uint32_t(item.name.size());
    panelText += item.name;
    r.command = uint32_t(panelText.size());
    r.commandLength = uint32_t(item.command.size());
    panelText += item.command;
    r.folded = uint32_t(panelFolded.size());
    AppendFoldedUtf8(item.name, panelFolded);
    panelFolded += '\0';
    panel.push_back(r);
  }

  header.separator = uint16_t(options_.separator);
  const size_t upperSize = (size_t(namesSize) + 7) / 8;
  const size_t trigramWords = blocks.size() * (kTrigramFilterBits / 64);
  const size_t summarySize = kSummaryBytes * kSummaryCategoryCount * sizeof(ByteSummary);
  FileWriter writer(sizeof(Header) + 8 * kSectionCount + namesSize + upperSize +
                    folders.size() * sizeof(FolderRecord) + runs.size() * sizeof(RunRecord) +
                    times.size() * sizeof(TimeRecord) + exceptions.size() * sizeof(ExceptionRecord) +
                    2 * (exceptionText.size() + rootText_.size() + panelText.size()) +
                    panel.size() * sizeof(PanelRecord) + panelFolded.size() +
                    blocks.size() * sizeof(BlockRecord) + trigramWords * 8 + summarySize);
  writer.Allocate(kUpperBits, upperSize);
  writer.Put(kFolders, folders);
  writer.Put(kRuns, runs);
  writer.Put(kUserTimes, times);
  writer.Put(kExceptions, exceptions);
  writer.Put(kExceptionText, exceptionText);
  writer.Put(kRootText, rootText_);
  writer.Put(kPanelItems, panel);
  writer.Put(kPanelText, panelText);
  writer.Put(kPanelFolded, panelFolded);
  writer.Allocate(kBlocks, blocks.size() * sizeof(BlockRecord));
  writer.Allocate(kTrigramBits, trigramWords * 8);
  writer.Allocate(kByteSummaries, summarySize);
  writer.Allocate(kNames, namesSize);
  char* const names = writer.At<char>(kNames);
  uint8_t* const upper = writer.At<uint8_t>(kUpperBits);
  uint64_t* const trigrams = writer.At<uint64_t>(kTrigramBits);

  // The names in that order, ASCII letters lower-cased with one bit each for the upper-case
  // ones. Each half of the entries is written by its own thread; the one bitmap byte the
  // halves may share is put together afterwards.
  uint8_t sharedUpper = 0;
  const size_t splitBit = entries ? entryOffset[order[entries / 2]] : 0;
  InTwoHalves([&](int h) {
    const auto [first, last] = Half(entries, h);
    uint8_t* const shared = h == 1 ? &sharedUpper : nullptr;
    for (size_t i = first; i < last; ++i) {
      const uint32_t e = order[i];
      size_t bit = entryOffset[e];
      for (uint32_t at = entryStart_[e], end = poolEnd(e); at < end; ++at, ++bit) {
        char c = pool_[at];
        if (c >= 'A' && c <= 'Z') {
          c = char(c + 0x20);
          uint8_t& byte = shared && (bit >> 3) == (splitBit >> 3) ? *shared : upper[bit >> 3];
          byte |= uint8_t(1u << (bit & 7));
        }
        names[bit] = c;
      }
    }
  });
  if (upperSize) upper[splitBit >> 3] |= sharedUpper;

  // The answers to one-byte queries, and each block's checksum and trigrams, by halves.
  SummaryCollector summaries[2];
  InTwoHalves([&](int h) {
    const auto [first, last] = Half(entries, h);
    for (size_t i = first; i < last; ++i) {
      const uint32_t e = order[i];
      const uint32_t at = entryOffset[e];
      const std::string_view name(names + at, poolEnd(e) - entryStart_[e]);
      summaries[h].Add(name, entryKind_[e],
                       NameKey(entryKind_[e], uint32_t(name.size()),
                               folders_[entryParent_[e]].distance, entryTime_[e], at));
    }
    const auto [firstBlock, lastBlock] = Half(blocks.size(), h);
    for (size_t b = firstBlock; b < lastBlock; ++b)
      SealBlock(names, blocks[b], trigrams + b * (kTrigramFilterBits / 64));
  });
  summaries[0].Merge(summaries[1]);
  const std::vector<ByteSummary> summary = summaries[0].Finish();
  std::memcpy(writer.At<char>(kBlocks), blocks.data(), blocks.size() * sizeof(BlockRecord));
  std::memcpy(writer.At<char>(kByteSummaries), summary.data(), summarySize);
  return writer.Finish(header);
}

}  // namespace trovix
