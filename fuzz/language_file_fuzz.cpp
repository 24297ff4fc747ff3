// Language files (".lng"): bytes decoded as the translator decodes them (byte-order mark,
// UTF-16 either way round, else narrow text), then parsed into sections and lines.
#include "common/ini/ini_text.h"
#include "fuzz_support.h"

using namespace menuvo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::wstring text = text::DecodeTextWith(fuzz::Bytes(data, size), fuzz::WidenBytes);
  for (const ini::ParsedSection& section : ini::ParseIniText(text)) {
    fuzz::Require(section.name.find_first_of(L"\r\n") == std::wstring::npos);
    for (const ini::IniLine& line : section.lines) {
      fuzz::Require(!line.key.empty() || line.hasValue);
      fuzz::Require(!line.hasValue || line.key.find(L'=') == std::wstring::npos);
      fuzz::Require(line.Text().find_first_of(L"\r\n") == std::wstring::npos);
    }
  }
  return 0;
}
