// The search's small rules: web addresses, where path completion lists, the height budgets
// and the known tools.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "startmenu/search/search_rules.h"

namespace menuvo::search {
namespace {

TEST(SearchRules, WebAddressesAreTakenByTheirStartInAnyCase) {
  const struct {
    const wchar_t* text;
    bool web;
  } cases[] = {{L"www.", true},       {L"  WWW.example.org ", true}, {L"http://x", true},
               {L"HTTP:", true},      {L"https://x", false},         {L"ww.x", false},
               {L"notepad www.", false}, {L"", false}};
  for (const auto& c : cases) EXPECT_EQ(IsWebAddress(c.text), c.web) << c.text;
}

TEST(SearchRules, PathCompletionListsTheFolderWithThePrefixTyped) {
  const std::set<std::wstring> folders = {L"C:\\", L"C:\\Windows", L"C:\\Windows\\",
                                          L"C:/", L"C:\\Users\\"};
  auto exists = [&](const std::wstring& path) { return folders.count(path) > 0; };
  const struct {
    const wchar_t* key;
    bool completes;
    const wchar_t* folder;
    const wchar_t* prefix;
  } cases[] = {
      {L"C:\\", true, L"C:\\", L""},
      {L"C:\\Win", true, L"C:\\", L"Win"},
      {L"C:\\Windows", true, L"C:\\", L"Windows"},   // an existing folder still completes its name
      {L"C:\\Windows\\", true, L"C:\\Windows\\", L""},
      {L"C:\\Users\\bo", true, L"C:\\Users\\", L"bo"},
      {L"C:\\Nowhere\\x", false, L"", L""},
      {L"notepad", false, L"", L""},
      {L"C:/", false, L"", L""},                     // forward slashes are no path here
  };
  for (const auto& c : cases) {
    const auto target = FindCompletionTarget(c.key, exists);
    ASSERT_EQ(target.has_value(), c.completes) << c.key;
    if (!target) continue;
    EXPECT_EQ(target->folder, c.folder) << c.key;
    EXPECT_EQ(target->prefix, c.prefix) << c.key;
  }
  EXPECT_TRUE(TakesCompletionName(L"Windows", L"wIN"));
  EXPECT_TRUE(TakesCompletionName(L"anything", L""));
  EXPECT_FALSE(TakesCompletionName(L"Users", L"win"));
}

TEST(SearchRules, HeightBudgetsCountAGroupWhenItHasRowsOrIsBeingFilled) {
  GroupCounts counts{};
  EXPECT_EQ(HeightNeededA(counts, -1), 0);
  EXPECT_EQ(HeightNeededA(counts, kGroupPrograms), 25);  // its header
  counts[kGroupPrograms] = 3;
  counts[kGroupControlPanel] = 1;
  counts[kGroupDocuments] = 2;  // not part of A
  EXPECT_EQ(HeightNeededA(counts, kGroupFiles), 25 * 4 + 25 * 2 + 25);
  EXPECT_EQ(HeightNeededB(counts, kGroupFiles), 25 * 4 + 25 * 2 + 25 * 3 + 25);
}

TEST(SearchRules, AKnownToolIsFoundByItsNameWithoutExtension) {
  const auto& tools = KnownToolNames();
  EXPECT_EQ(tools.size(), 25u);
  EXPECT_EQ(FindKnownTool(L"notepad", tools), L"notepad.exe");
  EXPECT_EQ(FindKnownTool(L"NOTEPAD", tools), L"notepad.exe");
  EXPECT_EQ(FindKnownTool(L"services", tools), L"services.msc");
  EXPECT_EQ(FindKnownTool(L"regedit.txt", tools), L"regedit.exe");  // the extension is replaced
  EXPECT_EQ(FindKnownTool(L"wordpad", tools), L"");
  EXPECT_EQ(FindKnownTool(L"notepad", {}), L"");  // before the index reader ran
}

TEST(SearchRules, ADesktopIniNamesShortcutsInAnyCaseAndResolvesIndirectNames) {
  auto resolve = [](const std::wstring& v) {
    return v.starts_with(L"@") ? (v == L"@shell32.dll,-22067" ? L"Command Prompt" : L"") : v;
  };
  const std::wstring section{L"Command Prompt.lnk=@shell32.dll,-22067\0"
                             L"notepad.LNK = Editor \0"
                             L"gone.lnk=@missing.dll,-1\0"
                             L"no value line\0"
                             L"=Nameless\0", 110};
  const auto names = ParseLocalizedFileNames(section, resolve);
  EXPECT_EQ(names, (std::map<std::wstring, std::wstring>{{L"COMMAND PROMPT.LNK", L"Command Prompt"},
                                                         {L"NOTEPAD.LNK", L"Editor"}}));
  EXPECT_TRUE(ParseLocalizedFileNames(L"", resolve).empty());
}

}  // namespace
}  // namespace menuvo::search
