#pragma once
// Shared by the fuzz targets.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/text/text_core.h"

namespace menuvo::fuzz {

inline std::string_view Bytes(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Stands in for the system's UTF-8 and code-page decoding, which is not ours to fuzz: every
// byte becomes one code unit, so each byte value reaches the parser.
inline std::wstring WidenBytes(std::string_view bytes, text::Encoding) {
  std::wstring text(bytes.size(), L'\0');
  for (size_t i = 0; i < bytes.size(); ++i) text[i] = wchar_t(uint8_t(bytes[i]));
  return text;
}

// A broken promise of a parser: abort, so the fuzzer records the input.
inline void Require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace menuvo::fuzz
