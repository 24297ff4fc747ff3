#pragma once
// Fills the index builder from the file systems: the NTFS volume enumeration where the
// process may open the volume, a directory walk everywhere else.
#include <string>

#include "index_builder.h"

namespace trovix::win {

enum class ScanMethod { None, VolumeEnumeration, DirectoryWalk };

// Indexes one root ("C:\" or any folder). Returns the method that produced its entries.
ScanMethod ScanRoot(const std::wstring& root, IndexBuilder& builder);

// The directory walk alone: one FindFirstFileExW listing per folder (basic information,
// large fetch), names, attributes, sizes and times straight from the listing, no further
// call per file. Reparse points are listed but not entered, so junction loops cannot trap it.
size_t WalkDirectories(const std::wstring& root, FolderId rootFolder, IndexBuilder& builder);

// The volume enumeration alone (FSCTL_ENUM_USN_DATA); false when the volume cannot be
// opened or enumerated (not NTFS, no rights), in which case nothing was added.
bool EnumerateVolume(const std::wstring& volumeRoot, FolderId rootFolder, IndexBuilder& builder);

inline std::u16string_view U16(const std::wstring& s) {
  return {reinterpret_cast<const char16_t*>(s.data()), s.size()};
}

}  // namespace trovix::win
