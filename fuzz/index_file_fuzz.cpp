// The index file reader over any bytes. Each input is opened as it is (the checksums refuse
// nearly every mutation), then resealed with correct checksums so that mutations reach the
// structural checks; a file that opens is searched and its results read as the menu reads
// them, eagerly and with names checked block by block.
#include <cstring>
#include <string>
#include <vector>

#include "index_view.h"
#include "reseal.h"

namespace {

const char16_t* const kQueries[] = {u"e", u"x", u".", u"ab", u"report", u"\u00e9t\u00e9", u".txt"};

void ReadResults(trovix::SearchResults& results) {
  for (int c = 0; c < trovix::kCategoryCount; ++c) {
    const size_t count = results.Count(c);
    for (size_t i = 0; i < count && i < 5; ++i) results.Get(c, i);
    if (count > 5) results.Get(c, count - 1);  // beyond the best few: every key collected
  }
}

void OpenAndRead(const std::string& bytes, bool lazyNames) {
  // The reader wants the alignment a mapping has.
  std::vector<uint64_t> aligned((bytes.size() + 7) / 8);
  if (!bytes.empty()) std::memcpy(aligned.data(), bytes.data(), bytes.size());
  auto view = trovix::IndexView::Open(aligned.data(), bytes.size(), nullptr, lazyNames);
  if (!view) return;
  for (const char16_t* query : kQueries) {
    trovix::SearchResults found = view->Search(query);
    ReadResults(found);
    trovix::SearchResults scanned = view->SearchByScan(query);
    ReadResults(scanned);
  }
  for (uint32_t f = 0; f < view->FolderCount() && f < 64; ++f) view->FolderPath(f);
  view->NameCount();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  OpenAndRead(bytes, false);
  trovix::testing::Reseal(bytes);
  OpenAndRead(bytes, false);
  OpenAndRead(bytes, true);
  return 0;
}
