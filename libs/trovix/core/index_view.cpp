/*
 * Opens an index file mapped in memory, checks its header and tables once, and answers searches
 * over it. Open checks every section's bounds, record sizes, order and the header checksum. The
 * names blocks are checksummed either all at open or each the first time a match or NameAt touches
 * it, with the outcome cached per block in atomics. Run folds the query, then takes the prebuilt
 * byte summaries for a one-byte ASCII query or scans each kind's names block by block, skipping
 * blocks whose trigram filter rules out a match. SearchResults keeps a bounded heap of the best
 * keys per category, and Get turns keys into names and folder paths through Resolve, rescanning
 * for every match of a category only when asked beyond that heap.
 */
#include "index_view.h"

#include <algorithm>
#include <cstring>

#include "byte_search.h"
#include "checksum.h"
#include "name_codec.h"

namespace trovix {

using namespace format;

namespace {

// Stores the reason only when the caller asked for one and returns false, so each check can end
// with return Fail(...).
bool Fail(std::string* why, const char* reason) {
  if (why) *why = reason;
  return false;
}

// Categories 2 to 7 come from CategoryOf for other files, shortcuts and programs (substring or
// prefix match) and 10 for users' own files; 8 and 9 are Control Panel items and are left out of
// FileCount.
bool IsFileCategory(int category) {
  return (category >= 2 && category <= 7) || category == 10;
}

}  // namespace

// ---------------------------------------------------------------- opening and validation

template <typename T>
std::span<const T> IndexView::Records(Section s) const {
  const SectionRef& r = header_->sections[s];
  // Only meaningful after Validate has checked the section's bounds and that its size is a whole
  // number of T records.
  return {reinterpret_cast<const T*>(base_ + r.offset), size_t(r.size / sizeof(T))};
}

std::optional<IndexView> IndexView::Open(const void* data, size_t size, std::string* why,
                                         bool lazyNames) {
  IndexView view;
  view.base_ = static_cast<const uint8_t*>(data);
  view.size_ = size;
  if (!view.Validate(why)) return std::nullopt;
  // make_unique of an array value-initialises, so every block starts at state 0, unchecked.
  // Atomics cannot be moved, so they sit behind pointers so the view can be returned inside the
  // optional.
  view.blockState_ = std::make_unique<std::atomic<uint8_t>[]>(view.blocks_.size());
  view.damaged_ = std::make_unique<std::atomic<bool>>(false);
  // With lazyNames false, every block is checksummed now, reading the whole names section once.
  if (!lazyNames)
    for (size_t b = 0; b < view.blocks_.size(); ++b)
      if (!view.BlockIntact(b)) {
        Fail(why, "names checksum");
        return std::nullopt;
      }
  return view;
}

bool IndexView::Validate(std::string* why) {
  if (!base_ || size_ < sizeof(Header)) return Fail(why, "too small");
  // Records are read through typed pointers at 8-aligned section offsets, so the base must be
  // 8-aligned as well.
  if (reinterpret_cast<uintptr_t>(base_) % 8) return Fail(why, "misaligned");
  header_ = reinterpret_cast<const Header*>(base_);
  const Header& h = *header_;
  if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0) return Fail(why, "magic");
  if (h.version != kVersion) return Fail(why, "version");
  if (h.headerSize != sizeof(Header)) return Fail(why, "header size");
  if (h.fileSize != size_ || size_ % 8) return Fail(why, "file size");
  // Indexed by Section, in its order: text sections hold 2-byte UTF-16 units and the trigram bits
  // 8-byte words.
  static constexpr size_t kRecordSize[kSectionCount] = {
      1, 1, sizeof(FolderRecord), sizeof(RunRecord), sizeof(TimeRecord), sizeof(ExceptionRecord),
      2, 2, sizeof(PanelRecord), 2, 1, sizeof(BlockRecord), 8, sizeof(ByteSummary)};
  for (uint32_t s = 0; s < kSectionCount; ++s) {
    const SectionRef& r = h.sections[s];
    // Comparing size with size_ - offset, after checking offset <= size_, keeps the bounds test
    // free of overflow.
    if (r.offset < sizeof(Header) || r.offset % 8 || r.offset > size_ ||
        r.size > size_ - r.offset)
      return Fail(why, "section bounds");
    if (r.size % kRecordSize[s]) return Fail(why, "section record size");
  }
  const SectionRef& names = h.sections[kNames];
  // Name offsets are kept in 32 bits throughout the format, so the names must stay below that
  // range.
  if (names.size >= 0xFFFFFFF0u) return Fail(why, "names too large");
  // The names come last, so the header checksum covers every other section, and nothing
  // unchecked may follow them but zero padding.
  for (uint32_t s = 0; s < kSectionCount; ++s)
    if (s != kNames && h.sections[s].offset + h.sections[s].size > names.offset)
      return Fail(why, "names not last");
  // The file ends at the names' end rounded up to 8: names ending at byte 1005 give a file of 1008
  // bytes with three padding bytes, which must be zero.
  if (((names.offset + names.size + 7) & ~uint64_t(7)) != size_) return Fail(why, "file size");
  for (uint64_t i = names.offset + names.size; i < size_; ++i)
    if (base_[i]) return Fail(why, "padding");
  // Covers every byte between the header and the names, which includes all the other sections.
  if (FileChecksum(h, base_ + sizeof(Header), names.offset - sizeof(Header)) != h.checksum)
    return Fail(why, "checksum");

  names_ = Records<char>(kNames);
  upper_ = Records<uint8_t>(kUpperBits);
  folders_ = Records<FolderRecord>(kFolders);
  runs_ = Records<RunRecord>(kRuns);
  times_ = Records<TimeRecord>(kUserTimes);
  exceptions_ = Records<ExceptionRecord>(kExceptions);
  exceptionText_ = Records<char16_t>(kExceptionText);
  rootText_ = Records<char16_t>(kRootText);
  panel_ = Records<PanelRecord>(kPanelItems);
  panelText_ = Records<char16_t>(kPanelText);
  panelFolded_ = Records<char>(kPanelFolded);
  blocks_ = Records<BlockRecord>(kBlocks);
  trigramBits_ = Records<uint64_t>(kTrigramBits);
  summaries_ = Records<ByteSummary>(kByteSummaries);
  return ValidateTables(why);
}

// Offsets into the names are checked against their bounds, which is all a reader needs: the
// names end with a zero byte, so reading from any offset stops inside them. Only the kind
// and block starts are checked to begin a name; checking every record's offset that way would
// touch the whole names section just to open the file.
bool IndexView::ValidateTables(std::string* why) const {
  const Header& h = *header_;
  auto nameStart = [&](uint64_t offset) {
    return offset < names_.size() && (offset == 0 || names_[offset - 1] == '\0');
  };
  // A final zero byte guarantees every strlen and memchr from a valid offset stops inside the
  // names.
  if (names_.size() && names_[names_.size() - 1] != '\0') return Fail(why, "names end");
  // One bit per names byte, rounded up: 17 bytes of names need 3 bytes of bits.
  if (h.sections[kUpperBits].size != (uint64_t(names_.size()) + 7) / 8)
    return Fail(why, "upper bits size");
  if (h.kindStart[0] != 0 || h.kindStart[kKindCount] != names_.size())
    return Fail(why, "kind ranges");
  // The kind ranges run in order and cover the names; an empty kind may start at the names' end.
  for (uint32_t k = 1; k < kKindCount; ++k)
    if (h.kindStart[k] < h.kindStart[k - 1] ||
        (h.kindStart[k] != names_.size() && !nameStart(h.kindStart[k])))
      return Fail(why, "kind ranges");

  for (size_t f = 0; f < folders_.size(); ++f) {
    const FolderRecord& r = folders_[f];
    if (r.flags & kFolderRoot) {
      // A root names itself, and the root text must end with a zero so FolderPath's length count
      // stops inside it.
      if (r.parent != f || r.name >= rootText_.size() || rootText_[rootText_.size() - 1] != u'\0')
        return Fail(why, "root folder");
    } else if (r.parent >= f || r.name >= names_.size()) {  // parents come first: no cycles
      return Fail(why, "folder");
    }
  }
  // Runs exist exactly when names do; the first starts at 0 and starts strictly increase, so every
  // names offset falls in one run.
  if ((names_.size() != 0) != (runs_.size() != 0)) return Fail(why, "runs");
  for (size_t i = 0; i < runs_.size(); ++i) {
    const RunRecord& r = runs_[i];
    if (r.folder >= folders_.size() || r.start >= names_.size() || (i == 0 && r.start != 0) ||
        (i > 0 && r.start <= runs_[i - 1].start))
      return Fail(why, "runs");
  }
  // Strictly increasing and inside the user-file range, so ScanRange can walk them forward
  // alongside its matches.
  for (size_t i = 0; i < times_.size(); ++i)
    if (times_[i].name >= names_.size() || times_[i].name < h.kindStart[kUserFile] ||
        (i > 0 && times_[i].name <= times_[i - 1].name))
      return Fail(why, "times");
  // Sorted for NameAt's binary search, and each text span lies inside the exception text.
  for (size_t i = 0; i < exceptions_.size(); ++i) {
    const ExceptionRecord& r = exceptions_[i];
    if (r.name >= names_.size() || (i > 0 && r.name <= exceptions_[i - 1].name) ||
        r.text > exceptionText_.size() || r.length > exceptionText_.size() - r.text)
      return Fail(why, "exceptions");
  }
  // Blocks tile the names in order. That each begins at a name is checked with its checksum
  // (BlockIntact): checking it here would touch every block of the names just to open.
  if (h.sections[kTrigramBits].size != uint64_t(blocks_.size()) * (kTrigramFilterBits / 8))
    return Fail(why, "trigram filter size");
  // Contiguous, non-empty blocks ending at the names' end let BlockOf map every valid offset to
  // one block.
  for (size_t b = 0; b < blocks_.size(); ++b)
    if (blocks_[b].start != (b ? blocks_[b - 1].end : 0) || blocks_[b].end <= blocks_[b].start ||
        blocks_[b].end > names_.size())
      return Fail(why, "blocks");
  if ((blocks_.size() ? blocks_[blocks_.size() - 1].end : 0) != names_.size()) return Fail(why, "blocks");
  if (h.sections[kByteSummaries].size !=
      uint64_t(kSummaryBytes) * kSummaryCategoryCount * sizeof(ByteSummary))
    return Fail(why, "byte summaries size");
  for (size_t i = 0; i < kSummaryBytes * kSummaryCategoryCount; ++i) {
    const ByteSummary& s = summaries_[i];
    // The low 32 bits of each key are a names offset; strictly increasing keys let TakeSummary
    // hand them out as already sorted.
    for (uint32_t k = 0; k < std::min(s.count, kSummaryTop); ++k)
      if (uint32_t(s.top[k]) >= names_.size() || (k > 0 && s.top[k] <= s.top[k - 1]))
        return Fail(why, "byte summaries");
  }
  if (panelFolded_.size() && panelFolded_[panelFolded_.size() - 1] != '\0')
    return Fail(why, "panel names end");
  // The panel text spans must fit, and the folded offset must lie inside a section ending with a
  // zero byte.
  for (size_t i = 0; i < panel_.size(); ++i) {
    const PanelRecord& r = panel_[i];
    if (r.name > panelText_.size() || r.nameLength > panelText_.size() - r.name ||
        r.command > panelText_.size() || r.commandLength > panelText_.size() - r.command ||
        r.folded >= panelFolded_.size())
      return Fail(why, "panel items");
  }
  return true;
}

// ---------------------------------------------------------------- names and folders

size_t IndexView::NameCount() const {
  // Each name ends with one zero byte, so counting terminators counts names; this reads the whole
  // section.
  return size_t(std::count(names_.begin(), names_.end(), '\0'));
}

std::u16string IndexView::NameAt(uint32_t offset) const {
  const uint32_t block = BlockOf(offset);
  // BlockOf gives blocks_.size() for an offset past the names; a name in a damaged block comes
  // back empty.
  if (block >= blocks_.size() || !BlockIntact(block)) return {};
  const auto e = std::lower_bound(
      exceptions_.begin(), exceptions_.end(), offset,
      [](const ExceptionRecord& r, uint32_t o) { return r.name < o; });
  // Names whose original cannot be rebuilt from folded bytes and upper-case bits are stored whole.
  if (e != exceptions_.end() && e->name == offset)
    return std::u16string(exceptionText_.data() + e->text, e->length);
  const char* begin = names_.data() + offset;
  const size_t length = std::strlen(begin);  // validated: the names end with a zero byte
  return DecodeName(std::string_view(begin, length), upper_.data(), offset);
}

uint32_t IndexView::FolderOf(uint32_t nameOffset) const {
  const auto r = std::upper_bound(runs_.begin(), runs_.end(), nameOffset,
                                        [](uint32_t o, const RunRecord& run) { return o < run.start; });
  // Last run starting at or before the offset: with runs at 0, 40 and 90, offset 50 finds 90 and
  // steps back to 40.
  return r == runs_.begin() ? 0 : (r - 1)->folder;
}

// Walks parents up to a root, then appends from the top down: root "C:\", folders Users and Ann
// give "C:\Users\Ann\", always ending with the separator. An unknown folder gives an empty path.
std::u16string IndexView::FolderPath(uint32_t folder) const {
  if (folder >= folders_.size()) return {};
  std::vector<uint32_t> chain;
  while (!(folders_[folder].flags & kFolderRoot)) {  // parents are smaller: this ends
    chain.push_back(folder);
    folder = folders_[folder].parent;
  }
  const char16_t* root = rootText_.data() + folders_[folder].name;
  std::u16string path(root, std::char_traits<char16_t>::length(root));
  const char16_t separator = char16_t(header_->separator);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    path += NameAt(folders_[*it].name);
    path += separator;
  }
  return path;
}

// ---------------------------------------------------------------- searching

bool IndexView::BlockIntact(size_t block) const {
  // States: 0 unchecked, 1 intact, 2 damaged. Two threads may both check an unchecked block; they
  // compute the same result from the same bytes. The block's start at a name boundary is checked
  // here, since ValidateTables leaves it out.
  uint8_t state = blockState_[block].load(std::memory_order_acquire);
  if (state == 0) {
    const BlockRecord& r = blocks_[block];
    const bool startsName = r.start == 0 || names_[r.start - 1] == '\0';
    state = startsName && Checksum(names_.data() + r.start, r.end - r.start) == r.checksum ? 1 : 2;
    // The damage flag is set before the block's state is published.
    if (state == 2) damaged_->store(true, std::memory_order_release);
    blockState_[block].store(state, std::memory_order_release);
  }
  return state == 1;
}

uint32_t IndexView::BlockOf(uint32_t nameOffset) const {
  // First block whose end lies past the offset: with blocks [0, 65536) and [65536, 131000), offset
  // 65536 gives block 1.
  const auto b = std::upper_bound(blocks_.begin(), blocks_.end(), nameOffset,
                                          [](uint32_t o, const BlockRecord& r) { return o < r.end; });
  return uint32_t(b - blocks_.begin());
}

bool IndexView::BlockMayHold(size_t block, const std::vector<uint32_t>& trigramBits) const {
  // Each block's filter is kTrigramFilterBits / 64 words. An empty trigram list, for a needle
  // under three bytes, passes every block.
  const uint64_t* filter = trigramBits_.data() + block * (kTrigramFilterBits / 64);
  for (uint32_t bit : trigramBits)
    if (!(filter[bit / 64] >> (bit % 64) & 1)) return false;
  return true;
}

template <typename Sink>
void IndexView::ScanKind(uint32_t kind, std::string_view needle, Sink&& sink) const {
  const uint32_t kindBegin = header_->kindStart[kind];
  const uint32_t kindEnd = header_->kindStart[kind + 1];
  if (kindBegin == kindEnd) return;
  std::vector<uint32_t> trigrams;
  const auto* q = reinterpret_cast<const uint8_t*>(needle.data());
  // A needle of n bytes gives n - 2 trigrams, in the same hashing the builder used.
  for (size_t i = 0; i + 2 < needle.size(); ++i) trigrams.push_back(TrigramBit(q[i], q[i + 1], q[i + 2]));
  // Starts at the block holding the kind's first name and stops at the first block beginning past
  // the kind.
  for (size_t b = BlockOf(kindBegin); b < blocks_.size() && blocks_[b].start < kindEnd; ++b) {
    if (!BlockMayHold(b, trigrams)) continue;
    // A block is checked once a match in it is about to count: most blocks a rare query
    // reads hold none, and the scan stays inside the names whatever their bytes are.
    enum { kUnchecked, kIntact, kDamaged } state = kUnchecked;
    // Blocks can straddle kind boundaries, so the range is clipped to the kind.
    ScanRange(kind, std::max(blocks_[b].start, kindBegin), std::min(blocks_[b].end, kindEnd),
              needle, [&](int category, uint64_t key) {
                if (state == kUnchecked) state = BlockIntact(b) ? kIntact : kDamaged;
                if (state == kIntact) sink(category, key);
              });
  }
}

template <typename Sink>
void IndexView::ScanRange(uint32_t kind, uint32_t begin, uint32_t end, std::string_view needle,
                          Sink&& sink) const {
  const char* const rangeEnd = names_.data() + end;
  size_t run = size_t(std::upper_bound(runs_.begin(), runs_.end(), begin,
                                       [](uint32_t o, const RunRecord& r) { return o < r.start; }) -
                      runs_.begin());
  // Last run starting at or before begin; ScanRange only moves it forward afterwards, since
  // matches come in increasing offset order.
  run = run ? run - 1 : 0;
  size_t time = 0;
  // First time record at or after begin, advanced the same way.
  if (kind == kUserFile)
    time = size_t(std::lower_bound(times_.begin(), times_.end(), begin,
                                   [](const TimeRecord& r, uint32_t o) { return r.name < o; }) -
                  times_.begin());
  const char* p = names_.data() + begin;  // always the beginning of a name
  while (p < rangeEnd) {
    // FindBytes returns rangeEnd when the needle does not occur.
    const char* match = FindBytes(p, rangeEnd, needle);
    if (match == rangeEnd) break;
    // The name around the match: back to the previous terminator, on to the next.
    const char* start = match;
    while (start > p && start[-1] != '\0') --start;
    const char* stop = static_cast<const char*>(std::memchr(match, '\0', size_t(rangeEnd - match)));
    // No terminator before rangeEnd: the name is cut at the range's end.
    if (!stop) stop = rangeEnd;
    const uint32_t offset = uint32_t(start - names_.data());
    uint32_t t = 0;
    uint16_t distance = 0;
    // Users' own files rank by time, the others by folder distance, so only the matching cursor
    // moves.
    if (kind == kUserFile) {
      while (time < times_.size() && times_[time].name < offset) ++time;
      if (time < times_.size() && times_[time].name == offset) t = times_[time].time;
    } else {
      while (run + 1 < runs_.size() && runs_[run + 1].start <= offset) ++run;
      distance = folders_[runs_[run].folder].distance;
    }
    // Prefix when the match starts the name. Example: a kOther name "notes.txt", 9 bytes, in a
    // folder of distance 3 has rank 9 + 6 = 15, key (15 << 32) | offset; for user files ~time
    // makes newer files smaller.
    sink(CategoryOf(kind, start == match), NameKey(kind, uint32_t(stop - start), distance, t, offset));
    // Skipping past the terminator counts each name once, however often the needle occurs in it.
    p = stop + 1;
  }
}

template <typename Sink>
void IndexView::SearchPanel(std::string_view needle, Sink&& sink) const {
  for (size_t i = 0; i < panel_.size(); ++i) {
    const char* name = panelFolded_.data() + panel_[i].folded;
    const size_t length = std::strlen(name);  // validated: the section ends with a zero byte
    const char* match = FindBytes(name, name + length, needle);
    if (match == name + length) continue;
    // Prefix matches go to 9, others to 8; the key ranks by display-name length, then item index.
    sink(match == name ? 9 : 8, (uint64_t(panel_[i].nameLength) << 32) | i);
  }
}

SearchResults IndexView::Search(std::u16string_view query) const { return Run(query, true); }

SearchResults IndexView::SearchByScan(std::u16string_view query) const { return Run(query, false); }

SearchResults IndexView::Run(std::u16string_view query, bool useSummaries) const {
  SearchResults results;
  results.view_ = this;
  results.needle_ = FoldedUtf8(query);
  // An empty folded query yields empty results that are not marked failed.
  if (results.needle_.empty()) return results;
  // Checked again after scanning, because the scan itself may find a damaged block.
  if (Damaged()) return Refused();
  auto offer = [&results](int category, uint64_t key) { results.Offer(category, key); };
  // A single ASCII byte takes the prebuilt answer; SearchByScan passes false and scans instead.
  if (useSummaries && results.needle_.size() == 1 && uint8_t(results.needle_[0]) < kSummaryBytes)
    TakeSummary(uint8_t(results.needle_[0]), results);
  else
    for (uint32_t kind = 0; kind < kKindCount; ++kind) ScanKind(kind, results.needle_, offer);
  SearchPanel(results.needle_, offer);
  return Damaged() ? Refused() : results;
}

// Fills categories 2 to 7 and 10 from row byte of the table, each row kSummaryCategoryCount
// entries; panel items are still searched by Run afterwards.
void IndexView::TakeSummary(uint8_t byte, SearchResults& results) const {
  for (uint32_t i = 0; i < kSummaryCategoryCount; ++i) {
    const ByteSummary& s = summaries_[byte * kSummaryCategoryCount + i];
    SearchResults::Category& c = results.categories_[size_t(kSummaryCategories[i])];
    c.count = s.count;
    c.top.assign(s.top, s.top + std::min(s.count, kSummaryTop));
    c.topSorted = true;
  }
}

// No view is attached, so Get on these results returns nothing.
SearchResults IndexView::Refused() {
  SearchResults results;
  results.failed_ = true;
  return results;
}

// Rescans for every match of one category. A kind yields two categories (kOther gives 2 and 3), so
// keep drops matches of the other one.
void IndexView::CollectAll(int category, std::string_view needle,
                           std::vector<uint64_t>& keys) const {
  auto keep = [&](int c, uint64_t key) {
    if (c == category) keys.push_back(key);
  };
  if (category == 8 || category == 9) {
    SearchPanel(needle, keep);
    return;
  }
  for (uint32_t kind = 0; kind < kKindCount; ++kind)
    if (CategoryOf(kind, true) == category || CategoryOf(kind, false) == category)
      ScanKind(kind, needle, keep);
}

std::optional<SearchResult> IndexView::Resolve(int category, uint64_t key) const {
  // The low half is a panel index for categories 8 and 9, a names offset otherwise; a panel result
  // carries its command in the folder field.
  const uint32_t low = uint32_t(key);
  SearchResult result;
  if (category == 8 || category == 9) {
    const PanelRecord& r = panel_[low];
    result.name.assign(panelText_.data() + r.name, r.nameLength);
    result.folder.assign(panelText_.data() + r.command, r.commandLength);
    result.number = r.number;
    return result;
  }
  result.name = NameAt(low);
  result.folder = FolderPath(FolderOf(low));
  return result;
}

// ---------------------------------------------------------------- results

void SearchResults::Offer(int category, uint64_t key) {
  // top is a max-heap of at most kTop keys: its front is the worst one kept, replaced when a
  // smaller key arrives. count counts every offer.
  Category& c = categories_[size_t(category)];
  ++c.count;
  if (c.top.size() < kTop) {
    c.top.push_back(key);
    std::push_heap(c.top.begin(), c.top.end());
  } else if (key < c.top.front()) {
    std::pop_heap(c.top.begin(), c.top.end());
    c.top.back() = key;
    std::push_heap(c.top.begin(), c.top.end());
  }
}

size_t SearchResults::Count(int category) const {
  if (category < 0 || category >= kCategoryCount) return 0;
  return categories_[size_t(category)].count;
}

size_t SearchResults::FileCount() const {
  size_t total = 0;
  for (int c = 0; c < kCategoryCount; ++c)
    if (IsFileCategory(c)) total += Count(c);
  return total;
}

std::optional<SearchResult> SearchResults::Get(int category, size_t index) {
  if (!view_ || index >= Count(category) || view_->Damaged()) return std::nullopt;
  Category& c = categories_[size_t(category)];
  if (index < c.top.size()) {
    // sort_heap turns the max-heap into ascending order in place, once.
    if (!c.topSorted) std::sort_heap(c.top.begin(), c.top.end());
    c.topSorted = true;
    return view_->Resolve(category, c.top[index]);
  }
  // Matches past the top are collected once by a full rescan and cached in all.
  if (!c.haveAll) {
    view_->CollectAll(category, needle_, c.all);
    c.haveAll = true;
  }
  if (index >= c.all.size()) return std::nullopt;
  if (index >= c.allSorted) {
    // Sort only the front that is asked for, growing it geometrically.
    const size_t want = std::min(c.all.size(), std::max(index + 1, c.allSorted * 2));
    std::partial_sort(c.all.begin() + ptrdiff_t(c.allSorted), c.all.begin() + ptrdiff_t(want),
                      c.all.end());
    c.allSorted = want;
  }
  return view_->Resolve(category, c.all[index]);
}

}  // namespace trovix
