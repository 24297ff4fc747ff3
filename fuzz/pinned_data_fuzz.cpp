// "UserPinData.dat": the pinned list's lines read from its bytes.
#include "fuzz_support.h"
#include "startmenu/catalogue/pinned_lines.h"

using namespace menuvo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (const std::wstring& line : catalogue::ParsePinnedLinesWith(fuzz::Bytes(data, size), fuzz::WidenBytes))
    fuzz::Require(line.find_first_of(L"\r\n") == std::wstring::npos);
  return 0;
}
