#pragma once
// Reading the start of a store file: the stores keep their newest or first entries at the
// top, so an oversized (damaged) file still yields its valid head instead of nothing.
#include <optional>
#include <string>

namespace menuvo::catalogue {

// A store must tell a file that is not there (a first run) from one it cannot read now
// (locked by another program, access denied): only the first may be written afresh.
enum class ReadOutcome { Read, Missing, Unreadable };

struct FilePrefix {
  ReadOutcome outcome = ReadOutcome::Missing;
  std::string bytes;  // at most the limit, when read
};

// At most limit bytes from the start of the file.
FilePrefix ReadStoreFile(const std::wstring& path, size_t limit);
// The same, nullopt unless the file was read.
std::optional<std::string> ReadFilePrefix(const std::wstring& path, size_t limit);

}  // namespace menuvo::catalogue
