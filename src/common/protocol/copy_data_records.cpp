#include "common/protocol/copy_data_records.h"

#include <cstring>

namespace menuvo::protocol {
namespace {

// The text up to the first zero unit among the first units of data, or nullopt without one.
// Units are read byte by byte: the sender's buffer need not be aligned.
std::optional<std::wstring> TerminatedText(const uint8_t* data, size_t units) {
  std::wstring text;
  for (size_t i = 0; i < units; ++i) {
    const wchar_t unit = wchar_t(data[2 * i] | (data[2 * i + 1] << 8));
    if (unit == L'\0') return text;
    text.push_back(unit);
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::wstring> ParsePathRecord(const void* data, size_t bytes) {
  if (!data || bytes < 2 || bytes % 2 != 0) return std::nullopt;
  if (bytes > (kMaxRecordPathChars + 1) * 2 + kPathRecordPadding) return std::nullopt;
  return TerminatedText(static_cast<const uint8_t*>(data), bytes / 2);
}

std::optional<ControlPanelFields> ParseControlPanelRecord(const void* data, size_t bytes) {
  if (!data || bytes != kControlPanelRecordBytes) return std::nullopt;
  const auto* record = static_cast<const uint8_t*>(data);
  auto name = TerminatedText(record, kControlPanelNameChars);
  if (!name) return std::nullopt;
  ControlPanelFields fields{std::move(*name), 0};
  std::memcpy(&fields.icon, record + kControlPanelNameChars * 2, sizeof fields.icon);
  return fields;
}

}  // namespace menuvo::protocol
