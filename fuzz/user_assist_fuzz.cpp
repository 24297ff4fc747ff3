// UserAssist values: the data (run count and last start) read from a record of any length,
// and the same bytes read as a value name (UTF-16) and decoded to a path.
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "startmenu/catalogue/usage_records.h"

using namespace menuvo;

namespace {

bool IsHex(wchar_t c) {
  return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F');
}

// The shape the system's GUID parser accepts: {8-4-4-4-12} hexadecimal digits.
bool LooksLikeGuid(const std::wstring& text) {
  if (text.size() != 38 || text.front() != L'{' || text.back() != L'}') return false;
  for (size_t i = 1; i < 37; ++i) {
    const bool dash = i == 9 || i == 14 || i == 19 || i == 24;
    if (dash ? text[i] != L'-' : !IsHex(text[i])) return false;
  }
  return true;
}

std::wstring AsciiLower(std::wstring_view text) {
  std::wstring result(text);
  for (wchar_t& c : result)
    if (c >= L'A' && c <= L'Z') c = wchar_t(c + 32);
  return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> record(data, data + size);
  const auto parsed = catalogue::ParseUserAssistData(record);
  fuzz::Require(parsed.has_value() == (size >= 68));

  std::wstring name(size / 2, L'\0');
  for (size_t i = 0; i < name.size(); ++i) name[i] = wchar_t(data[2 * i] | data[2 * i + 1] << 8);
  const std::wstring folder = L"<known folder>\\";
  const std::wstring path = catalogue::DecodeUserAssistNameWith(
      name, [&](const std::wstring&) { return folder; }, {&LooksLikeGuid, &AsciiLower});
  // Whatever it names is a drive path or lies in the resolved folder.
  fuzz::Require(path.empty() || path.compare(0, folder.size(), folder) == 0 ||
                (path.size() >= 3 && path.compare(1, 2, L":\\") == 0));
  return 0;
}
