/*
 * Turns the index's held category results into menu result items in a fixed order, passing each
 * one straight to env.add. IndexSearch carries state from one phase to the next. seen_ holds names
 * compared without case, so a program appears only once. taken_ is shared by shortcuts and
 * programs, and counts_ tracks each group, which FileFits uses to stop file results at the height
 * budget. Every phase checks env.stop() between reads.
 */
#include "startmenu/search/index_search.h"

#include <set>

#include "common/text/text.h"
#include "common/win/files.h"

namespace menuvo::search {
namespace {

using volume_index::Category;
using volume_index::IndexResult;

constexpr wchar_t kStartMenuFragment[] = L"\\Microsoft\\Windows\\Start Menu\\";
constexpr wchar_t kTempFragment[] = L"\\AppData\\Local\\Temp\\";
// taken_ already includes the shortcuts: after 3 shortcuts the first program makes ++taken_ equal
// 4, and since 4 < 3 is false it stops after one program; with no shortcuts it stops after three.
constexpr int kProgramsStopAt = 3;   // a program category stops once this many were taken
// The second program category is read only while fewer than 8 shortcuts and programs have been
// taken.
constexpr int kSecondCategoryBelow = 8;

using SeenNames = std::set<std::wstring, NoCaseLess>;

std::wstring WithoutExtension(const std::wstring& name) {
  const size_t dot = name.find_last_of(L'.');
  return dot == std::wstring::npos ? name : name.substr(0, dot);
}

// Reads one category in order until read returns false or a stop is asked.
template <typename Read>
void ReadCategory(const IndexSearchEnv& env, int category, Read&& read) {
  // The count is read once, and a missing result ends the category early.
  const int n = env.count(category);
  for (int i = 0; i < n && !env.stop(); ++i) {
    const std::optional<IndexResult> hit = env.result(category, i);
    if (!hit) break;
    if (!read(*hit)) break;
  }
}

class IndexSearch {
 public:
  explicit IndexSearch(const IndexSearchEnv& env) : env_(env) {
    // The search-index program and its helper are no results of a search.
    seen_.insert(L"Tasquel.exe");
    seen_.insert(L"QelAntivirusFix.exe");
  }

  void Run() {
    Shortcuts();
    Programs();
    if (!env_.stop()) {
      // The copy wraps add, so Control Panel results count in counts_ and FileFits allows for
      // their height.
      IndexSearchEnv counted = env_;
      counted.add = [this](ResultItem item) {
        ++counts_[kGroupControlPanel];
        env_.add(std::move(item));
      };
      AddControlPanelResults(counted);
    }
    if (!env_.stop()) UserFiles();
    if (!env_.stop()) OtherFiles();
  }

 private:
  void Add(int group, std::wstring caption, std::wstring path, const wchar_t* tag, int image) {
    ++counts_[size_t(group)];
    env_.add(ResultItem{group, std::move(caption), TPingMsg{std::move(path), tag}, image});
  }

  void Shortcuts() {
    for (int category : {Category::kShortcutsBeginning, Category::kShortcutsContaining}) {
      if (taken_ >= kMaxShortcuts || env_.stop()) return;
      ReadCategory(env_, category, [&](const IndexResult& hit) {
        const std::wstring path = hit.folder + hit.name;
        // Only shortcuts in a Start Menu folder whose name has not been seen and whose file still
        // exists are added; the name is marked seen only once it is added.
        if (FolderContains(hit.folder, kStartMenuFragment) && !seen_.count(hit.name) &&
            env_.exists(path)) {
          std::wstring caption = env_.displayName(path);
          if (caption.empty()) caption = WithoutExtension(hit.name);
          seen_.insert(hit.name);
          Add(kGroupPrograms, std::move(caption), path, kTagShortcut, env_.shortcutIcon(path));
          ++taken_;
        }
        // Reaching kMaxShortcuts returns false and ends the category; the outer loop then returns.
        return taken_ < kMaxShortcuts;
      });
    }
  }

  void Programs() {
    for (int category : {Category::kProgramsBeginning, Category::kProgramsContaining}) {
      if (env_.stop()) return;
      if (category == Category::kProgramsContaining && taken_ >= kSecondCategoryBelow) return;
      ReadCategory(env_, category, [&](const IndexResult& hit) {
        // Programs in a Temp folder, and names already taken, are skipped while reading goes on.
        if (FolderContains(hit.folder, kTempFragment) || seen_.count(hit.name)) return true;
        seen_.insert(hit.name);
        Add(kGroupPrograms, hit.name, hit.folder + hit.name, kTagProgram,
            env_.extensionIcon(hit.name));
        return ++taken_ < kProgramsStopAt;
      });
    }
  }

  bool FileFits() const {
    // Tests one more file row on a copy of the counts, so nothing changes until the file is
    // actually added.
    GroupCounts next = counts_;
    ++next[kGroupFiles];
    return HeightNeededB(next, kGroupFiles) <= env_.heightBudget;
  }

  void UserFiles() {
    int added = 0;
    ReadCategory(env_, Category::kUserFiles, [&](const IndexResult& hit) {
      if (!FileFits()) return false;
      Add(kGroupFiles, hit.name, hit.folder + hit.name, kTagIndexFile, env_.extensionIcon(hit.name));
      // At most kMaxUserFiles (4) user files, fewer when the height budget runs out first.
      return ++added < kMaxUserFiles;
    });
  }

  void OtherFiles() {
    for (int category : {Category::kFilesBeginning, Category::kFilesContaining}) {
      if (!FileFits() || env_.stop()) return;
      ReadCategory(env_, category, [&](const IndexResult& hit) {
        if (!FileFits()) return false;
        const std::wstring path = hit.folder + hit.name;
        // Files that no longer exist are skipped; only the height budget limits this phase.
        if (env_.exists(path))
          Add(kGroupFiles, hit.name, path, kTagIndexFile, env_.extensionIcon(hit.name));
        return true;
      });
    }
  }

  const IndexSearchEnv& env_;
  SeenNames seen_;
  GroupCounts counts_{};
  int taken_ = 0;  // shortcuts and programs together
};

}  // namespace

void AddControlPanelResults(const IndexSearchEnv& env) {
  // Keeps its own counter across both categories, up to kMaxControlPanel.
  int taken = 0;
  for (int category : {Category::kControlPanelBeginning, Category::kControlPanelContaining}) {
    if (taken >= kMaxControlPanel || env.stop()) return;
    ReadCategory(env, category, [&](const IndexResult& hit) {
      env.add(ResultItem{kGroupControlPanel, hit.name, TPingMsg{hit.folder, kTagControl},
                         env.controlPanelImage(hit.number)});
      return ++taken < kMaxControlPanel;
    });
  }
}

void RunIndexSearch(const IndexSearchEnv& env) { IndexSearch(env).Run(); }

}  // namespace menuvo::search
