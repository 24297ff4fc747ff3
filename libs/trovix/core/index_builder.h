#pragma once
// Builds the index file from a stream of entries: roots first, then every folder before the
// entries inside it (the order a directory walk or a resolved volume enumeration gives).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace trovix {

using FolderId = uint32_t;
inline constexpr FolderId kNoFolder = 0xFFFFFFFFu;
inline constexpr uint32_t kAttributeDirectory = 0x10;  // the Windows attribute bit

struct EntryInfo {
  std::u16string_view name;
  FolderId parent = kNoFolder;
  uint32_t attributes = 0;  // Windows attribute bits; kAttributeDirectory marks a folder
  uint64_t size = 0;        // accepted but not stored: no query asks for it
  int64_t lastWrite = 0;    // seconds since 1970 (UTC); kept for the users' own files only
};

struct BuildOptions {
  char16_t separator = u'\\';
  // Folder holding the user profiles (C:\Users). The Desktop, Documents, Downloads, Pictures,
  // Music and Videos folders of each profile below it, and everything inside them, are the
  // users' own files; entries inside a profile also rank as closer to the user.
  std::u16string profilesFolder;
};

class IndexBuilder {
 public:
  explicit IndexBuilder(BuildOptions options = {});

  // A root: a volume ("C:\") or a folder path. Its own name is not searchable.
  FolderId AddRoot(std::u16string_view path);
  // One entry inside parent. Returns the new folder for a folder, kNoFolder for a file, for
  // an excluded file and for an entry whose parent is unknown (which is dropped).
  FolderId Add(const EntryInfo& entry);
  // Add for a name in UTF-8 (as Linux file systems give it), otherwise as entry says (its
  // name is not read). A name of ASCII only, the common case, skips the round trip through
  // UTF-16; the stored result is the same as Add's.
  FolderId AddUtf8(std::string_view name, const EntryInfo& entry);
  // Extensions without dots, separated by '|', compared ignoring case; applies to files
  // added afterwards.
  void SetExcludedExtensions(std::u16string_view barSeparated);
  void AddControlPanel(int32_t number, std::u16string_view name, std::u16string_view command);
  // Room for about this many entries, when the caller can tell (a volume's used file records):
  // the tables then never grow by copying. Reserved memory that stays unused is never touched.
  void Reserve(size_t entries);

  // Whether files in the folder are users' own files (whose times the index keeps).
  bool IsUserFolder(FolderId folder) const {
    return folder < folders_.size() && (folders_[folder].flags & 2);
  }
  size_t EntryCount() const { return entryParent_.size(); }
  size_t FolderCount() const { return folders_.size(); }
  // The complete index file; empty when the index is too large for the format's 32-bit
  // offsets.
  std::string Finish() const;

 private:
  struct Folder {
    uint32_t entry;      // entry of the folder's own name, or root text offset for a root
    FolderId parent;
    uint16_t distance;
    uint16_t flags;
    int16_t profileMatch;  // path components matched of the profiles folder; -1 none
    bool isProfiles;       // this is the profiles folder
    bool isProfile;        // one user's profile folder
  };
  struct PanelItem {
    int32_t number;
    std::u16string name;
    std::u16string command;
  };

  // Records an entry's parent, kind and time and returns its number (the caller appends its
  // name to pool_ next); nothing when its parent is unknown or its extension excluded.
  std::optional<uint32_t> StartEntry(const EntryInfo& entry,
                                     const std::optional<std::string>& foldedExtension);
  FolderId AddFolder(uint32_t entry, FolderId parent, std::u16string_view name);
  void NoteProfileMatch(Folder& folder, const Folder* parent, std::u16string_view name) const;

  BuildOptions options_;
  std::vector<std::string> profileParts_;  // folded components of options_.profilesFolder
  std::unordered_set<std::string> excluded_;  // folded UTF-8 extensions

  std::vector<Folder> folders_;
  std::u16string rootText_;

  // Per entry, in the order added.
  std::string pool_;  // names, non-ASCII folded, ASCII as given
  std::vector<uint32_t> entryStart_;
  std::vector<FolderId> entryParent_;
  std::vector<uint8_t> entryKind_;
  std::vector<uint32_t> entryTime_;
  std::vector<std::pair<uint32_t, std::u16string>> exceptions_;  // entry, original name

  std::vector<PanelItem> panel_;
};

}  // namespace trovix
