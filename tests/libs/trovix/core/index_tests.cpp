/*
 * Builds small indexes with IndexBuilder, opens their bytes through OpenBytes and checks what
 * IndexView::Search puts in each numbered category and in what order. All flattens results to
 * narrow strings, so expected values are plain ASCII with each non-ASCII unit shown as '?'. The
 * search tests cover ranking, case folding beyond ASCII, ranking past a first batch and agreement
 * between Search and SearchByScan. The build tests cover user-folder detection, excluded
 * extensions, order of addition and UTF-8 input. Each index is fully added to before Finish, and
 * only the bytes Finish returns are opened.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "test_index.h"

namespace trovix {
namespace {

using testing::Dir;
using testing::File;
using testing::OpenBytes;

std::string Narrow(const std::u16string& s) {
  std::string out;
  for (char16_t c : s) out += c < 0x80 ? char(c) : '?';
  return out;
}

// Every result of a category, in ranked order, as "folder+name" (Control Panel: "number name").
std::vector<std::string> All(SearchResults& results, int category) {
  // Walks indexes up to Count and stops at the first empty Get, so a Count that overstates what
  // Get delivers shows up as a shorter list rather than a crash.
  std::vector<std::string> out;
  for (size_t i = 0; i < results.Count(category); ++i) {
    auto r = results.Get(category, i);
    if (!r) break;
    // In these categories folder carries the command given to AddControlPanel, as the expected "7
    // Desktop Notes -> notes.exe" shows.
    if (category == 8 || category == 9)
      out.push_back(std::to_string(r->number) + " " + Narrow(r->name) + " -> " + Narrow(r->folder));
    else
      out.push_back(Narrow(r->folder + r->name));
  }
  return out;
}

// A small Windows-like volume.
std::string SampleVolume() {
  // The second value is the profiles folder, as the profiles test below shows, so bob becomes a
  // user profile here.
  IndexBuilder b({u'\\', u"C:\\Users"});
  const FolderId c = b.AddRoot(u"C:\\");
  const FolderId windows = b.Add(Dir(c, u"Windows"));
  const FolderId system32 = b.Add(Dir(windows, u"System32"));
  b.Add(File(windows, u"notepad.exe"));
  b.Add(File(system32, u"notepad.exe"));
  b.Add(File(system32, u"NOTEPAD.MSC"));
  b.Add(File(system32, u"shnotes.exe"));
  // Each Add returns the id of the folder it created, so nesting the calls builds the five-level
  // chain with the innermost call made first.
  const FolderId programs = b.Add(Dir(b.Add(Dir(b.Add(Dir(b.Add(Dir(b.Add(Dir(c, u"ProgramData")),
      u"Microsoft")), u"Windows")), u"Start Menu")), u"Programs"));
  b.Add(File(programs, u"Notepad.lnk"));
  const FolderId users = b.Add(Dir(c, u"Users"));
  const FolderId bob = b.Add(Dir(users, u"bob"));
  const FolderId documents = b.Add(Dir(bob, u"Documents"));
  const FolderId desktop = b.Add(Dir(bob, u"Desktop"));
  const FolderId appData = b.Add(Dir(bob, u"AppData"));
  // The times 100, 300 and 200 set the order expected in category 10: Notes.txt, then
  // notes-draft.txt, then old notes.txt, even though old notes.txt is shorter than
  // notes-draft.txt.
  b.Add(File(documents, u"old notes.txt", 100));
  b.Add(File(documents, u"Notes.txt", 300));
  const FolderId drafts = b.Add(Dir(documents, u"Drafts"));
  b.Add(File(drafts, u"notes-draft.txt", 200));
  b.Add(File(desktop, u"Notepad.lnk"));
  b.Add(File(appData, u"notes.db"));
  const FolderId data = b.Add(Dir(c, u"data"));
  b.Add(File(data, u"keynotes.txt"));
  b.Add(File(data, u"notes.db"));
  b.Add(Dir(c, u"Notebooks"));
  b.AddControlPanel(19, u"Programs and Features", u"control.exe /name Microsoft.ProgramsAndFeatures");
  b.AddControlPanel(7, u"Desktop Notes", u"notes.exe");
  b.AddControlPanel(30, u"Take notes", u"notes.exe /new");
  return b.Finish();
}

using Expected = std::map<int, std::vector<std::string>>;

// Each case checks only the categories listed in its map. An empty vector passes only if Count is
// zero or the first Get yields nothing.
TEST(IndexSearch, PutsEachMatchInItsCategoryRankedShorterAndCloserFirst) {
  auto index = OpenBytes(SampleVolume());
  ASSERT_TRUE(index->view);
  const struct {
    std::u16string query;
    Expected expected;
  } cases[] = {
      {u"NOTE",
       {{3, {"C:\\Notebooks", "C:\\Users\\bob\\AppData\\notes.db", "C:\\data\\notes.db"}},
        {2, {"C:\\data\\keynotes.txt"}},
        {5, {"C:\\Users\\bob\\Desktop\\Notepad.lnk",
             "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Notepad.lnk"}},
        {7, {"C:\\Windows\\notepad.exe", "C:\\Windows\\System32\\notepad.exe",
             "C:\\Windows\\System32\\NOTEPAD.MSC"}},
        {6, {"C:\\Windows\\System32\\shnotes.exe"}},
        {10, {"C:\\Users\\bob\\Documents\\Notes.txt",
              "C:\\Users\\bob\\Documents\\Drafts\\notes-draft.txt",
              "C:\\Users\\bob\\Documents\\old notes.txt"}},
        {9, {}},
        {8, {"30 Take notes -> notes.exe /new", "7 Desktop Notes -> notes.exe"}}}},
      {u"programs",
       {{3, {"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs"}},
        {9, {"19 Programs and Features -> control.exe /name Microsoft.ProgramsAndFeatures"}},
        {8, {}}}},
      {u".LNK", {{4, {"C:\\Users\\bob\\Desktop\\Notepad.lnk",
                      "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Notepad.lnk"}},
                 {5, {}}}},
      {u"zzz", {{2, {}}, {3, {}}, {4, {}}, {5, {}}, {6, {}}, {7, {}}, {8, {}}, {9, {}}, {10, {}}}},
      {u"", {{2, {}}, {3, {}}, {7, {}}, {9, {}}, {10, {}}}},
  };
  for (const auto& c : cases) {
    SearchResults results = index->view->Search(c.query);
    for (const auto& [category, paths] : c.expected)
      EXPECT_EQ(All(results, category), paths) << Narrow(c.query) << " category " << category;
  }
}

// Folding must reach past ASCII: É and Ü match é and ü, the Kelvin sign matches K, and Cyrillic
// capitals match lower case. A lone low surrogate must not stop a match on the name's ASCII start.
// A query matching the start of a name is expected in 3, and one matching inside it in 2.
TEST(IndexSearch, MatchesIgnoringCaseBeyondAscii) {
  IndexBuilder b({u'/', u""});
  const FolderId root = b.AddRoot(u"/v");
  b.Add(File(root, u"Caf\u00c9 M\u00dcNCHEN.txt"));
  b.Add(File(root, u"\u212Aelvin.dat"));
  b.Add(File(root, u"\u041C\u043E\u0441\u043A\u0432\u0430.doc"));  // Москва
  b.Add(File(root, u"lone\xDC00.bin"));
  auto index = OpenBytes(b.Finish());
  ASSERT_TRUE(index->view);
  const struct {
    std::u16string query;
    int category;
    std::u16string name;
  } cases[] = {
      {u"caf\u00e9 m\u00fcn", 3, u"Caf\u00c9 M\u00dcNCHEN.txt"},
      {u"KELVIN", 3, u"\u212Aelvin.dat"},
      {u"\u043C\u041E\u0421\u041A", 3, u"\u041C\u043E\u0441\u043A\u0432\u0430.doc"},
      {u"\u0432\u0430.DOC", 2, u"\u041C\u043E\u0441\u043A\u0432\u0430.doc"},
      {u"LONE", 3, u"lone\xDC00.bin"},
  };
  for (const auto& c : cases) {
    SearchResults r = index->view->Search(c.query);
    ASSERT_EQ(r.Count(c.category), 1u) << Narrow(c.query);
    EXPECT_TRUE(r.Get(c.category, 0)->name == c.name) << Narrow(c.query);
    EXPECT_TRUE(r.Get(c.category, 0)->folder == u"/v/");
    // The four names are distinct, so a FileCount of 1 means exactly one file matched each query.
    EXPECT_EQ(r.FileCount(), 1u);
  }
}

TEST(IndexSearch, CountsEveryOccurrenceOnceAndRanksLazilyBeyondTheFirstBatch) {
  IndexBuilder b({u'/', u""});
  const FolderId root = b.AddRoot(u"/r/");
  std::vector<std::u16string> names;
  for (int i = 0; i < 300; ++i) {
    // (i * 7919) % 97 spreads lengths over 1..97 out of order; for example, i = 1 gives 62 and a
    // length of 63. Since 97 and 26 share no factor, the length and the letter together differ for
    // every i below 300.
    std::u16string name(size_t(1 + (i * 7919) % 97), u'x');  // lengths in shuffled order
    name += u"-" + std::u16string(1, char16_t(u'a' + i % 26)) + u"-xx";
    names.push_back(name);
    b.Add(File(root, name));
  }
  b.Add(File(root, u"nothing.doc"));
  auto index = OpenBytes(b.Finish());
  ASSERT_TRUE(index->view);
  // Every generated name starts with x, so the upper-case "X" puts all 300 in category 3 and none
  // in 2, though most also hold x further in. nothing.doc holds no x.
  SearchResults r = index->view->Search(u"X");
  ASSERT_EQ(r.Count(3), 300u);
  EXPECT_EQ(r.Count(2), 0u);
  size_t previous = 0;
  // Reading all 300 goes past the first ranked batch, so non-decreasing lengths show that ranking
  // done on demand continues the same order.
  for (size_t i = 0; i < r.Count(3); ++i) {
    const auto result = r.Get(3, i);
    ASSERT_TRUE(result);
    EXPECT_GE(result->name.size(), previous) << i;
    previous = result->name.size();
  }
  // 300 is one past the end, and 11 and -1 are outside the category range; each must yield an
  // empty result.
  EXPECT_FALSE(r.Get(3, 300));
  EXPECT_FALSE(r.Get(11, 0));
  EXPECT_FALSE(r.Get(-1, 0));
}

// One-byte queries are answered from what the build worked out; reading every name must give
// the same counts and the same ranked results in every category, beyond the stored few too.
TEST(IndexSearch, OneByteQueriesGiveWhatReadingEveryNameGives) {
  IndexBuilder b({u'\\', u"C:\\Users"});
  const FolderId c = b.AddRoot(u"C:\\");
  const FolderId docs = b.Add(Dir(b.Add(Dir(b.Add(Dir(c, u"Users")), u"ann")), u"Documents"));
  const FolderId deep = b.Add(Dir(b.Add(Dir(c, u"Program Files")), u"Tools"));
  const char16_t* endings[] = {u".txt", u".lnk", u".exe", u".MSC", u"", u".Dll"};
  for (int i = 0; i < 400; ++i) {
    std::u16string name;
    // Each name gets 1 + (i * 37) % 11 lower-case letters, and six endings cycle, among them an
    // empty one and mixed-case ones. Every ninth name gets a "Zeta " prefix and a non-ASCII tail.
    for (int k = 0; k < 1 + (i * 37) % 11; ++k) name += char16_t(u'a' + (i * 7 + k * 13) % 26);
    name += endings[i % 6];
    if (i % 9 == 0) name = u"Zeta " + name + u" \u00e9t\u00e9";
    // Parents cycle through the user's Documents, a folder outside the profiles and the root.
    // Times run from 1000 to 1499, so depth, user-folder placement and time all vary.
    b.Add(File(i % 3 == 0 ? docs : i % 3 == 1 ? deep : c, name, 1000 + (i * 7919) % 500));
  }
  const std::string sample = SampleVolume();
  for (const std::string& bytes : {sample, b.Finish()}) {
    auto index = OpenBytes(bytes);
    ASSERT_TRUE(index->view);
    // Every ASCII unit from 1 to 127, including separators, space and control characters, is tried
    // as a one-unit query.
    for (char16_t byte = 1; byte < 0x80; ++byte) {
      const std::u16string query(1, byte);
      SearchResults stored = index->view->Search(query);
      SearchResults scanned = index->view->SearchByScan(query);
      // Categories below 2 are never compared.
      for (int category = 2; category < kCategoryCount; ++category)
        EXPECT_EQ(All(stored, category), All(scanned, category)) << char(byte) << " " << category;
    }
  }
}

TEST(IndexBuild, RootsInsideTheProfilesFolderKnowTheUsersOwnFolders) {
  IndexBuilder b({u'\\', u"C:\\Users"});
  const struct {
    std::u16string root;
    std::u16string sub;  // empty: the file is directly in the root
    int category;
  } cases[] = {
      {u"C:\\Users\\bob", u"Documents", 10},
      {u"c:\\users\\ann\\Music\\", u"", 10},
      {u"C:\\Users\\ann\\Music\\Live", u"", 10},
      {u"C:\\Users\\ann\\AppData", u"", 3},
      {u"C:\\Users", u"Documents", 3},  // a profile named Documents holds no user folder
      {u"D:\\Users\\bob", u"Documents", 3},
  };
  std::vector<std::u16string> names;
  for (size_t i = 0; i < std::size(cases); ++i) {
    FolderId folder = b.AddRoot(cases[i].root);
    // An empty sub puts the file straight into the root, so the root path itself is tested against
    // the profiles folder.
    if (!cases[i].sub.empty()) folder = b.Add(Dir(folder, cases[i].sub));
    names.push_back(u"case" + std::u16string(1, char16_t(u'a' + i)) + u".txt");
    b.Add(File(folder, names.back(), 100));
  }
  auto index = OpenBytes(b.Finish());
  ASSERT_TRUE(index->view);
  for (size_t i = 0; i < std::size(cases); ++i) {
    // Matching against the profiles folder ignores case and a trailing separator, and any depth
    // below a user folder counts. AppData, the profiles folder itself and another drive's Users
    // folder give category 3.
    SearchResults r = index->view->Search(names[i]);
    EXPECT_EQ(r.Count(cases[i].category), 1u) << i;
    EXPECT_EQ(r.FileCount(), 1u) << i;
  }
}

TEST(IndexBuild, LeavesOutExcludedExtensionsOfFilesOnly) {
  IndexBuilder b({u'\\', u""});
  const FolderId root = b.AddRoot(u"D:\\");
  // The list is split on '|' and matched without regard to case, as B.DLL and c.sys both being
  // left out shows. The empty item does not exclude the file named dll, which has no extension.
  b.SetExcludedExtensions(u"dll|SYS||mui");
  b.Add(File(root, u"a.dll"));
  b.Add(File(root, u"B.DLL"));
  b.Add(File(root, u"c.sys"));
  b.Add(File(root, u"d.dllx"));
  b.Add(File(root, u"dll"));
  const FolderId folder = b.Add(Dir(root, u"e.dll"));
  // Exclusion applies to files only, so the folder e.dll gets a real id. Files inside it are
  // filtered by their own extension.
  EXPECT_NE(folder, kNoFolder);
  b.Add(File(folder, u"f.mui"));
  b.Add(File(folder, u"g.txt"));
  auto index = OpenBytes(b.Finish());
  ASSERT_TRUE(index->view);
  // An empty query reports no files at all, not every file.
  SearchResults r = index->view->Search(u"");
  EXPECT_EQ(r.FileCount(), 0u);
  std::vector<std::string> found;
  // For each query, category 2 paths come before category 3 paths, so a path that several queries
  // match appears once per query.
  for (const char16_t* q : {u"a.", u"b.", u"c.", u"d.", u"dll", u"e.", u"f.", u"g."}) {
    SearchResults s = index->view->Search(q);
    for (int c : {2, 3})
      for (const std::string& p : All(s, c)) found.push_back(p);
  }
  EXPECT_EQ(found, (std::vector<std::string>{"D:\\d.dllx", "D:\\e.dll", "D:\\d.dllx",
                                             "D:\\dll", "D:\\e.dll", "D:\\e.dll\\g.txt"}));
}

TEST(IndexBuild, RoundTripsRootsFoldersAndEntriesWhateverTheOrderOfAddition) {
  IndexBuilder b({u'\\', u""});
  const FolderId c = b.AddRoot(u"C:\\");
  const FolderId d = b.AddRoot(u"D:");
  const FolderId a = b.Add(Dir(c, u"Alpha"));
  b.Add(File(d, u"one.TXT"));
  const FolderId beta = b.Add(Dir(a, u"\u0392\u03AD\u03C4\u03B1"));  // Βέτα: exception
  b.Add(File(c, u"two.txt"));
  b.Add(File(beta, u"THREE.txt"));
  b.Add(File(a, u"four.txt"));
  // A parent never returned by the builder makes Add return kNoFolder and add nothing. EntryCount
  // therefore stays at the six real entries, which exclude the two roots.
  EXPECT_EQ(b.Add(File(99, u"orphan.txt")), kNoFolder);
  EXPECT_EQ(b.EntryCount(), 6u);
  auto index = OpenBytes(b.Finish());
  ASSERT_TRUE(index->view);
  // The four folders are the two roots, Alpha and the Greek folder.
  EXPECT_EQ(index->view->FolderCount(), 4u);
  EXPECT_EQ(index->view->NameCount(), 6u);
  const std::pair<std::u16string, std::string> cases[] = {
      {u"one", "D:\\one.TXT"},
      {u"two", "C:\\two.txt"},
      {u"three", "C:\\Alpha\\????\\THREE.txt"},
      {u"four", "C:\\Alpha\\four.txt"},
      {u"alpha", "C:\\Alpha"},
  };
  for (const auto& [query, path] : cases) {
    SearchResults r = index->view->Search(query);
    ASSERT_EQ(r.Count(3), 1u) << path;
    EXPECT_EQ(All(r, 3)[0], path);
  }
  // A lower-case partial Greek query must match the folder added in capitals.
  SearchResults r = index->view->Search(u"\u03B2\u03AD\u03C4");
  ASSERT_EQ(r.Count(3), 1u);
  EXPECT_TRUE(r.Get(3, 0)->name == u"\u0392\u03AD\u03C4\u03B1");
}

TEST(IndexBuild, NamesGivenInUtf8MakeTheSameFileAsInUtf16) {
  struct Entry {
    int parent;  // index of an earlier folder case; -1 for the root
    bool folder;
    std::string utf8;
    std::u16string utf16;
    int64_t time;
  };
  const Entry cases[] = {
      {-1, true, "Users", u"Users", 0},
      {0, true, "bob", u"bob", 0},
      {1, true, "Documents", u"Documents", 0},
      {2, false, "Report.TXT", u"Report.TXT", 1700000000},
      {2, false, "Notes.LNK", u"Notes.LNK", 5},
      {-1, false, "Setup.Exe", u"Setup.Exe", 0},
      {-1, false, "tool.msc", u"tool.msc", 0},
      {-1, false, "B.DLL", u"B.DLL", 0},      // excluded
      {-1, true, "plugins.dll", u"plugins.dll", 0},  // a folder: kept
      {-1, false, "Caf\xC3\xA9.txt", u"Caf\u00E9.txt", 0},
      {-1, true, "\xCE\x92\xCE\xAD\xCF\x84\xCE\xB1", u"\u0392\u03AD\u03C4\u03B1", 0},
      {10, false, "link.LN\xE2\x84\xAA", u"link.LN\u212A", 0},  // Kelvin sign folds to k
      {-1, false, "\xFF.txt", u"\uFFFD.txt", 0},  // invalid UTF-8 reads as U+FFFD
      {-1, false, "", u"", 0},                    // dropped
      {-1, false, std::string("a\0b.txt", 7), std::u16string(u"a\0b.txt", 7), 0},  // dropped
      {-1, false, ".hidden", u".hidden", 0},
  };
  // Builds the same entries once through AddUtf8 and once through Add; the two Finish outputs must
  // be equal byte for byte.
  auto build = [&](bool utf8) {
    IndexBuilder b({u'/', u"/Users"});
    b.SetExcludedExtensions(u"dll|sys");
    // Holds one id per case, file or folder alike, so a parent field indexes cases directly; case
    // 10 is the Greek folder.
    std::vector<FolderId> folders;
    const FolderId root = b.AddRoot(u"/");
    for (const Entry& e : cases) {
      // AddUtf8 reads the name it is given, never the entry's.
      const std::u16string_view name = utf8 ? std::u16string_view(u"ignored") : e.utf16;
      // Attributes are kAttributeDirectory or 0x20, size is 0 and the case's time passes through,
      // so only the name source differs between the two builds.
      const EntryInfo info{name, e.parent < 0 ? root : folders[size_t(e.parent)],
                           e.folder ? kAttributeDirectory : 0x20u, 0, e.time};
      folders.push_back(utf8 ? b.AddUtf8(e.utf8, info) : b.Add(info));
    }
    return b.Finish();
  };
  const std::string fromUtf8 = build(true);
  EXPECT_TRUE(fromUtf8 == build(false));
  auto index = OpenBytes(fromUtf8);
  ASSERT_TRUE(index->view);
  // Of the 16 cases, 13 remain; the name read as U+FFFD and .hidden are kept.
  EXPECT_EQ(index->view->NameCount(), std::size(cases) - 3);  // excluded, empty, holding a zero
  // User-folder detection also works with '/' paths, placing Report.TXT in category 10.
  SearchResults report = index->view->Search(u"report");
  EXPECT_EQ(All(report, 10), (std::vector<std::string>{"/Users/bob/Documents/Report.TXT"}));
}

}  // namespace
}  // namespace trovix
