// WM_COPYDATA records as another process sends them: every input is read as a path record
// (codes 3532, 3535, 3536) and as a Control Panel item record (code 3530).
#include "common/protocol/copy_data_records.h"
#include "fuzz_support.h"

using namespace menuvo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // An odd start too: a sender's buffer need not be aligned.
  for (size_t skip = 0; skip < 2 && skip <= size; ++skip) {
    const uint8_t* record = data + skip;
    const size_t bytes = size - skip;
    if (const auto path = protocol::ParsePathRecord(record, bytes)) {
      fuzz::Require(path->size() < bytes / 2);
      fuzz::Require(path->find(L'\0') == std::wstring::npos);
    }
    if (const auto item = protocol::ParseControlPanelRecord(record, bytes)) {
      fuzz::Require(bytes == protocol::kControlPanelRecordBytes);
      fuzz::Require(item->name.size() < protocol::kControlPanelNameChars);
    }
  }
  return 0;
}
