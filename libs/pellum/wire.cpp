#include "wire.h"

#include <cstring>

#include "pellum_abi.h"

namespace menuvo::pellum {
namespace {

void PutU32(std::vector<uint8_t>& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

uint32_t GetU32(const uint8_t* data) {
  return uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16 |
         uint32_t(data[3]) << 24;
}

void PutBytes(std::vector<uint8_t>& out, const void* data, size_t size) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  out.insert(out.end(), bytes, bytes + size);
}

std::wstring WideFrom(const uint8_t* data, size_t bytes) {
  std::wstring text(bytes / 2, L'\0');
  std::memcpy(text.data(), data, text.size() * 2);
  return text;
}

}  // namespace

bool IsValidEndpointName(std::wstring_view name) {
  if (name.empty() || name.size() > size_t(kMaxNameChars)) return false;
  return name.find_first_of(std::wstring_view(L"\\\0", 2)) == std::wstring_view::npos;
}

bool IsValidText(const wchar_t* text, int textBytes) {
  if (!text || textBytes < 2 || textBytes > kMaxTextBytes || textBytes % 2 != 0) return false;
  return text[textBytes / 2 - 1] == L'\0';
}

size_t MaxRequestBytes() { return kHeaderBytes + size_t(kMaxNameChars) * 2 + kMaxTextBytes; }
size_t MaxReplyMessageBytes() { return kHeaderBytes + kMaxReplyBytes; }

std::vector<uint8_t> EncodeRequest(std::wstring_view endpoint, const wchar_t* text,
                                   int textBytes) {
  std::vector<uint8_t> out;
  PutU32(out, kRequestMagic);
  PutU32(out, uint32_t(endpoint.size() * 2));
  PutU32(out, uint32_t(textBytes));
  PutBytes(out, endpoint.data(), endpoint.size() * 2);
  PutBytes(out, text, size_t(textBytes));
  return out;
}

std::optional<Request> DecodeRequest(const uint8_t* data, size_t size) {
  if (!data || size < kHeaderBytes || size > MaxRequestBytes()) return std::nullopt;
  if (GetU32(data) != kRequestMagic) return std::nullopt;
  const uint32_t nameBytes = GetU32(data + 4);
  const uint32_t textBytes = GetU32(data + 8);
  if (nameBytes % 2 != 0 || nameBytes > uint32_t(kMaxNameChars) * 2) return std::nullopt;
  if (textBytes > uint32_t(kMaxTextBytes)) return std::nullopt;
  if (size != kHeaderBytes + nameBytes + textBytes) return std::nullopt;
  Request request;
  request.endpoint = WideFrom(data + kHeaderBytes, nameBytes);
  if (!IsValidEndpointName(request.endpoint)) return std::nullopt;
  const std::wstring text = WideFrom(data + kHeaderBytes + nameBytes, textBytes);
  if (!IsValidText(text.c_str(), int(textBytes))) return std::nullopt;
  request.text = text.substr(0, text.find(L'\0'));
  request.textBytes = int(textBytes);
  return request;
}

std::vector<uint8_t> EncodeReply(const std::optional<std::wstring>& reply) {
  std::vector<uint8_t> out;
  PutU32(out, kReplyMagic);
  PutU32(out, reply ? 1 : 0);
  const uint32_t bytes = reply ? uint32_t((reply->size() + 1) * 2) : 0;
  PutU32(out, bytes);
  if (reply) PutBytes(out, reply->c_str(), bytes);
  return out;
}

std::optional<std::optional<std::wstring>> DecodeReply(const uint8_t* data, size_t size) {
  if (!data || size < kHeaderBytes || size > MaxReplyMessageBytes()) return std::nullopt;
  if (GetU32(data) != kReplyMagic) return std::nullopt;
  const uint32_t answered = GetU32(data + 4);
  const uint32_t bytes = GetU32(data + 8);
  if (size != kHeaderBytes + bytes) return std::nullopt;
  if (answered == 0) {
    if (bytes != 0) return std::nullopt;
    return std::optional<std::wstring>();
  }
  if (answered != 1) return std::nullopt;
  const std::wstring text = WideFrom(data + kHeaderBytes, bytes);
  if (!IsValidText(text.c_str(), int(bytes)) || int(bytes) > kMaxReplyBytes) return std::nullopt;
  // A terminator earlier than the end would make the count lie about the text.
  if (text.find(L'\0') != text.size() - 1) return std::nullopt;
  return std::optional<std::wstring>(text.substr(0, text.size() - 1));
}

std::optional<std::wstring> TakeHandlerReply(const wchar_t* buffer, int replyBytes) {
  if (!buffer || replyBytes < 2 || replyBytes > kMaxReplyBytes || replyBytes % 2 != 0) {
    return std::nullopt;
  }
  const int chars = replyBytes / 2;
  for (int i = 0; i < chars; ++i) {
    if (buffer[i] == L'\0') return std::wstring(buffer, size_t(i));
  }
  return std::nullopt;
}

}  // namespace menuvo::pellum
