#pragma once
// Sends one message to an endpoint and waits, within fixed limits, for its answer.
#include <windows.h>

#include <optional>
#include <string>

namespace menuvo::pellum {

// How long a sender waits for a free, existing endpoint; a missing endpoint fails at once.
inline constexpr DWORD kConnectTimeoutMs = 2000;
// How long a sender waits for the handler's answer once the message is delivered.
inline constexpr DWORD kReplyTimeoutMs = 5000;

// nullopt: no endpoint, no answer, or a malformed one. The text must satisfy IsValidText.
std::optional<std::wstring> SendMessageTo(const std::wstring& endpoint, const wchar_t* text,
                                          int textBytes);

}  // namespace menuvo::pellum
