/*
 * Reads at most a fixed number of bytes from the head of a file with one ReadFile call. It sorts
 * failures into a missing file and an unreadable one. ReadFilePrefix folds every failure into
 * nullopt.
 */
#include "startmenu/catalogue/file_prefix.h"

#include <windows.h>

#include "common/win/handles.h"

namespace menuvo::catalogue {

FilePrefix ReadStoreFile(const std::wstring& path, size_t limit) {
  win::UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) {
    const DWORD error = GetLastError();
    // Only these two errors mean the file is absent; a sharing violation or denied access becomes
    // Unreadable.
    const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    return {missing ? ReadOutcome::Missing : ReadOutcome::Unreadable, {}};
  }
  FilePrefix result{ReadOutcome::Read, std::string(limit, '\0')};
  DWORD read = 0;
  if (!ReadFile(file.Get(), result.bytes.data(), DWORD(limit), &read, nullptr))
    return {ReadOutcome::Unreadable, {}};
  // A 300-byte file read with a 1 MiB limit gives a buffer of 1 MiB of zeros, cut back to the 300
  // bytes read.
  result.bytes.resize(read);
  return result;
}

std::optional<std::string> ReadFilePrefix(const std::wstring& path, size_t limit) {
  FilePrefix prefix = ReadStoreFile(path, limit);
  if (prefix.outcome != ReadOutcome::Read) return std::nullopt;
  return std::move(prefix.bytes);
}

}  // namespace menuvo::catalogue
