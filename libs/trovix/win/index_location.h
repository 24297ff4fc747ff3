#pragma once
// Where the index lives and what it covers.
//  - The index file: MENUVO_INDEX_FILE when set, otherwise "VolumeIndex.dat" beside
//    Trovix.dll. The program folder is writable by administrators only, so the elevated
//    indexer writes where an ordinary user cannot plant a link or a forged index.
//  - The roots: MENUVO_INDEX_ROOTS (folders separated by ';') when set, otherwise every
//    local fixed volume. Tests and Wine runs name their own roots (Wine's Z: is the whole
//    Linux file system).
//  - The profiles folder: MENUVO_INDEX_PROFILES when set, otherwise ProfilesDirectory of the
//    system's profile list, expanded.
// The three variables are test seams: an elevated process ignores them (win::TestSeam), so
// nobody can point the elevated indexer at files to write or delete.
#include <string>
#include <vector>

namespace trovix::win {

std::wstring IndexFilePath();
std::vector<std::wstring> IndexRoots();
std::wstring ProfilesFolder();
// Splits "a;b;;c" into {"a", "b", "c"}, trimming blanks.
std::vector<std::wstring> SplitRoots(const std::wstring& list);

}  // namespace trovix::win
