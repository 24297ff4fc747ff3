#include "startmenu/catalogue/file_prefix.h"

#include <windows.h>

#include "common/win/handles.h"

namespace menuvo::catalogue {

std::optional<std::string> ReadFilePrefix(const std::wstring& path, size_t limit) {
  win::UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return std::nullopt;
  std::string bytes(limit, '\0');
  DWORD read = 0;
  if (!ReadFile(file.Get(), bytes.data(), DWORD(limit), &read, nullptr)) return std::nullopt;
  bytes.resize(read);
  return bytes;
}

}  // namespace menuvo::catalogue
