#pragma once
// Helpers the shell and catalogue tests share: scratch folders, files, waiting.
#include <windows.h>

#include <string>
#include <string_view>

namespace menuvo::testing {

// A new empty folder under the temporary folder, with a trailing backslash.
std::wstring NewScratchFolder(std::wstring_view label);
// Writes bytes to a file (creating its folder); fails the test when it cannot.
void WriteBytes(const std::wstring& path, std::string_view bytes);
std::string ReadBytes(const std::wstring& path);
// Polls until the file exists and is not empty, at most timeoutMs.
bool WaitForFile(const std::wstring& path, DWORD timeoutMs = 15000);
// The helper program beside the test executables.
std::wstring ChildExePath();
// Sets the creation time of a file (UTC ticks since 1601).
void SetCreationTime(const std::wstring& path, int64_t utcTicks);
int64_t NowUtcTicks();

}  // namespace menuvo::testing
