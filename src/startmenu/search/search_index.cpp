#include "startmenu/search/search_index.h"

#include <windows.h>

#include "common/language/language.h"
#include "common/win/files.h"
#include "indexer/control_panel_items.h"

namespace menuvo::search {

SearchIndex::SearchIndex(const std::wstring& programFolder)
    : index_(win::IncludeTrailingBackslash(programFolder) + L"Trovix.dll") {}

std::vector<std::wstring> SearchIndex::KnownTools() const {
  std::lock_guard<std::mutex> guard(toolsLock_);
  return knownTools_;
}

void SearchIndex::SetKnownTools(std::vector<std::wstring> tools) {
  std::lock_guard<std::mutex> guard(toolsLock_);
  knownTools_ = std::move(tools);
}

void SearchIndex::RegisterControlPanel(const std::wstring& languageName) {
  wchar_t system[MAX_PATH] = {};
  const UINT n = GetSystemDirectoryW(system, MAX_PATH);
  const std::wstring systemFolder =
      win::IncludeTrailingBackslash(std::wstring(system, n < MAX_PATH ? n : 0));
  language::TLanguage translator(L"Menuvo");  // messages of section "Menuvo_M"
  translator.LoadLanguage(languageName);
  std::lock_guard<std::mutex> guard(lock_);
  for (const indexer::ControlPanelItem& item : indexer::ControlPanelItems()) {
    const std::wstring command = indexer::ControlPanelCommand(item, systemFolder);
    if (command.empty()) continue;
    index_.AddControlPanel(item.number, translator.GetMessage(item.languageKey, item.englishName),
                           command);
  }
}

}  // namespace menuvo::search
