#pragma once
// What crosses the pipe: one request message and one reply message per connection. Both
// are checked completely before anything is read out of them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace menuvo::pellum {

inline constexpr uint32_t kRequestMagic = 0x314D4C50;  // "PLM1"
inline constexpr uint32_t kReplyMagic = 0x524D4C50;    // "PLMR"
inline constexpr size_t kHeaderBytes = 12;

struct Request {
  std::wstring endpoint;  // the name the sender addressed
  std::wstring text;      // without its terminator
  int textBytes = 0;      // byte count as sent, terminator included
};

// A valid name: 1 to kMaxNameChars characters, no backslash, no null.
bool IsValidEndpointName(std::wstring_view name);
// A valid text: byte count even, 2..kMaxTextBytes, its last character the terminator.
bool IsValidText(const wchar_t* text, int textBytes);

std::vector<uint8_t> EncodeRequest(std::wstring_view endpoint, const wchar_t* text, int textBytes);
std::optional<Request> DecodeRequest(const uint8_t* data, size_t size);

// A reply carries either nothing (the handler did not answer) or a terminated text of at
// most kMaxReplyBytes.
std::vector<uint8_t> EncodeReply(const std::optional<std::wstring>& reply);
// nullopt: malformed. Inner nullopt: well formed, no answer.
std::optional<std::optional<std::wstring>> DecodeReply(const uint8_t* data, size_t size);

// Reads what a handler left in its reply buffer: nullopt when it did not answer or reported a
// count that is odd, out of range or without a terminator inside it.
std::optional<std::wstring> TakeHandlerReply(const wchar_t* buffer, int replyBytes);

// Largest messages either side may send; a reader refuses anything longer.
size_t MaxRequestBytes();
size_t MaxReplyMessageBytes();

}  // namespace menuvo::pellum
