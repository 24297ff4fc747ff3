#pragma once
// The bytes of the WM_COPYDATA records, read without trusting them: sizes and terminators are
// checked before anything is taken. Pure: no Windows headers, so it is also built natively
// and fuzzed. Texts are UTF-16 code units, little-endian.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace menuvo::protocol {

// A Control Panel item record (code 3530): the name in 260 characters, null-terminated within
// them, then a 32-bit icon handle; 524 bytes.
inline constexpr size_t kControlPanelNameChars = 260;
inline constexpr size_t kControlPanelRecordBytes = kControlPanelNameChars * 2 + 4;

// Longest path or name accepted in a path record, in characters.
inline constexpr size_t kMaxRecordPathChars = 32767;
// A path record holds its text, the terminator and this many zero bytes.
inline constexpr size_t kPathRecordPadding = 6;

// The text of a path record (codes 3532, 3535, 3536); nullopt for an odd or oversized count
// or no terminator inside the data.
std::optional<std::wstring> ParsePathRecord(const void* data, size_t bytes);

struct ControlPanelFields {
  std::wstring name;
  uint32_t icon = 0;  // the handle's 32 bits, as sent
};
// A record of exactly 524 bytes whose name ends within its 260 characters.
std::optional<ControlPanelFields> ParseControlPanelRecord(const void* data, size_t bytes);

}  // namespace menuvo::protocol
