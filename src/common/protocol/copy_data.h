#pragma once
// WM_COPYDATA records between the start menu program and the service installer. Incoming
// records are checked (code, size, pointer, terminator) before anything is read from them.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/protocol/copy_data_records.h"

namespace menuvo::protocol {

// A Control Panel item as the service installer sends it (code 3530), see
// copy_data_records.h.
struct ControlPanelRecord {
  wchar_t name[kControlPanelNameChars];
  uint32_t icon;
};
static_assert(sizeof(ControlPanelRecord) == kControlPanelRecordBytes);

struct ControlPanelItem {
  std::wstring name;
  HICON icon;
};

// A path or name record (codes 3532, 3535, 3536): the text, its terminator and six zero
// bytes; characters * 2 + 8 bytes. Empty when the text is too long.
std::vector<uint8_t> MakePathRecord(std::wstring_view text);
// Fills a 3530 record; names longer than 259 characters are refused.
std::optional<ControlPanelRecord> MakeControlPanelRecord(std::wstring_view name, HICON icon);

// The text of a path record with the given code; nullopt for another code, a null pointer,
// an odd or oversized count, or no terminator inside the data.
std::optional<std::wstring> ReadPathRecord(const COPYDATASTRUCT* data, ULONG_PTR code);
// A 3530 record of exactly 524 bytes whose name ends within its 260 characters.
std::optional<ControlPanelItem> ReadControlPanelRecord(const COPYDATASTRUCT* data);
// The 3531 "list complete" notice.
bool IsControlPanelDone(const COPYDATASTRUCT* data);

// Sends a record to a window (SendMessage, so the data lives until the receiver is done).
LRESULT SendRecord(HWND target, HWND sender, ULONG_PTR code, const void* data, size_t bytes);

}  // namespace menuvo::protocol
