// UserAssist value data: run count and last start read from a record of any length.
#include <vector>

#include "fuzz_support.h"
#include "startmenu/catalogue/usage_records.h"

using namespace menuvo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> record(data, data + size);
  const auto parsed = catalogue::ParseUserAssistData(record);
  fuzz::Require(parsed.has_value() == (size >= 68));
  return 0;
}
