#pragma once
// The search controller: the menu window's result list and its two labels on one side, the
// search worker, the index and the hand-over on the other. Everything here runs on the UI
// thread; the worker's batches arrive by post and are dropped when a newer text was typed.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "controls/listview/rd_list_view.h"
#include "startmenu/search/index_handshake.h"
#include "startmenu/search/search_index.h"
#include "startmenu/search/search_sources.h"
#include "startmenu/search/search_worker.h"
#include "startmenu/shell/app_context.h"
#include "ui/drag_drop.h"
#include "ui/popup_menu.h"

namespace menuvo::menu {
class MenuWindow;
}

namespace menuvo::search {

class SearchController {
 public:
  SearchController(startmenu::AppContext& app, menu::MenuWindow& window);
  ~SearchController();  // ShutDownSearch
  SearchController(const SearchController&) = delete;
  SearchController& operator=(const SearchController&) = delete;

  // The search box's text changed; true when it was taken as a web address.
  bool OnSearchTextChanged(const std::wstring& text);
  // After the pause in typing.
  void OnSearchDelay(const std::wstring& text);
  // Timer_Search: the index hand-over.
  void RequestIndex();
  // Enter in the search view.
  void EnterLaunch(const std::wstring& text);
  // The result list's text sizes (large text or normal).
  void SetResultFonts(bool large);
  // The group captions and the Control Panel entry again, when the language setting is no
  // longer the one they were read in.
  void ResetResultLanguage();

 private:
  void SetUpSearch();
  void ReadTexts(const std::wstring& language);
  void WireList();
  void Apply(SearchBatch batch);
  void AddRow(const ResultItem& item);
  void ShowResultsOrNone(bool done, bool completion);
  void TraceShown(const std::wstring& key) const;
  // Paints the rows now, and traces the time since the worker was handed the text; that
  // time (microseconds), taken before the trace is written.
  int64_t PaintAndTime(bool done);
  int64_t MicrosecondsSinceHandOver() const;
  void ClickResult(ui::MouseButton button, int x, int y);
  void HoverResult(int x, int y);
  void ShowResultInBox(int row);
  // The left button opens a result on its release, so a press can become a drag of the
  // result out of the menu (search_controller_mouse.cpp).
  void PressResult(ui::MouseButton button, int x, int y);
  void MoveOverResults(int x, int y);
  void ReleaseResult(ui::MouseButton button);
  void DragPressedResult();
  void OpenControlPanelCommand();
  const TPingMsg* DataAt(int row) const;
  bool InternetGroupHasItems() const;
  void CloseMenuAfterOpening();

  startmenu::AppContext& app_;
  menu::MenuWindow& window_;
  controls::TRdListView& list_;
  ui::PopupMenu* controlPanelMenu_ = nullptr;
  std::unique_ptr<SearchIndex> index_;
  std::unique_ptr<SearchSources> sources_;
  std::unique_ptr<IndexHandshake> handshake_;
  std::unique_ptr<SearchWorker> worker_;  // made on the first pause in typing
  std::wstring rememberedCommand_;        // the right-clicked Control Panel result
  std::wstring textsLanguage_;            // the language of the captions
  bool largeText_ = false;
  ui::MenuItem* controlPanelOpen_ = nullptr;
  ui::DragStartDetector press_;           // the left button held on the list
  std::wstring searchedKey_;              // of the batches being shown
  bool selectionMade_ = false;            // a row was selected in this search's rows
  bool searchPending_ = false;            // the box's text has no rows shown yet
  std::optional<std::wstring> pendingEnter_;  // Enter waiting for its text's first rows
  std::chrono::steady_clock::time_point handedOver_;  // the running search's text
  int64_t firstRowsMicroseconds_ = -1;                // its first rows on the screen
  std::shared_ptr<SearchController*> alive_;
};

}  // namespace menuvo::search
