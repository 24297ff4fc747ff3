#pragma once
// The access list every endpoint pipe gets: the user who serves it (and that user's logon
// session), SYSTEM and the Administrators group. Nobody else may connect.
#include <windows.h>

#include <memory>
#include <string>

namespace menuvo::pellum {

struct LocalFreeDeleter {
  void operator()(void* p) const { LocalFree(p); }
};
using SecurityDescriptorPtr = std::unique_ptr<void, LocalFreeDeleter>;

// The descriptor in text form (protected DACL, no inherited entries). Empty when the
// process token cannot be read.
std::wstring PipeSecurityText();
// The same, built; null on failure (the caller then refuses to serve).
SecurityDescriptorPtr BuildPipeSecurity();

// The current process user's SID and its logon SID as text ("S-1-5-..."); empty on failure.
std::wstring CurrentUserSid();
std::wstring CurrentLogonSid();

}  // namespace menuvo::pellum
