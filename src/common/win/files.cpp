/*
 * Path string helpers and small Win32 file operations. The path helpers treat backslash, slash and
 * a drive colon as separators and never touch the disk. The remaining functions query attributes,
 * create folder chains, read a whole file, replace a file through a temporary copy, and append to
 * a log that several processes share under a byte-range lock.
 */
#include "files.h"

#include <windows.h>

#include "common/win/handles.h"

namespace menuvo::win {

namespace {
bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

size_t LastSeparator(std::wstring_view path) {
  // The drive colon counts as a separator, so "C:name" splits into "C:" and "name".
  const size_t pos = path.find_last_of(L"\\/:");
  return pos;
}
}  // namespace

std::wstring IncludeTrailingBackslash(std::wstring_view path) {
  std::wstring result(path);
  if (result.empty() || !IsSeparator(result.back())) result += L'\\';
  return result;
}

std::wstring ExcludeTrailingBackslash(std::wstring_view path) {
  std::wstring result(path);
  while (!result.empty() && IsSeparator(result.back())) result.pop_back();
  return result;
}

std::wstring ExtractFileDir(std::wstring_view path) {
  const size_t pos = LastSeparator(path);
  if (pos == std::wstring_view::npos) return {};
  // The colon after a drive is kept: "C:\a\b.txt" gives "C:\a" and "C:b.txt" gives "C:", while
  // "C:\b.txt" also gives "C:" because its backslash is dropped.
  if (path[pos] == L':') return std::wstring(path.substr(0, pos + 1));
  return std::wstring(path.substr(0, pos));
}

std::wstring ExtractFileName(std::wstring_view path) {
  const size_t pos = LastSeparator(path);
  return std::wstring(pos == std::wstring_view::npos ? path : path.substr(pos + 1));
}

std::wstring ExtractFileExt(std::wstring_view path) {
  const std::wstring name = ExtractFileName(path);
  const size_t dot = name.find_last_of(L'.');
  // Includes the dot and looks only at the file name: "a.tar.gz" gives ".gz", while "d.x\file"
  // gives nothing.
  return dot == std::wstring::npos ? std::wstring() : name.substr(dot);
}

bool FileExists(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool DirectoryExists(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool ForceDirectories(const std::wstring& path) {
  const std::wstring folder = ExcludeTrailingBackslash(path);
  if (folder.empty()) return false;
  if (DirectoryExists(folder)) return true;
  const std::wstring parent = ExtractFileDir(folder);
  // Parents are created first, recursing until a drive such as "C:" or a path with no parent is
  // reached; each creation's own result is ignored.
  if (!parent.empty() && parent != folder && parent.back() != L':') ForceDirectories(parent);
  // Success is judged by the folder existing afterwards, so a folder that another process created
  // meanwhile also counts.
  CreateDirectoryW(folder.c_str(), nullptr);
  return DirectoryExists(folder);
}

std::wstring ExePath() {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), DWORD(buffer.size()));
    if (n == 0) return {};
    // A return equal to the buffer size means the path was cut off, so the buffer doubles and the
    // call repeats.
    if (n < buffer.size()) return buffer.substr(0, n);
    buffer.resize(buffer.size() * 2);
  }
}

std::wstring ExeFolder() { return IncludeTrailingBackslash(ExtractFileDir(ExePath())); }

std::wstring GetEnv(const wchar_t* name) {
  // The first call returns the size including the terminator and the second the length without it.
  // A value that grew in between yields an empty result.
  const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
  if (size == 0) return {};
  std::wstring value(size, L'\0');
  const DWORD n = GetEnvironmentVariableW(name, value.data(), size);
  if (n == 0 || n >= size) return {};
  value.resize(n);
  return value;
}

std::optional<std::string> ReadFileBytes(const std::wstring& path, uint64_t maxBytes) {
  // Read, write and delete sharing let a file that other processes hold open still be read.
  UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return std::nullopt;
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.Get(), &size) || size.QuadPart < 0 ||
      uint64_t(size.QuadPart) > maxBytes)
    return std::nullopt;
  std::string bytes(size_t(size.QuadPart), '\0');
  size_t done = 0;
  while (done < bytes.size()) {
    // ReadFile takes a DWORD length, so reads go in pieces of at most 1 GiB.
    const DWORD want = DWORD(std::min<size_t>(bytes.size() - done, 1u << 30));
    DWORD got = 0;
    if (!ReadFile(file.Get(), bytes.data() + done, want, &got, nullptr)) return std::nullopt;
    if (got == 0) break;  // the file shrank while being read
    done += got;
  }
  bytes.resize(done);
  return bytes;
}

bool WriteFileAtomic(const std::wstring& path, std::string_view bytes) {
  // Process and thread ids make the temporary name specific to this writer, so two concurrent
  // writers never use the same one.
  const std::wstring temporary = path + L".tmp" + std::to_wstring(GetCurrentProcessId()) + L"_" +
                                 std::to_wstring(GetCurrentThreadId());
  {
    UniqueFile file(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    size_t done = 0;
    bool ok = true;
    while (ok && done < bytes.size()) {
      const DWORD want = DWORD(std::min<size_t>(bytes.size() - done, 1u << 30));
      DWORD written = 0;
      ok = WriteFile(file.Get(), bytes.data() + done, want, &written, nullptr) && written == want;
      done += written;
    }
    // The data is flushed before the rename can replace the old file. On any failure the temporary
    // is deleted and the target is left untouched.
    ok = ok && FlushFileBuffers(file.Get());
    if (!ok) {
      file.Reset();
      DeleteFileW(temporary.c_str());
      return false;
    }
  }
  // A read-only target would refuse the replacement: clear the attribute first.
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
    SetFileAttributesW(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
  // REPLACE_EXISTING swaps in the temporary in one move, and WRITE_THROUGH makes the call wait
  // until the move is flushed.
  if (!MoveFileExW(temporary.c_str(), path.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    DeleteFileW(temporary.c_str());
    return false;
  }
  return true;
}

bool AppendToSharedFile(const std::wstring& path, std::string_view bytes) {
  // Append-only handles alone are not enough: Wine finds the end and writes there in two
  // steps, so writers in other processes land over each other. An exclusive lock on one byte
  // far past any real end serialises the writers; a holder that dies releases it. After a
  // bounded wait the line is written anyway: a log must never hang its writer.
  UniqueFile file(CreateFileW(path.c_str(), FILE_APPEND_DATA | FILE_READ_DATA,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  constexpr DWORD kLockOffsetHigh = 0x7FFFFFFF;
  OVERLAPPED lockAt{};
  // The lock byte sits at offset 0x7FFFFFFF00000000, that is 0x7FFFFFFF in the high 32 bits with a
  // low part of 0.
  lockAt.OffsetHigh = kLockOffsetHigh;
  bool locked = false;
  // Up to 2000 tries about 1 ms apart, roughly two seconds, before the line is written without the
  // lock.
  for (int attempt = 0; attempt < 2000 && !locked; ++attempt) {
    locked = LockFileEx(file.Get(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                        &lockAt);
    if (!locked) Sleep(1);
  }
  DWORD written = 0;
  const bool ok = WriteFile(file.Get(), bytes.data(), DWORD(bytes.size()), &written, nullptr) &&
                  written == bytes.size();
  // Only a writer that actually got the lock unlocks it.
  if (locked) UnlockFileEx(file.Get(), 0, 1, 0, &lockAt);
  return ok;
}

}  // namespace menuvo::win
