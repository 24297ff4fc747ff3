#pragma once
// Opening a campaign page: the shell's "open" verb, and when that fails the browser the
// system always has, started with the address as its argument.
#include <cstdint>
#include <functional>
#include <string>

namespace menuvo::reminder {

inline constexpr wchar_t kFallbackBrowser[] = L"iexplore.exe";

// Runs the shell's open verb on a file with parameters (may be null) and returns its result
// (above 32 on success), as ShellExecuteW does.
using ShellOpenFn = std::function<intptr_t(const wchar_t* file, const wchar_t* parameters)>;

// Opens the link; true when the shell or the fallback browser took it.
bool OpenLink(const std::wstring& link, const ShellOpenFn& shellOpen);
// The same through the real shell.
bool OpenLink(const std::wstring& link);

}  // namespace menuvo::reminder
