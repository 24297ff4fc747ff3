#include "common/protocol/copy_data.h"

#include <cstring>

#include "common/protocol/messages.h"

namespace menuvo::protocol {
namespace {

constexpr size_t kPathRecordPadding = 6;

// Length of a null-terminated text inside chars characters, or nullopt without terminator.
std::optional<size_t> TerminatedLength(const wchar_t* text, size_t chars) {
  for (size_t i = 0; i < chars; ++i) {
    if (text[i] == L'\0') return i;
  }
  return std::nullopt;
}

}  // namespace

std::vector<uint8_t> MakePathRecord(std::wstring_view text) {
  if (text.size() > kMaxRecordPathChars || text.find(L'\0') != std::wstring_view::npos) {
    return {};
  }
  std::vector<uint8_t> record(text.size() * 2 + 2 + kPathRecordPadding, 0);
  std::memcpy(record.data(), text.data(), text.size() * 2);
  return record;
}

std::optional<ControlPanelRecord> MakeControlPanelRecord(std::wstring_view name, HICON icon) {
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
  if (!data || data->dwData != code || !data->lpData) return std::nullopt;
  const size_t bytes = data->cbData;
  if (bytes < 2 || bytes % 2 != 0) return std::nullopt;
  if (bytes > (kMaxRecordPathChars + 1) * 2 + kPathRecordPadding) return std::nullopt;
  const auto* text = static_cast<const wchar_t*>(data->lpData);
  const auto length = TerminatedLength(text, bytes / 2);
  if (!length) return std::nullopt;
  return std::wstring(text, *length);
}

std::optional<ControlPanelItem> ReadControlPanelRecord(const COPYDATASTRUCT* data) {
  if (!data || data->dwData != kCopyControlPanelItem || !data->lpData) return std::nullopt;
  if (data->cbData != sizeof(ControlPanelRecord)) return std::nullopt;
  ControlPanelRecord record;
  std::memcpy(&record, data->lpData, sizeof record);
  const auto length = TerminatedLength(record.name, kControlPanelNameChars);
  if (!length) return std::nullopt;
  const auto icon = reinterpret_cast<HICON>(static_cast<intptr_t>(static_cast<int32_t>(record.icon)));
  return ControlPanelItem{std::wstring(record.name, *length), icon};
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
