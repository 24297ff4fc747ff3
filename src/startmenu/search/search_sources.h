#pragma once
// The sources one search reads, in their order: path completion when the text is a folder
// path; the volume index once it is opened; otherwise the Control Panel entries, walks of the
// Start Menu folders, Windows Search and the Windows folder. Runs on the worker thread.
#include <functional>
#include <string>

#include "startmenu/search/folder_snapshot.h"
#include "startmenu/search/search_index.h"
#include "startmenu/search/search_worker.h"
#include "startmenu/search/shell_facts.h"
#include "startmenu/search/windows_search.h"

namespace menuvo::search {

struct SourceFolders {
  std::wstring commonStartMenu;    // all users' Start Menu (CommonFolder 3)
  std::wstring userPrograms;       // the user's Start Menu programs (UserFolder 8)
  std::wstring windows;            // the Windows folder (UserFolder 0)
};
SourceFolders DefaultSourceFolders();

class SearchSources {
 public:
  SearchSources(SearchIndex& index, SourceFolders folders);
  // The worker's runner.
  void Run(const SearchRequest& request, SearchSession& session);

  // Path completion alone (true when it counted as done).
  bool CompletePath(const std::wstring& key, SearchSession& session);

 private:
  void SearchIndexed(const std::wstring& key, const SearchRequest& request, SearchSession& session);
  void SearchFallback(const std::wstring& key, const SearchRequest& request, SearchSession& session);

  SearchIndex& index_;
  // The folders the fallback walks, read again only after a change below them.
  FolderSnapshot commonStartMenu_, userPrograms_, windows_;
  SourceFolders folders_;
  ShellFacts facts_;
  WindowsSearch windowsSearch_;  // opened on the worker's thread at its first use
};

// The image shown for Control Panel results.
int ControlPanelIcon();

}  // namespace menuvo::search
