/*
 * Checks the USN record parser and UsnTree against hand-built buffers. UsnBuffer writes an 8-byte
 * next-start value, then records whose length is patched in last and padded to a multiple of 8, so
 * tests can damage single fields with Patch. Parse collects every record ParseUsnBuffer delivers
 * and reports its success flag. The tree test feeds parsed records into UsnTree, from there into
 * an IndexBuilder, and searches the result.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "test_index.h"
#include "usn_records.h"
#include "usn_tree.h"

namespace trovix {
namespace {

// Writes records the way FSCTL_ENUM_USN_DATA lays them out.
class UsnBuffer {
 public:
  // The next-start value comes first, and ParseUsnBuffer hands it back through its next argument.
  explicit UsnBuffer(uint64_t nextStart) { Put(nextStart); }
  UsnBuffer& V2(uint64_t id, uint64_t parent, uint32_t attributes, std::u16string_view name,
                int64_t time = 0) {
    // The length, version fields, two 64-bit ids, USN, time, reason, source info, security id and
    // attributes fill 56 bytes. The name length in bytes follows at 56 and the name offset at 58,
    // giving 60 fixed bytes.
    const size_t start = bytes_.size();
    Put(uint32_t(0));  // length, patched below
    Put(uint16_t(2));
    Put(uint16_t(0));
    Put(id);
    Put(parent);
    Put(int64_t(7));  // USN
    Put(time);
    Put(uint32_t(0));  // reason
    Put(uint32_t(0));  // source info
    Put(uint32_t(0));  // security id
    Put(attributes);
    Put(uint16_t(name.size() * 2));
    Put(uint16_t(60));
    bytes_.append(reinterpret_cast<const char*>(name.data()), name.size() * 2);
    Finish(start);
    return *this;
  }
  // Version 3 uses 128-bit ids, each written low then high, which moves the name to offset 76.
  UsnBuffer& V3(FileId id, FileId parent, uint32_t attributes, std::u16string_view name) {
    const size_t start = bytes_.size();
    Put(uint32_t(0));
    Put(uint16_t(3));
    Put(uint16_t(0));
    Put(id.low), Put(id.high), Put(parent.low), Put(parent.high);
    Put(int64_t(7)), Put(int64_t(0)), Put(uint32_t(0)), Put(uint32_t(0)), Put(uint32_t(0));
    Put(attributes);
    Put(uint16_t(name.size() * 2));
    Put(uint16_t(76));
    bytes_.append(reinterpret_cast<const char*>(name.data()), name.size() * 2);
    Finish(start);
    return *this;
  }
  // An unknown version's record is 16 bytes: just enough to carry its length so the parser can
  // skip it.
  UsnBuffer& Other(uint16_t major) {
    const size_t start = bytes_.size();
    Put(uint32_t(0)), Put(major), Put(uint16_t(0)), Put(uint64_t(1));
    Finish(start);
    return *this;
  }
  // Overwrites bytes at an offset inside the record that starts at recordStart.
  template <typename T>
  UsnBuffer& Patch(size_t recordStart, size_t offset, T value) {
    std::memcpy(bytes_.data() + recordStart + offset, &value, sizeof value);
    return *this;
  }
  std::string& Bytes() { return bytes_; }

 private:
  template <typename T>
  void Put(T v) { bytes_.append(reinterpret_cast<const char*>(&v), sizeof v); }
  void Finish(size_t start) {
    while ((bytes_.size() - start) % 8) bytes_ += '\0';
    const uint32_t length = uint32_t(bytes_.size() - start);
    std::memcpy(bytes_.data() + start, &length, 4);
  }
  std::string bytes_;
};

std::vector<UsnRecord> Parse(const std::string& bytes, bool& ok, uint64_t& next) {
  std::vector<UsnRecord> out;
  ok = ParseUsnBuffer(bytes.data(), bytes.size(), next,
                      [&](const UsnRecord& r) { out.push_back(r); });
  return out;
}

TEST(UsnRecords, ReadsVersionTwoAndThreeRecordsAndSkipsOthers) {
  UsnBuffer buffer(0x1234);
  buffer.V2(40, 5, 0x10, u"Windows", 132000000000000000)
      .Other(4)
      .V3({41, 0x99}, {40, 0}, 0x20, u"notepad.exe");
  bool ok = false;
  uint64_t next = 0;
  const auto records = Parse(buffer.Bytes(), ok, next);
  EXPECT_TRUE(ok);
  EXPECT_EQ(next, 0x1234u);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].id, (FileId{40, 0}));
  EXPECT_EQ(records[0].parent, (FileId{5, 0}));
  EXPECT_EQ(records[0].attributes, 0x10u);
  EXPECT_TRUE(records[0].name == u"Windows");
  EXPECT_EQ(FileTimeToUnixSeconds(records[0].timeStamp), 1555526400);
  EXPECT_EQ(records[1].id, (FileId{41, 0x99}));
  EXPECT_EQ(records[1].parent, (FileId{40, 0}));
  EXPECT_TRUE(records[1].name == u"notepad.exe");
}

TEST(UsnRecords, MalformedBuffersStopAtTheFaultAfterDeliveringWhatCameBefore) {
  const size_t second = 8 + 80;  // first record: 60 + 14 name bytes, padded to 80
  const struct {
    const char* what;
    std::function<void(UsnBuffer&)> damage;
    size_t delivered;
  } cases[] = {
      {"zero length", [&](UsnBuffer& b) { b.Patch(second, 0, uint32_t(0)); }, 1},
      {"length past the end", [&](UsnBuffer& b) { b.Patch(second, 0, uint32_t(4096)); }, 1},
      {"shorter than its layout", [&](UsnBuffer& b) { b.Patch(second, 0, uint32_t(40)); }, 1},
      {"name past the record", [&](UsnBuffer& b) { b.Patch(second, 58, uint16_t(200)); }, 1},
      {"name inside the fixed part", [&](UsnBuffer& b) { b.Patch(second, 58, uint16_t(10)); }, 1},
      {"odd name length", [&](UsnBuffer& b) { b.Patch(second, 56, uint16_t(5)); }, 1},
      {"name longer than the record", [&](UsnBuffer& b) { b.Patch(second, 56, uint16_t(64)); }, 1},
      {"trailing bytes", [&](UsnBuffer& b) { b.Bytes() += "abc"; }, 2},
  };
  // Offset 0 is the record length, 56 the name length and 58 the name offset. Each damage hits
  // only the second record, so only the first is delivered; trailing bytes fail after both.
  for (const auto& c : cases) {
    UsnBuffer buffer(1);
    buffer.V2(40, 5, 0x10, u"Windows").V2(41, 40, 0x20, u"a.txt");
    c.damage(buffer);
    bool ok = true;
    uint64_t next = 0;
    const auto records = Parse(buffer.Bytes(), ok, next);
    EXPECT_FALSE(ok) << c.what;
    EXPECT_EQ(records.size(), c.delivered) << c.what;
  }
  bool ok = true;
  uint64_t next = 0;
  // Eight bytes hold only the next-start value, which makes a valid empty buffer; seven cannot
  // hold it and fail.
  EXPECT_TRUE(Parse(std::string(8, '\0'), ok, next).empty());
  EXPECT_TRUE(ok);
  EXPECT_TRUE(Parse(std::string(7, '\0'), ok, next).empty());
  EXPECT_FALSE(ok);
}

TEST(UsnTree, BuildsPathsFromRecordsInAnyOrderAndDropsWhatDoesNotReachTheRoot) {
  UsnBuffer buffer(0);
  buffer.V2(50, 41, 0x20, u"deep.txt")        // child before its parents
      .V2(41, 40, 0x10, u"System32")
      .V2(40, 5, 0x10, u"Windows")
      .V2(5, 5, 0x10, u".")                    // the root names itself
      .V2(60, 999, 0x20, u"orphan.txt")        // parent never seen
      .V2(70, 71, 0x10, u"loopA")              // a cycle that never reaches the root
      .V2(71, 70, 0x10, u"loopB")
      .V2(72, 70, 0x20, u"inloop.txt")
      .V2(80, 50, 0x20, u"underfile.txt")      // a file cannot hold entries
      .V2(42, 5, 0x20, u"pagefile.sys");
  UsnTree tree;
  uint64_t next = 0;
  ASSERT_TRUE(ParseUsnBuffer(buffer.Bytes().data(), buffer.Bytes().size(), next,
                             [&](const UsnRecord& r) { tree.Add(r); }));
  IndexBuilder builder({u'\\', u""});
  const FolderId root = builder.AddRoot(u"C:\\");
  // Windows, System32, deep.txt and pagefile.sys reach the root; the root's own record is not
  // counted. Chains ending at an unseen parent, looping, or passing through a file are dropped.
  EXPECT_EQ(tree.Feed(builder, root, FileId{5, 0}), 4u);
  auto index = testing::OpenBytes(builder.Finish());
  ASSERT_TRUE(index->view);
  const std::pair<std::u16string, std::u16string> found[] = {
      {u"deep", u"C:\\Windows\\System32\\"}, {u"system32", u"C:\\Windows\\"},
      {u"pagefile", u"C:\\"}};
  for (const auto& [query, folder] : found) {
    SearchResults r = index->view->Search(query);
    ASSERT_EQ(r.Count(3), 1u);
    // Folder paths are built from record names down from the root and end with the separator.
    EXPECT_TRUE(r.Get(3, 0)->folder == folder);
  }
  // A FileCount of 0 shows the dropped names were added under no folder.
  for (const char16_t* missing : {u"orphan", u"loop", u"underfile"})
    EXPECT_EQ(index->view->Search(missing).FileCount(), 0u);
}

}  // namespace
}  // namespace trovix
