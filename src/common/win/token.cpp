/*
 * Answers whether the current process is, or must be treated as, elevated, and withholds
 * environment test seams on that answer.
 */
#include "common/win/token.h"

#include "common/win/files.h"
#include "common/win/handles.h"

namespace menuvo::win {

std::optional<bool> IsTokenElevated(HANDLE token) {
  TOKEN_ELEVATION elevation{};
  DWORD size = 0;
  if (!token || !GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size))
    return std::nullopt;
  return elevation.TokenIsElevated != 0;
}

bool MayBeElevated() {
  UniqueHandle token;
  // Failing to open the token counts as elevated, as does failing to read it.
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, token.Put())) return true;
  return IsTokenElevated(token.Get()).value_or(true);
}

std::wstring TestSeam(const wchar_t* name) {
  if (MayBeElevated()) return {};
  return GetEnv(name);
}

}  // namespace menuvo::win
