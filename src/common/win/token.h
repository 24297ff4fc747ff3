#pragma once
// Facts about access tokens, and the rule for test seams taken from the environment.
#include <windows.h>

#include <optional>
#include <string>

namespace menuvo::win {

// Whether the token is elevated; nullopt when it cannot be read.
std::optional<bool> IsTokenElevated(HANDLE token);
// This process runs elevated, or its token cannot be read (then it must be treated as such).
bool MayBeElevated();

// The value of an environment variable that tests use to point a program at their own files
// (MENUVO_INDEX_FILE, ...). Any process of the user can set the environment of a program it
// starts, and the user's registry environment reaches elevated programs too, so an elevated
// process never takes such a path: it gets an empty text.
std::wstring TestSeam(const wchar_t* name);

}  // namespace menuvo::win
