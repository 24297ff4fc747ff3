/*
 * Builds outgoing WM_COPYDATA records and unpacks incoming ones. The Make functions lay out the
 * bytes, and the Read functions check the code and then hand the bytes to the parsers. SendRecord
 * delivers a record with SendMessageW, passing the sending window as wParam.
 */
#include "common/protocol/copy_data.h"

#include <cstring>

#include "common/protocol/messages.h"

namespace menuvo::protocol {

std::vector<uint8_t> MakePathRecord(std::wstring_view text) {
  // Texts with an embedded zero are refused as well, since the receiver would stop reading at it.
  if (text.size() > kMaxRecordPathChars || text.find(L'\0') != std::wstring_view::npos) {
    return {};
  }
  // For example "abc" takes 6 text bytes, 2 terminator bytes and 6 padding bytes, 14 in all. The
  // longest text, 32767 characters, gives 65542 bytes, which is exactly the most ParsePathRecord
  // accepts.
  std::vector<uint8_t> record(text.size() * 2 + 2 + kPathRecordPadding, 0);
  std::memcpy(record.data(), text.data(), text.size() * 2);
  return record;
}

std::optional<ControlPanelRecord> MakeControlPanelRecord(std::wstring_view name, HICON icon) {
  // At most 259 characters are allowed, so the zero-initialised record always keeps a terminator
  // within its 260.
  if (name.size() >= kControlPanelNameChars || name.find(L'\0') != std::wstring_view::npos) {
    return std::nullopt;
  }
  ControlPanelRecord record{};
  std::memcpy(record.name, name.data(), name.size() * 2);
  // Window-system handles fit in 32 bits on every Windows, and are read back sign-extended.
  record.icon = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(icon));
  return record;
}

std::optional<std::wstring> ReadPathRecord(const COPYDATASTRUCT* data, ULONG_PTR code) {
  if (!data || data->dwData != code) return std::nullopt;
  return ParsePathRecord(data->lpData, data->cbData);
}

std::optional<ControlPanelItem> ReadControlPanelRecord(const COPYDATASTRUCT* data) {
  if (!data || data->dwData != kCopyControlPanelItem) return std::nullopt;
  auto fields = ParseControlPanelRecord(data->lpData, data->cbData);
  if (!fields) return std::nullopt;
  // Window-system handles are 32-bit values, sign-extended to the pointer's width.
  const auto icon = reinterpret_cast<HICON>(static_cast<intptr_t>(static_cast<int32_t>(fields->icon)));
  return ControlPanelItem{std::move(fields->name), icon};
}

bool IsControlPanelDone(const COPYDATASTRUCT* data) {
  return data && data->dwData == kCopyControlPanelDone;
}

LRESULT SendRecord(HWND target, HWND sender, ULONG_PTR code, const void* data, size_t bytes) {
  COPYDATASTRUCT copy{code, DWORD(bytes), const_cast<void*>(data)};
  return SendMessageW(target, WM_COPYDATA, reinterpret_cast<WPARAM>(sender),
                      reinterpret_cast<LPARAM>(&copy));
}

}  // namespace menuvo::protocol
