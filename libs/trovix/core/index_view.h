#pragma once
// Read access to an index file held in memory (normally a read-only mapping): validation
// before use, and searches.
//
// Search semantics. A query matches a name when the folded query (case_fold.h) occurs in the
// folded name. Results fall into categories:
//   3 / 2   other files and folders: 3 when the name begins with the query, 2 otherwise
//   5 / 4   shortcuts (".lnk"), same split
//   7 / 6   programs (".exe", ".msc"), same split
//   9 / 8   Control Panel entries, matched on their display names, same split
//   10      files and folders inside a user's Desktop, Documents, Downloads, Pictures, Music
//           or Videos (shortcuts and programs there stay in their own categories)
// A name is in exactly one category. Inside a category, results are ranked by
// name length in bytes + 2 * the folder's distance from the user (its depth, counted from a
// user's profile folder for folders inside one), lower first, then by position in the index;
// category 10 ranks newest first. Ranking is lazy: a search counts the matches and keeps the
// best few keys of each category; only a request deep into a category collects them all.
// An empty query matches nothing.
#include <array>
#include <atomic>
#include <memory>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "index_format.h"

namespace trovix {

inline constexpr int kCategoryCount = 11;  // categories 2 .. 10; 0 and 1 stay empty

struct SearchResult {
  std::u16string name;    // display name (Control Panel: the display name)
  std::u16string folder;  // folder path with trailing separator (Control Panel: the command)
  int32_t number = 1;     // Control Panel: the registered number; otherwise 1
};

class IndexView;

class SearchResults {
 public:
  SearchResults() = default;
  size_t Count(int category) const;
  // Sum of the file categories (2 to 7 and 10): every matching indexed name.
  size_t FileCount() const;
  std::optional<SearchResult> Get(int category, size_t index);
  // The index turned out damaged (a block checked late): no results, and none from now on.
  bool Failed() const { return failed_; }

 private:
  friend class IndexView;
  // The scan keeps every category's count and its best kTop keys, without allocating per
  // match; a request beyond them scans that category's names again and keeps all keys.
  static constexpr size_t kTop = 64;
  struct Category {
    size_t count = 0;
    std::vector<uint64_t> top;   // a max-heap while scanning, sorted on first request
    bool topSorted = false;
    std::vector<uint64_t> all;   // filled on demand
    size_t allSorted = 0;        // all[0, allSorted) are the smallest, in order
    bool haveAll = false;
  };
  void Offer(int category, uint64_t key);
  const IndexView* view_ = nullptr;
  bool failed_ = false;
  std::string needle_;
  std::array<Category, kCategoryCount> categories_;
};

class IndexView {
 public:
  // Checks everything a reader relies on: magic, version, sizes, section bounds and record
  // sizes, the structure of every table, and the checksum. Returns nullopt for a damaged,
  // truncated or foreign file; *why then says what was wrong.
  // With lazyNames a block of names is checked when a search first finds a match in it
  // instead of all of them before Open returns; a damaged block then fails that search and
  // every later one (Damaged()), as if the file had been refused.
  static std::optional<IndexView> Open(const void* data, size_t size, std::string* why = nullptr,
                                       bool lazyNames = false);
  IndexView(IndexView&&) = default;
  IndexView& operator=(IndexView&&) = default;

  SearchResults Search(std::u16string_view query) const;
  // The same search without the answers stored for one-byte queries: every name is read.
  SearchResults SearchByScan(std::u16string_view query) const;
  bool Damaged() const { return damaged_->load(std::memory_order_acquire); }

  size_t NameCount() const;  // counted on demand (a scan)
  size_t FolderCount() const { return folders_.size(); }
  size_t PanelCount() const { return panel_.size(); }
  std::u16string NameAt(uint32_t offset) const;
  std::u16string FolderPath(uint32_t folder) const;
  uint32_t FolderOf(uint32_t nameOffset) const;

 private:
  friend class SearchResults;
  IndexView() = default;
  template <typename T>
  std::span<const T> Records(format::Section s) const;
  bool Validate(std::string* why);
  bool ValidateTables(std::string* why) const;
  // Calls sink(category, key) for every match among the names of one kind.
  template <typename Sink>
  void ScanKind(uint32_t kind, std::string_view needle, Sink&& sink) const;
  template <typename Sink>
  void ScanRange(uint32_t kind, uint32_t begin, uint32_t end, std::string_view needle,
                 Sink&& sink) const;
  bool BlockMayHold(size_t block, const std::vector<uint32_t>& trigramBits) const;
  bool BlockIntact(size_t block) const;
  uint32_t BlockOf(uint32_t nameOffset) const;
  template <typename Sink>
  void SearchPanel(std::string_view needle, Sink&& sink) const;
  void CollectAll(int category, std::string_view needle, std::vector<uint64_t>& keys) const;
  std::optional<SearchResult> Resolve(int category, uint64_t key) const;
  static SearchResults Refused();
  SearchResults Run(std::u16string_view query, bool useSummaries) const;
  // One-byte queries: the answer worked out when the index was built.
  void TakeSummary(uint8_t byte, SearchResults& results) const;

  const uint8_t* base_ = nullptr;
  size_t size_ = 0;
  const format::Header* header_ = nullptr;
  // The file's sections, as validated by Open.
  std::span<const char> names_;
  std::span<const uint8_t> upper_;
  std::span<const format::FolderRecord> folders_;
  std::span<const format::RunRecord> runs_;
  std::span<const format::TimeRecord> times_;
  std::span<const format::ExceptionRecord> exceptions_;
  std::span<const char16_t> exceptionText_;
  std::span<const char16_t> rootText_;
  std::span<const format::PanelRecord> panel_;
  std::span<const char16_t> panelText_;
  std::span<const char> panelFolded_;
  std::span<const format::BlockRecord> blocks_;
  std::span<const uint64_t> trigramBits_;
  std::span<const format::ByteSummary> summaries_;
  // Per block: 0 not checked yet, 1 intact, 2 damaged. Searches may run on several threads.
  std::unique_ptr<std::atomic<uint8_t>[]> blockState_;
  std::unique_ptr<std::atomic<bool>> damaged_;  // some block failed its check
};

}  // namespace trovix
