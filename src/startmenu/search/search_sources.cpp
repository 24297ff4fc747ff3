#include "startmenu/search/search_sources.h"

#include <windows.h>
#include <shellapi.h>

#include <memory>
#include <set>
#include <vector>

#include "common/shell/app_frame.h"
#include "common/shell/redirection.h"
#include "common/shell/shell_info.h"
#include "common/shell/shortcuts.h"
#include "common/text/text.h"
#include "common/win/files.h"
#include "common/win/handles.h"
#include "common/win/token.h"
#include "common/win/trace.h"
#include "startmenu/search/index_search.h"

namespace menuvo::search {
namespace {

constexpr size_t kMaxCompletionEntries = 26;


// What the fallback sources of one search share: names already listed and the counts.
struct WalkState {
  std::set<std::wstring, NoCaseLess> seen;  // shared with Windows Search
  GroupCounts counts{};
  int count = 0;  // rows added by the walks
  int rowBudget = 0;
  int heightBudget = 0;
  bool full = false;  // the height budget is spent
};

std::wstring StripExtension(const std::wstring& name) {
  const size_t dot = name.find_last_of(L'.');
  return dot == std::wstring::npos ? name : name.substr(0, dot);
}

std::wstring Extension(const std::wstring& name) {
  const size_t dot = name.find_last_of(L'.');
  return dot == std::wstring::npos ? std::wstring() : name.substr(dot);
}

// Through the snapshot's folders in their order (breadth first), adding the files of that
// extension whose names (shown names when walking subfolders) contain the key.
void WalkFolder(FolderSnapshot& snapshot, const std::wstring& extension, bool subfolders,
                const std::wstring& key, WalkState& state, ShellFacts& facts, SearchSession& session) {
  const std::wstring upperKey = text::ToUpper(key);
  auto within = [&] { return state.count < state.rowBudget && !state.full && !session.Stopped(); };
  for (const SnapshotFolder& folder : snapshot.Folders()) {
    for (const SnapshotEntry& entry : folder.entries) {
      if (!within()) return;
      const std::wstring& name = entry.name;
      if (entry.attributes & FILE_ATTRIBUTE_DIRECTORY) continue;
      const std::wstring base = StripExtension(name);
      if (state.seen.count(base) || !text::EqualsNoCase(Extension(name), extension)) continue;
      std::wstring display;
      if (subfolders) {
        display = ShownShortcutName(name, folder.localizedNames);
        if (text::ToUpper(display).find(upperKey) == std::wstring::npos) continue;
      } else if (text::ToUpper(name).find(upperKey) == std::wstring::npos) {
        continue;
      }
      // The list is full: no later match of any walk (nor any Windows Search file, which
      // needs more room still) could be added.
      if (HeightNeededA(state.counts, kGroupPrograms) > state.heightBudget) {
        state.full = true;
        return;
      }
      const std::wstring path = folder.path + name;
      const int image = subfolders ? facts.ShortcutIcon(path, entry.written)
                                   : facts.FileIcon(path, entry.written);
      if (!subfolders && image <= 0) continue;
      ++state.count;
      ++state.counts[kGroupPrograms];
      state.seen.insert(base);
      if (subfolders) state.seen.insert(display);
      session.Add(ResultItem{kGroupPrograms, subfolders ? base : name,
                             TPingMsg{path, extension}, image});
    }
  }
}

// The index search environment over the locked index and the file system.
IndexSearchEnv MakeIndexEnv(volume_index::VolumeIndex& index, ShellFacts& facts,
                            SearchSession& session, int heightBudget) {
  IndexSearchEnv env;
  env.count = [&index](int category) { return index.CountByOC(category); };
  env.result = [&index](int category, int i) { return index.Result(category, i); };
  // A shortcut's existence and its write time (the key of its remembered icon) come from
  // one question to the file system: under Wine each is a tenth of a millisecond or more.
  struct LastLook {
    std::wstring path;
    FILETIME written{};
  };
  auto look = std::make_shared<LastLook>();
  env.exists = [look](const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return false;
    *look = LastLook{path, data.ftLastWriteTime};
    return true;
  };
  env.displayName = [&facts](const std::wstring& path) {
    const size_t slash = path.find_last_of(L'\\');
    return facts.ShortcutDisplayName(path.substr(0, slash + 1), path.substr(slash + 1));
  };
  env.shortcutIcon = [&facts, look](const std::wstring& path) {
    return path == look->path ? facts.ShortcutIcon(path, look->written) : facts.ShortcutIcon(path);
  };
  env.extensionIcon = [&facts](const std::wstring& name) { return facts.ExtensionIcon(name); };
  env.controlPanelImage = [](int) { return ControlPanelIcon(); };
  env.stop = [&session] { return session.Stopped(); };
  env.add = [&session](ResultItem item) { session.Add(std::move(item)); };
  env.heightBudget = heightBudget;
  return env;
}

}  // namespace

int ControlPanelIcon() {
  static const int icon = [] {
    wchar_t system[MAX_PATH] = {};
    GetSystemDirectoryW(system, MAX_PATH);
    return shell::GetSysIconIndex(win::IncludeTrailingBackslash(system) + L"control.exe", false);
  }();
  return icon;
}

SourceFolders DefaultSourceFolders() {
  shell::TAppFrame frame;
  return {frame.CommonFolder(3), frame.UserFolder(8), frame.UserFolder(0)};
}

SearchSources::SearchSources(SearchIndex& index, SourceFolders folders)
    : index_(index),
      commonStartMenu_(folders.commonStartMenu, true),
      userPrograms_(folders.userPrograms, true),
      windows_(folders.windows, false),
      folders_(std::move(folders)) {}

// Tests make every search last this long (a slow disk), to see what shows meanwhile; an
// elevated copy never does.
static void WaitAsASlowSearch(SearchSession& session) {
  static const int slowMs = _wtoi(win::TestSeam(L"MENUVO_SEARCH_SLOW_MS").c_str());
  for (int waited = 0; waited < slowMs && !session.Stopped(); waited += 20) Sleep(20);
}

void SearchSources::Run(const SearchRequest& request, SearchSession& session) {
  WaitAsASlowSearch(session);
  facts_.ForgetFolders();
  const std::wstring key = text::Trim(request.text);
  if (CompletePath(key, session)) return;
  if (session.Stopped()) return;
  if (index_.State() == 2) {
    SearchIndexed(key, request, session);
  } else {
    SearchFallback(key, request, session);
  }
}

bool SearchSources::CompletePath(const std::wstring& key, SearchSession& session) {
  const auto target = FindCompletionTarget(key, [](const std::wstring& path) {
    return win::DirectoryExists(path);
  });
  if (!target) return false;
  WIN32_FIND_DATAW data;
  win::UniqueFind find(FindFirstFileW((target->folder + L"*").c_str(), &data));
  if (!find) return false;
  std::vector<ResultItem> folders, files;
  do {
    const std::wstring name = data.cFileName;
    if (name == L"." || name == L".." || (data.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) ||
        !TakesCompletionName(name, target->prefix))
      continue;
    const std::wstring path = target->folder + name;
    ResultItem item{kNoGroup, name, TPingMsg{path, kTagFolderEntry},
                    shell::GetSysIconIndex(path, false)};
    ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? folders : files).push_back(std::move(item));
  } while (folders.size() + files.size() < kMaxCompletionEntries && !session.Stopped() &&
           FindNextFileW(find.Get(), &data));
  session.MarkCompletion();
  for (auto* part : {&folders, &files})
    for (ResultItem& item : *part) session.Add(std::move(item));
  return true;
}

void SearchSources::SearchIndexed(const std::wstring& key, const SearchRequest& request,
                                  SearchSession& session) {
  std::lock_guard<std::mutex> guard(index_.Lock());
  volume_index::VolumeIndex& index = index_.Index();
  index.Search(key);
  session.Mark(SearchStep::Queried);
  RunIndexSearch(MakeIndexEnv(index, facts_, session, request.heightBudget));
  session.Mark(SearchStep::Ruled);
  index.ClearResult();
}

void SearchSources::SearchFallback(const std::wstring& key, const SearchRequest& request,
                                   SearchSession& session) {
  WalkState state;
  state.rowBudget = request.rowBudget;
  state.heightBudget = request.heightBudget;
  // Programs come from the slower walks below: Control Panel and file rows wait for them, so
  // no shown row moves down when a program is found later.
  session.HoldOtherGroups(true);
  {
    std::lock_guard<std::mutex> guard(index_.Lock());
    volume_index::VolumeIndex& index = index_.Index();
    index.Search(key);
    IndexSearchEnv env = MakeIndexEnv(index, facts_, session, request.heightBudget);
    env.add = [&](ResultItem item) {
      ++state.counts[kGroupControlPanel];
      session.Add(std::move(item));
    };
    AddControlPanelResults(env);
    index.ClearResult();
  }
  session.Mark(SearchStep::Queried);
  shell::RedirectionOff redirection;
  auto walk = [&](FolderSnapshot& folder, const std::wstring& root, const wchar_t* extension,
                  bool subfolders) {
    if (root.empty() || session.Stopped() || state.full || state.count >= state.rowBudget) return;
    try {
      WalkFolder(folder, extension, subfolders, key, state, facts_, session);
    } catch (...) {
      Trace(L"EnumFiles Error:", root);
    }
    session.FlushIfDue();
  };
  walk(commonStartMenu_, folders_.commonStartMenu, kTagShortcut, true);
  if (!session.Stopped() && !state.full && windowsSearch_.Open()) {
    session.Flush();  // the programs found so far show while another process is asked
    windowsSearch_.Run(key, session, request.heightBudget, state.counts, state.seen);
  }
  walk(userPrograms_, folders_.userPrograms, kTagShortcut, true);
  walk(windows_, folders_.windows, kTagProgram, false);
  session.Mark(SearchStep::Ruled);
  session.ReleaseHeld();
}

}  // namespace menuvo::search
