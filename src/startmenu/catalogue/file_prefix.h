#pragma once
// Reading the start of a store file: the stores keep their newest or first entries at the
// top, so an oversized (damaged) file still yields its valid head instead of nothing.
#include <optional>
#include <string>

namespace menuvo::catalogue {

// At most limit bytes from the start of the file; nullopt when it cannot be opened or read.
std::optional<std::string> ReadFilePrefix(const std::wstring& path, size_t limit);

}  // namespace menuvo::catalogue
