// "UserData.ini": the usage record's text decoded from its bytes, then each line parsed into
// path, last start, run count and display name.
#include "fuzz_support.h"
#include "startmenu/catalogue/usage_records.h"

using namespace menuvo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::wstring text = catalogue::DecodeUserDataTextWith(fuzz::Bytes(data, size), fuzz::WidenBytes);
  for (std::wstring_view raw : text::SplitLinesView(text)) {
    const catalogue::UserDataLine line = catalogue::ParseUserDataLine(raw);
    fuzz::Require(line.path.find(L';') == std::wstring::npos);
    fuzz::Require(line.runCount >= 0 && line.lastRun >= 0);
  }
  return 0;
}
