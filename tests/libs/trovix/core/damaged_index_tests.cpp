#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>

#include "index_format.h"
#include "reseal.h"
#include "test_index.h"

namespace trovix {
namespace {

using namespace format;
using testing::Dir;
using testing::File;

// A valid index with every section in use.
std::string ValidIndex() {
  IndexBuilder b({u'\\', u"C:\\Users"});
  const FolderId c = b.AddRoot(u"C:\\");
  const FolderId docs = b.Add(Dir(b.Add(Dir(b.Add(Dir(c, u"Users")), u"ann")), u"Documents"));
  b.Add(File(docs, u"Report.docx", 1000));
  b.Add(File(docs, u"\u00c9t\u00e9.txt", 2000));
  const FolderId win = b.Add(Dir(c, u"Windows"));
  b.Add(File(win, u"Notepad.exe"));
  b.Add(File(win, u"Help.lnk"));
  b.Add(File(win, u"readme.txt"));
  b.AddControlPanel(3, u"Credential Manager", u"control.exe /name Microsoft.CredentialManager");
  return b.Finish();
}

using testing::HeaderOf;
using testing::Reseal;

// Opens bytes from an aligned copy; when they open, exercises every reader path so a bad
// file that slips through still shows as a sanitizer report. *why gets the refusal.
bool OpensAndReads(const std::string& bytes, std::string* why = nullptr) {
  auto opened = std::make_unique<testing::OpenedIndex>();
  opened->bytes = bytes;
  opened->view = IndexView::Open(opened->bytes.data(), opened->bytes.size(), why);
  if (!opened->view) return false;
  for (const char16_t* q : {u"e", u"r", u".", u"x"}) {
    SearchResults r = opened->view->Search(q);
    for (int c = 0; c < kCategoryCount; ++c)
      for (size_t i = 0; i < r.Count(c); ++i) r.Get(c, i);
  }
  return true;
}

bool RefusedByChecksum(const std::string& why) {
  return why == "checksum" || why == "names checksum";
}

template <typename T>
std::function<void(std::string&)> SetField(size_t offset, T value) {
  return [=](std::string& bytes) { std::memcpy(bytes.data() + offset, &value, sizeof value); };
}

template <typename T>
T* At(std::string& bytes, Section s, size_t index = 0) {
  const Header h = HeaderOf(bytes);
  return reinterpret_cast<T*>(bytes.data() + h.sections[s].offset) + index;
}

TEST(DamagedIndex, TheValidSampleOpens) { EXPECT_TRUE(OpensAndReads(ValidIndex())); }

TEST(DamagedIndex, EveryHeaderFieldCorruptedIsRefused) {
  const std::string valid = ValidIndex();
  std::vector<std::pair<std::string, std::function<void(std::string&)>>> cases = {
      {"magic", SetField<char>(offsetof(Header, magic) + 3, 'Q')},
      {"version", SetField<uint32_t>(offsetof(Header, version), kVersion + 1)},
      {"header size", SetField<uint32_t>(offsetof(Header, headerSize), 48)},
      {"file size", SetField<uint64_t>(offsetof(Header, fileSize), valid.size() + 8)},
      {"checksum", SetField<uint64_t>(offsetof(Header, checksum), 12345)},
      {"separator", SetField<uint16_t>(offsetof(Header, separator), u'/')},
      {"reserved", SetField<uint32_t>(offsetof(Header, reserved1), 1)},
  };
  for (uint32_t k = 0; k <= kKindCount; ++k)
    cases.emplace_back("kind start " + std::to_string(k),
                       SetField<uint32_t>(offsetof(Header, kindStart) + 4 * k, 3));
  for (uint32_t s = 0; s < kSectionCount; ++s) {
    const size_t ref = offsetof(Header, sections) + sizeof(SectionRef) * s;
    cases.emplace_back("offset " + std::to_string(s), SetField<uint64_t>(ref, valid.size() - 8));
    cases.emplace_back("size " + std::to_string(s), SetField<uint64_t>(ref + 8, 1ull << 40));
  }
  for (const auto& [what, corrupt] : cases) {
    std::string bytes = valid;
    corrupt(bytes);
    EXPECT_FALSE(OpensAndReads(bytes)) << what;
  }
}

// Damage that keeps a correct checksum (a foreign writer, or a collision): each case is
// resealed, so it passes every checksum and must be refused by the structural check named.
TEST(DamagedIndex, ResealedStructuralDamageIsRefusedByItsCheck) {
  const std::string valid = ValidIndex();
  const Header h = HeaderOf(valid);
  auto sectionField = [](uint32_t s, bool size) {
    return offsetof(Header, sections) + sizeof(SectionRef) * s + (size ? 8 : 0);
  };
  struct Case {
    std::string what;
    std::function<void(std::string&)> corrupt;
    std::string reason;  // the refusal expected from Open
  };
  const std::vector<Case> cases = {
      {"version", SetField<uint32_t>(offsetof(Header, version), 99), "version"},
      {"kind start inside a name", SetField<uint32_t>(offsetof(Header, kindStart) + 4, 1), "kind ranges"},
      {"kinds out of order", SetField<uint32_t>(offsetof(Header, kindStart) + 8, 0), "kind ranges"},
      {"kind end", SetField<uint32_t>(offsetof(Header, kindStart) + 4 * kKindCount, 2), "kind ranges"},
      {"names not terminated",
       [&](std::string& b) { b[h.sections[kNames].offset + h.sections[kNames].size - 1] = 'x'; },
       "names end"},
      {"names size", SetField<uint64_t>(sectionField(kNames, true), h.sections[kNames].size - 1),
       "names end"},
      {"upper bits size", SetField<uint64_t>(sectionField(kUpperBits, true), 0), "upper bits size"},
      {"folder record size", SetField<uint64_t>(sectionField(kFolders, true), 13), "section record size"},
      {"misaligned section",
       SetField<uint64_t>(sectionField(kRuns, false), h.sections[kRuns].offset + 4), "section bounds"},
      {"section before header", SetField<uint64_t>(sectionField(kPanelItems, false), 8), "section bounds"},
      {"folder parent after itself", [](std::string& b) { At<FolderRecord>(b, kFolders, 1)->parent = 5; },
       "folder"},
      {"folder parent itself", [](std::string& b) { At<FolderRecord>(b, kFolders, 2)->parent = 2; },
       "folder"},
      {"folder name past the names", [&](std::string& b) {
         At<FolderRecord>(b, kFolders, 1)->name = uint32_t(h.sections[kNames].size);
       }, "folder"},
      {"root not root", [](std::string& b) { At<FolderRecord>(b, kFolders, 0)->flags = 0; }, "folder"},
      {"root text out of range", [](std::string& b) { At<FolderRecord>(b, kFolders, 0)->name = 999; },
       "root folder"},
      {"root text unterminated", [](std::string& b) {
         char16_t* text = At<char16_t>(b, kRootText);
         for (size_t i = 0; i < HeaderOf(b).sections[kRootText].size / 2; ++i) text[i] = u'x';
       }, "root folder"},
      {"run folder", [](std::string& b) { At<RunRecord>(b, kRuns, 1)->folder = 77; }, "runs"},
      {"run order", [](std::string& b) { At<RunRecord>(b, kRuns, 1)->start = 0; }, "runs"},
      {"first run", [](std::string& b) { At<RunRecord>(b, kRuns, 0)->start = 4; }, "runs"},
      {"run past the names", [&](std::string& b) {
         At<RunRecord>(b, kRuns, 2)->start = uint32_t(h.sections[kNames].size);
       }, "runs"},
      {"no runs", SetField<uint64_t>(sectionField(kRuns, true), 0), "runs"},
      {"time outside user files", [](std::string& b) { At<TimeRecord>(b, kUserTimes, 0)->name = 0; },
       "times"},
      {"exception text", [](std::string& b) { At<ExceptionRecord>(b, kExceptions, 0)->length = 500; },
       "exceptions"},
      {"exception name", [](std::string& b) { At<ExceptionRecord>(b, kExceptions, 0)->name = 99999; },
       "exceptions"},
      {"panel name", [](std::string& b) { At<PanelRecord>(b, kPanelItems, 0)->nameLength = 4000; },
       "panel items"},
      {"panel command", [](std::string& b) { At<PanelRecord>(b, kPanelItems, 0)->command = 4000; },
       "panel items"},
      {"panel folded", [](std::string& b) { At<PanelRecord>(b, kPanelItems, 0)->folded = 4000; },
       "panel items"},
      {"blocks leave a gap", [](std::string& b) { At<BlockRecord>(b, kBlocks, 0)->end -= 1; }, "blocks"},
      {"trigram filter size", SetField<uint64_t>(sectionField(kTrigramBits, true), 8),
       "trigram filter size"},
      {"byte summaries size",
       SetField<uint64_t>(sectionField(kByteSummaries, true), sizeof(ByteSummary)),
       "byte summaries size"},
      {"byte summary key past the names", [&](std::string& b) {  // 'e' in other files' names
         At<ByteSummary>(b, kByteSummaries, 'e' * kSummaryCategoryCount)->top[0] =
             h.sections[kNames].size;
       }, "byte summaries"},
      {"byte summary keys out of order", [](std::string& b) {
         ByteSummary* s = At<ByteSummary>(b, kByteSummaries, 'e' * kSummaryCategoryCount);
         ASSERT_GE(s->count, 2u);
         std::swap(s->top[0], s->top[1]);
       }, "byte summaries"},
      {"names not last", SetField<uint64_t>(sectionField(kRuns, false), h.sections[kNames].offset),
       "names not last"},
      {"junk after the names", [](std::string& b) { b += std::string(8, 'j'); }, "file size"},
      {"panel folded unterminated", [&](std::string& b) {
         b[h.sections[kPanelFolded].offset + h.sections[kPanelFolded].size - 1] = 'x';
       }, "panel names end"},
  };
  for (const Case& c : cases) {
    std::string bytes = valid;
    c.corrupt(bytes);
    Reseal(bytes);
    std::string why;
    EXPECT_FALSE(OpensAndReads(bytes, &why)) << c.what;
    EXPECT_EQ(why, c.reason) << c.what;
  }
}

// A changed letter in a name is a well-formed file: only its block's checksum refuses it.
TEST(DamagedIndex, AChangedNameByteIsRefusedByItsBlockChecksum) {
  std::string bytes = ValidIndex();
  bytes[HeaderOf(bytes).sections[kNames].offset + 2] ^= 1;
  testing::ResealHeader(bytes);
  std::string why;
  EXPECT_FALSE(OpensAndReads(bytes, &why));
  EXPECT_EQ(why, "names checksum");
  Reseal(bytes);  // the blocks too: the file is well formed and opens
  EXPECT_TRUE(OpensAndReads(bytes, &why)) << why;
}

// Checking blocks as searches reach them: the first search that finds a match in a damaged
// block fails, and so does every later one, as if the file had been refused when opened.
TEST(DamagedIndex, ADamagedNameBlockFoundLateFailsThatSearchAndEveryLaterOne) {
  IndexBuilder b({u'\\', u""});
  const FolderId folder = b.Add(Dir(b.AddRoot(u"C:\\"), u"data"));
  std::vector<std::u16string> names;
  for (int i = 0; i < 8000; ++i) {  // about two blocks of names
    std::string digits = std::to_string(10000 + i);
    names.push_back(u"file" + std::u16string(digits.begin(), digits.end()) + u".txt");
    b.Add(File(folder, names.back()));
  }
  std::string bytes = b.Finish();
  const Header h = HeaderOf(bytes);
  ASSERT_GE(h.sections[kBlocks].size / sizeof(BlockRecord), 2u);
  const BlockRecord second = *At<BlockRecord>(bytes, kBlocks, 1);
  bytes[h.sections[kNames].offset + second.end - 3] ^= 0x01;  // inside the last name
  auto index = std::make_unique<testing::OpenedIndex>();
  index->bytes = bytes;
  EXPECT_FALSE(IndexView::Open(index->bytes.data(), index->bytes.size()));  // checked at once
  index->view = IndexView::Open(index->bytes.data(), index->bytes.size(), nullptr, true);
  ASSERT_TRUE(index->view);

  struct Step {
    std::u16string query;
    size_t count;
    bool failed;
  };
  const Step steps[] = {
      {u"file10000", 1, false},  // first block only
      {u"nothing like it", 0, false},
      {u"file17999", 0, true},  // reaches the damaged block
      {u"file10000", 0, true},  // refused from now on
      {u".txt", 0, true},
  };
  for (const Step& step : steps) {
    SearchResults r = index->view->Search(step.query);
    EXPECT_EQ(r.FileCount(), step.count) << std::string(step.query.begin(), step.query.end());
    EXPECT_EQ(r.Failed(), step.failed) << std::string(step.query.begin(), step.query.end());
    EXPECT_FALSE(r.Get(2, 0));
  }
  EXPECT_TRUE(index->view->Damaged());
}

TEST(DamagedIndex, TruncatedAtEverySectionBoundaryIsRefused) {
  const std::string valid = ValidIndex();
  const Header h = HeaderOf(valid);
  std::vector<size_t> cuts = {0, 1, 7, 8, sizeof(Header) - 1, sizeof(Header), valid.size() - 1};
  for (const SectionRef& s : h.sections) {
    cuts.push_back(s.offset);
    cuts.push_back(s.offset + s.size / 2);
    cuts.push_back(s.offset + s.size);
  }
  for (size_t cut : cuts) {
    if (cut >= valid.size()) continue;
    EXPECT_FALSE(OpensAndReads(valid.substr(0, cut))) << cut;
    // A truncated file whose header was patched to its new size must still be refused.
    std::string patched = valid.substr(0, cut);
    if (patched.size() >= sizeof(Header)) {
      SetField<uint64_t>(offsetof(Header, fileSize), patched.size())(patched);
      Reseal(patched);
      std::string why;
      EXPECT_FALSE(OpensAndReads(patched, &why)) << "patched " << cut;
      EXPECT_FALSE(RefusedByChecksum(why)) << "patched " << cut << ": " << why;
    }
  }
}

TEST(DamagedIndex, RandomBytesNeverOpenAndRandomFlipsNeverCrash) {
  std::mt19937 random(20240611);
  for (size_t size : {size_t(0), size_t(5), sizeof(Header), size_t(4096), size_t(100000)}) {
    std::string bytes(size, '\0');
    for (char& c : bytes) c = char(random());
    EXPECT_FALSE(OpensAndReads(bytes)) << size;
    if (size >= sizeof(Header)) {
      std::memcpy(bytes.data(), kMagic, sizeof kMagic);  // a foreign file that looks like ours
      EXPECT_FALSE(OpensAndReads(bytes)) << size;
    }
  }
  // Resealed flips reach the structural checks and, when they pass them, every reader path.
  const std::string valid = ValidIndex();
  int opened = 0, refusedByStructure = 0;
  for (int round = 0; round < 400; ++round) {
    std::string bytes = valid;
    const size_t at = sizeof(Header) + random() % (valid.size() - sizeof(Header));
    bytes[at] = char(bytes[at] ^ (1 + random() % 255));
    EXPECT_FALSE(OpensAndReads(bytes)) << at;  // the checksums see every flip
    Reseal(bytes);
    std::string why;
    if (OpensAndReads(bytes, &why)) ++opened;  // a changed letter is still a valid file
    else if (!RefusedByChecksum(why)) ++refusedByStructure;
  }
  EXPECT_GT(opened, 0);
  EXPECT_GT(refusedByStructure, 0);
}

}  // namespace
}  // namespace trovix
