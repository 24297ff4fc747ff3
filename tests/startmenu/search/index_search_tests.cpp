// The index search's rules over a table of index results: programs first, the share of
// shortcuts and programs, the index program's own files, Control Panel and file budgets.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "startmenu/search/index_search.h"

namespace menuvo::search {
namespace {

using volume_index::IndexResult;

const std::wstring kStartMenu = L"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\";

struct FakeIndex {
  std::map<int, std::vector<IndexResult>> categories;
  std::vector<ResultItem> added;
  int heightBudget = 2000;
  bool stopAfterFirst = false;

  IndexSearchEnv Env() {
    IndexSearchEnv env;
    env.count = [this](int c) { return int(categories[c].size()); };
    env.result = [this](int c, int i) -> std::optional<IndexResult> {
      return categories[c].at(size_t(i));
    };
    env.exists = [](const std::wstring& path) { return path.find(L"gone") == std::wstring::npos; };
    env.displayName = [](const std::wstring&) { return std::wstring(); };
    env.shortcutIcon = [](const std::wstring&) { return 5; };
    env.extensionIcon = [](const std::wstring&) { return 7; };
    env.controlPanelImage = [](int number) { return 100 + number; };
    env.stop = [this] { return stopAfterFirst && !added.empty(); };
    env.add = [this](ResultItem item) { added.push_back(std::move(item)); };
    env.heightBudget = heightBudget;
    return env;
  }
  std::vector<std::wstring> Captions(int group) const {
    std::vector<std::wstring> out;
    for (const ResultItem& r : added)
      if (r.group == group) out.push_back(r.caption);
    return out;
  }
};

std::vector<IndexResult> Named(std::initializer_list<const wchar_t*> names, const std::wstring& folder) {
  std::vector<IndexResult> out;
  for (const wchar_t* n : names) out.push_back({n, folder, 1});
  return out;
}

TEST(IndexSearch, FiveShortcutsLeaveRoomForOneProgramOfEachCategory) {
  FakeIndex index;
  index.categories[5] = Named({L"Note A.lnk", L"Note B.lnk", L"Note C.lnk"}, kStartMenu);
  index.categories[4] = Named({L"My Note.lnk", L"Old Note.lnk", L"Extra Note.lnk"}, kStartMenu);
  index.categories[7] = Named({L"notepad.exe", L"notes.exe"}, L"C:\\Windows\\");
  index.categories[6] = Named({L"keynote.exe", L"denote.exe"}, L"C:\\Tools\\");
  RunIndexSearch(index.Env());
  EXPECT_EQ(index.Captions(kGroupPrograms),
            (std::vector<std::wstring>{L"Note A", L"Note B", L"Note C", L"My Note", L"Old Note",
                                       L"notepad.exe", L"keynote.exe"}));
  EXPECT_EQ(index.added.front().data.Tag, kTagShortcut);
  EXPECT_EQ(index.added.front().data.Path, kStartMenu + L"Note A.lnk");
  EXPECT_EQ(index.added.back().data.Tag, kTagProgram);
}

TEST(IndexSearch, WithoutShortcutsProgramsTakeThreeThenOneAndSkipTheirOwnAndTemporaryOnes) {
  FakeIndex index;
  index.categories[5] = Named({L"Elsewhere.lnk"}, L"C:\\Users\\bob\\Desktop\\");  // not a Start Menu
  index.categories[4] = Named({L"Gone.lnk"}, kStartMenu + L"gone\\");             // file missing
  index.categories[7] = Named({L"Tasquel.exe", L"tas1.exe", L"TASQUEL.EXE", L"tas2.exe", L"tas3.exe",
                               L"tas4.exe"},
                              L"C:\\Program Files\\Zorvik\\");
  index.categories[6] = {{L"setup_tas.exe", L"C:\\Users\\bob\\AppData\\Local\\Temp\\", 1},
                         {L"tas1.exe", L"D:\\Copy\\", 1},
                         {L"mytas.exe", L"D:\\", 1},
                         {L"other_tas.exe", L"D:\\", 1}};
  RunIndexSearch(index.Env());
  EXPECT_EQ(index.Captions(kGroupPrograms),
            (std::vector<std::wstring>{L"tas1.exe", L"tas2.exe", L"tas3.exe", L"mytas.exe"}));
}

TEST(IndexSearch, ControlPanelTakesThreeAndFilesFollowWithinTheHeightBudget) {
  FakeIndex index;
  index.heightBudget = 25 * 9;
  index.categories[9] = {{L"Mouse", L"control.exe /name Microsoft.Mouse", 14}};
  index.categories[8] = {{L"A mouse", L"cmd a", 1}, {L"B mouse", L"cmd b", 2}, {L"C mouse", L"cmd c", 3}};
  index.categories[10] = Named({L"m1.txt", L"m2.txt", L"m3.txt", L"m4.txt", L"m5.txt"}, L"C:\\Users\\bob\\Documents\\");
  index.categories[3] = Named({L"mgone.txt", L"mx.txt", L"my.txt"}, L"C:\\data\\");
  RunIndexSearch(index.Env());
  EXPECT_EQ(index.Captions(kGroupControlPanel),
            (std::vector<std::wstring>{L"Mouse", L"A mouse", L"B mouse"}));
  const ResultItem& mouse = index.added.front();
  EXPECT_EQ(mouse.data.Path, L"control.exe /name Microsoft.Mouse");
  EXPECT_EQ(mouse.data.Tag, kTagControl);
  EXPECT_EQ(mouse.image, 114);
  // Control Panel uses 4 rows of 9; the Files header and its rows take the other 5.
  EXPECT_EQ(index.Captions(kGroupFiles), (std::vector<std::wstring>{L"m1.txt", L"m2.txt", L"m3.txt", L"m4.txt"}));
  index.added.clear();
  index.heightBudget = 25 * 12;
  RunIndexSearch(index.Env());
  EXPECT_EQ(index.Captions(kGroupFiles),  // at most four user files; missing files are skipped
            (std::vector<std::wstring>{L"m1.txt", L"m2.txt", L"m3.txt", L"m4.txt", L"mx.txt", L"my.txt"}));
}

TEST(IndexSearch, AStopEndsTheSearchBeforeItsNextResult) {
  FakeIndex index;
  index.stopAfterFirst = true;
  index.categories[7] = Named({L"a.exe", L"b.exe"}, L"C:\\");
  index.categories[9] = {{L"Mouse", L"x", 14}};
  RunIndexSearch(index.Env());
  EXPECT_EQ(index.added.size(), 1u);
}

}  // namespace
}  // namespace menuvo::search
