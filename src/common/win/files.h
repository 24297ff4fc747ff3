#pragma once
// File-system helpers: paths, existence, whole-file reads and the atomic write that every
// store that must not be lost goes through.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace menuvo::win {

std::wstring IncludeTrailingBackslash(std::wstring_view path);
std::wstring ExcludeTrailingBackslash(std::wstring_view path);
// Folder part of a path without its final backslash ("C:\a\b.txt" -> "C:\a").
std::wstring ExtractFileDir(std::wstring_view path);
// File name part ("C:\a\b.txt" -> "b.txt").
std::wstring ExtractFileName(std::wstring_view path);
// Extension with its dot ("b.txt" -> ".txt"; none -> "").
std::wstring ExtractFileExt(std::wstring_view path);

bool FileExists(const std::wstring& path);       // a file, not a folder
bool DirectoryExists(const std::wstring& path);  // a folder
// Creates the folder with all missing parents; true when it exists afterwards.
bool ForceDirectories(const std::wstring& path);

// Folder of the running executable, with a trailing backslash.
std::wstring ExeFolder();
// Full path of the running executable.
std::wstring ExePath();
// Environment variable, empty when unset.
std::wstring GetEnv(const wchar_t* name);

// Reads a whole file. Files larger than maxBytes are refused (nullopt), as are unreadable ones.
std::optional<std::string> ReadFileBytes(const std::wstring& path,
                                         uint64_t maxBytes = 256ull * 1024 * 1024);

// Writes bytes to a temporary file beside the target, flushes it and replaces the target, so
// a crash or a full disk never leaves a half-written file. On failure the target is unchanged
// and false is returned.
bool WriteFileAtomic(const std::wstring& path, std::string_view bytes);

// Appends bytes to a file that several processes write at once (logs): each call lands whole
// at the end, never over another writer's bytes. False when the file cannot be opened or
// written.
bool AppendToSharedFile(const std::wstring& path, std::string_view bytes);

}  // namespace menuvo::win
