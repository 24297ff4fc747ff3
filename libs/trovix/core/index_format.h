#pragma once
// Layout of the index file. One file, little-endian, written at once and mapped read-only by
// readers. A fixed header names the sections (offset and size each, 8-byte aligned). The
// names section comes last; the header checksum covers the header and every section before
// it, and the names are covered block by block (BlockRecord), so a reader can check just the
// blocks a query reads, or all of them at once.
//
// Names: every indexed name, folded and UTF-8 encoded, each followed by a zero byte, grouped
// by kind (other files and folders, shortcuts, programs, files in the users' own folders), and
// inside a kind by parent folder. Queries scan this one buffer; everything else is only read
// for the few results actually shown.
#include <cstddef>
#include <cstdint>

namespace trovix::format {

inline constexpr char kMagic[8] = {'T', 'R', 'V', 'X', 'I', 'D', 'X', 0x1A};
inline constexpr uint32_t kVersion = 3;

// Kinds of names, in the order their ranges follow each other in the names section.
enum Kind : uint32_t { kOther, kShortcut, kProgram, kUserFile, kKindCount };

enum Section : uint32_t {
  kNames,          // folded UTF-8 names, zero-terminated
  kUpperBits,      // one bit per names byte: the ASCII letter there was upper case
  kFolders,        // FolderRecord per folder; a folder's parent always has a smaller number
  kRuns,           // RunRecord per stretch of names sharing a parent folder, by start
  kUserTimes,      // TimeRecord per name of kind kUserFile, by name offset
  kExceptions,     // ExceptionRecord per name not restorable from the bits, by name offset
  kExceptionText,  // UTF-16 originals of those names
  kRootText,       // UTF-16 root paths, zero-terminated, ending with the separator
  kPanelItems,     // PanelRecord per registered Control Panel entry
  kPanelText,      // UTF-16 display names and commands of those entries
  kPanelFolded,    // folded UTF-8 display names, zero-terminated
  kBlocks,         // BlockRecord per block of names, tiling the names section in order
  kTrigramBits,    // per block, kTrigramFilterBits bits: which name trigrams occur in it
  kByteSummaries,  // ByteSummary per ASCII byte and file category: one-letter queries
  kSectionCount
};

struct SectionRef {
  uint64_t offset;
  uint64_t size;
};

struct Header {
  char magic[8];
  uint32_t version;
  uint32_t headerSize;
  uint64_t fileSize;
  uint64_t checksum;               // FileChecksum() of the bytes before the names
  uint32_t kindStart[kKindCount + 1];  // names offsets; the last one is the names size
  uint16_t separator;              // path separator of the indexed system
  uint16_t reserved0;
  uint32_t reserved1;
  uint32_t reserved2;  // keeps the header free of padding: every byte is checksummed
  SectionRef sections[kSectionCount];
};

enum FolderFlags : uint16_t {
  kFolderRoot = 1,  // name is a code unit offset into kRootText
  kFolderUser = 2,  // a user's Desktop, Documents, ... or below
};

struct FolderRecord {
  uint32_t name;      // names offset of the folder's own entry (root: root text offset)
  uint32_t parent;    // folder number; a root names itself
  uint16_t distance;  // ranking distance from the user (see ranking in index_view.h)
  uint16_t flags;
};

struct RunRecord {
  uint32_t start;  // names offset of the run's first name
  uint32_t folder;
};

struct TimeRecord {
  uint32_t name;
  uint32_t time;  // last write, seconds since 1970 (UTC)
};

struct ExceptionRecord {
  uint32_t name;
  uint32_t text;    // code unit offset into kExceptionText
  uint32_t length;  // code units
};

// Names are cut into blocks of about kBlockBytes at name boundaries. Each block has its own
// checksum and a filter of the byte trigrams occurring inside its names: a query of three
// bytes or more reads only the blocks whose filter holds all of its trigrams.
inline constexpr uint32_t kBlockBytes = 64 * 1024;
inline constexpr uint32_t kTrigramFilterBits = 1u << 15;

inline uint32_t TrigramBit(uint8_t a, uint8_t b, uint8_t c) {
  return ((uint32_t(a) << 16 | uint32_t(b) << 8 | c) * 0x9E3779B1u) >> 17;
}

struct BlockRecord {
  uint32_t start;  // names offsets: [start, end)
  uint32_t end;
  uint64_t checksum;  // Checksum() of the block's names bytes
};

// The answer to every one-byte query, worked out while building: the first letter typed is
// the most common query and would otherwise read every name. Per ASCII byte (0 to 127) and
// per file category (kSummaryCategories order), the number of names holding the byte and
// the best keys (as a search ranks them: smallest first; count or kSummaryTop of them).
inline constexpr uint32_t kSummaryBytes = 128;
inline constexpr int kSummaryCategories[] = {2, 3, 4, 5, 6, 7, 10};
inline constexpr uint32_t kSummaryCategoryCount = 7;
inline constexpr uint32_t kSummaryTop = 8;

struct ByteSummary {
  uint32_t count;
  uint32_t reserved;
  uint64_t top[kSummaryTop];  // (rank << 32) | names offset
};

struct PanelRecord {
  int32_t number;
  uint32_t name;  // code unit offsets and lengths into kPanelText
  uint32_t nameLength;
  uint32_t command;
  uint32_t commandLength;
  uint32_t folded;  // byte offset into kPanelFolded
};

static_assert(sizeof(Header) == 64 + 16 * kSectionCount);
static_assert(sizeof(FolderRecord) == 12 && sizeof(RunRecord) == 8 && sizeof(TimeRecord) == 8);
static_assert(sizeof(ExceptionRecord) == 12 && sizeof(PanelRecord) == 24);
static_assert(sizeof(BlockRecord) == 16 && sizeof(ByteSummary) == 8 + 8 * kSummaryTop);

// Search category of a matching name of a kind (see index_view.h); prefix: the name begins
// with the query.
inline int CategoryOf(uint32_t kind, bool prefix) {
  switch (kind) {
    case kShortcut: return prefix ? 5 : 4;
    case kProgram: return prefix ? 7 : 6;
    case kUserFile: return 10;
    default: return prefix ? 3 : 2;
  }
}

// Ranking key of a matching name, smaller first: users' own files newest first, the others
// by name length in bytes + 2 * the folder's distance from the user; then by position.
inline uint64_t NameKey(uint32_t kind, uint32_t nameBytes, uint16_t distance, uint32_t time,
                        uint32_t offset) {
  const uint64_t rank = kind == kUserFile ? uint64_t(~time) : uint64_t(nameBytes) + 2u * distance;
  return (rank << 32) | offset;
}

// Checksum of the body bytes before the names (coveredSize of them), seeded with the checksum
// of the header whose checksum field is zero.
uint64_t FileChecksum(const Header& header, const void* body, size_t coveredSize);

}  // namespace trovix::format
