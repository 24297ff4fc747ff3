// The Windows Search question with hostile keys, and the rules that take its answer rows.
#include <gtest/gtest.h>

#include "startmenu/search/windows_search_query.h"

namespace menuvo::search {
namespace {

TEST(WindowsSearchQuery, TheTypedKeyStaysInsideItsQuotedPhrase) {
  const struct {
    const wchar_t* key;
    const wchar_t* inQuery;
  } cases[] = {
      {L"notes", L"'\"*notes*\"'"},
      {L"O'Brien", L"'\"*O''Brien*\"'"},                        // the apostrophe is a character
      {L"x') or (1=1", L"'\"*x'') or (1=1*\"'"},                // it cannot close the literal
      {L"100%", L"'\"*100%*\"'"},                               // percent signs and brackets stay
      {L"[draft]", L"'\"*[draft]*\"'"},
      {L"a\" OR \"b", L"'\"*a OR b*\"'"},                       // no way out of the phrase
      {L"*.txt?", L"'\"*.txt*\"'"},                             // no wildcards of the user's
      {L"tab\there", L"'\"*tabhere*\"'"},
  };
  for (const auto& c : cases) {
    const std::wstring query = BuildWindowsSearchQuery(kWindowsSearchTemplate, c.key);
    EXPECT_NE(query.find(std::wstring(L"CONTAINS(System.FileName,") + c.inQuery + L")"),
              std::wstring::npos)
        << query;
    EXPECT_EQ(query.find(L"%key%"), std::wstring::npos);
    EXPECT_TRUE(query.starts_with(L"SELECT TOP 20 System.FileName,System.ItemUrl FROM SYSTEMINDEX"));
    EXPECT_TRUE(query.ends_with(L"order by System.FileName,System.DateModified desc"));
  }
  EXPECT_EQ(BuildWindowsSearchQuery(L"%key%-%key%", L"a'b"), L"a''b-a''b");
}

TEST(WindowsSearchQuery, RowsBecomeFilesOnceEachAndOnlyWhenTheFileIsThere) {
  std::vector<ResultItem> added;
  WindowsSearchEnv env;
  env.icon = [](const std::wstring& path) { return path.find(L"noicon") == std::wstring::npos ? 3 : 0; };
  env.exists = [](const std::wstring& path) { return path.find(L"gone") == std::wstring::npos; };
  env.add = [&](ResultItem item) { added.push_back(std::move(item)); };
  std::set<std::wstring, NoCaseLess> seen;
  const struct {
    WindowsSearchRow row;
    bool taken;
  } rows[] = {
      {{L"file:C:/Users/bob/notes.txt", L"notes.txt"}, true},
      {{L"file:D:/copy/NOTES.TXT", L"NOTES.TXT"}, false},        // the same name again
      {{L"file:C:/Users/bob/README", L"README"}, false},         // no extension
      {{L"file:C:/gone/old.txt", L"old.txt"}, false},            // file missing
      {{L"file:C:/noicon/x.bin", L"x.bin"}, false},
      {{L"mapi://{S-1-5}/Inbox/mail.eml", L"mail.eml"}, false},  // not a local file
  };
  for (const auto& r : rows) {
    env.exists = [](const std::wstring& path) {
      return path.find(L"gone") == std::wstring::npos && path.find(L"mapi") == std::wstring::npos;
    };
    EXPECT_EQ(TakeWindowsSearchRow(r.row, seen, env), r.taken) << r.row.fileName;
  }
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(added[0].group, kGroupFiles);
  EXPECT_EQ(added[0].data.Path, L"C:\\Users\\bob\\notes.txt");
  EXPECT_EQ(added[0].data.Tag, L".txt");
}

}  // namespace
}  // namespace menuvo::search
