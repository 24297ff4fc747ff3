#include "startmenu/search/search_controller.h"

#include <shellapi.h>

#include "common/ini/settings.h"
#include "common/language/language.h"
#include "common/language/messages.h"
#include "common/shell/app_frame.h"
#include "common/shell/service_requests.h"
#include "common/shell/shell_info.h"
#include "common/text/text.h"
#include "common/win/files.h"
#include "common/win/token.h"
#include "common/win/trace.h"
#include "controls/listview/search_list_setup.h"
#include "startmenu/menu/menu_window.h"
#include "startmenu/search/open_results.h"
#include "ui/ui_thread.h"

namespace menuvo::search {
namespace {

std::array<std::wstring, kGroupCount> GroupCaptions(const language::TLanguage& texts) {
  namespace m = language::messages;
  std::array<std::wstring, kGroupCount> captions;
  const language::MessageText keys[kGroupCount] = {m::kGroupPrograms, m::kGroupControlPanel,
                                                   m::kGroupDocuments, m::kGroupPictures,
                                                   m::kGroupVideos,   m::kGroupMusic,
                                                   m::kGroupFiles,    m::kGroupInternet};
  for (int g = 0; g < kGroupCount; ++g) captions[size_t(g)] = texts.GetMessage(keys[g]);
  return captions;
}

HIMAGELIST SystemSmallImages() {
  SHFILEINFOW info{};
  return reinterpret_cast<HIMAGELIST>(SHGetFileInfoW(
      L"C:\\", 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
}

std::optional<std::wstring> EnvironmentValue(const std::wstring& name) {
  if (name.empty()) return std::nullopt;
  const DWORD n = GetEnvironmentVariableW(name.c_str(), nullptr, 0);
  if (n == 0) return std::nullopt;
  std::wstring value(n, L'\0');
  value.resize(GetEnvironmentVariableW(name.c_str(), value.data(), n));
  return value;
}

}  // namespace

SearchController::SearchController(startmenu::AppContext& app, menu::MenuWindow& window)
    : app_(app),
      window_(window),
      list_(*window.Components().searchList),
      alive_(std::make_shared<SearchController*>(this)) {
  index_ = std::make_unique<SearchIndex>(app.exeFolder);
  sources_ = std::make_unique<SearchSources>(*index_, DefaultSourceFolders());
  handshake_ = std::make_unique<IndexHandshake>(
      *index_, app.pellum.get(),
      [&app](const wchar_t* endpoint, const std::wstring& text) { app.Send(endpoint, text); });
  SetUpSearch();
  window_.OnSearchTextEdited = [this](const std::wstring& text) { return OnSearchTextChanged(text); };
  window_.OnSearchRequested = [this](const std::wstring& text) { OnSearchDelay(text); };
  window_.OnSearchEndpointDue = [this] { RequestIndex(); };
  window_.OnSearchEnter = [this](const std::wstring& text) { EnterLaunch(text); };
  window_.OnResultWalked = [this](int row) { ShowResultInBox(row); };
  // Tests shorten the wait before the index hand-over; an elevated copy never does.
  const std::wstring delay = win::TestSeam(L"MENUVO_INDEX_REQUEST_MS");
  if (!delay.empty()) window_.Components().searchTimer->SetInterval(UINT(_wtoi(delay.c_str())));
}

SearchController::~SearchController() {
  // ShutDownSearch: the worker first (it may be reading the index), then the reader, then
  // the library.
  window_.OnSearchTextEdited = nullptr;
  window_.OnSearchRequested = nullptr;
  window_.OnSearchEndpointDue = nullptr;
  window_.OnSearchEnter = nullptr;
  window_.OnResultWalked = nullptr;
  window_.OnTextSizeApplied = nullptr;
  window_.OnTextsRefreshed = nullptr;
  try {
    worker_.reset();
    handshake_.reset();
    std::lock_guard<std::mutex> guard(index_->Lock());
    index_->Index().UnInitialize();
  } catch (...) {
  }
  list_.OnDeletion = nullptr;
}

void SearchController::SetUpSearch() {
  try {
    controlPanelMenu_ = ui::MakeNamed<ui::PopupMenu>(&window_.Form(), L"PopupMenu_SearchControl");
    controlPanelOpen_ = controlPanelMenu_->Items().Add(L"Open");
    controlPanelOpen_->OnClick = [this](ui::MenuItem&) { OpenControlPanelCommand(); };
    ReadTexts(ini::GetLanguageName());
    index_->RegisterControlPanel(textsLanguage_);
  } catch (...) {
    Trace(L"ResetlistViewLan");
  }
  SetResultFonts(ini::IsLargeFont());
  list_.IconImgList = SystemSmallImages();
  WireList();
  window_.OnTextSizeApplied = [this](bool large) { SetResultFonts(large); };
  window_.OnTextsRefreshed = [this] { ResetResultLanguage(); };
}

void SearchController::ReadTexts(const std::wstring& language) {
  language::TLanguage texts(L"Menuvo");
  texts.LoadLanguage(language);
  controls::ConfigureSearchList(list_, app_.exeFolder + L"Resources\\", GroupCaptions(texts));
  controls::ApplySearchListTextSize(list_, largeText_);  // the set-up chose the normal rows
  if (controlPanelOpen_)
    controlPanelOpen_->SetCaption(
        texts.ReadText(L"Menuvo_QelStartMenuFrm", L"Menu_LableDoc_Open.caption", L"Open"));
  textsLanguage_ = language;
}

void SearchController::SetResultFonts(bool large) {
  largeText_ = large;
  controls::ApplySearchListTextSize(list_, large);
}

void SearchController::ResetResultLanguage() {
  try {
    const std::wstring language = ini::GetLanguageName();
    if (language != textsLanguage_) ReadTexts(language);
  } catch (const std::exception& e) {
    Trace(L"ResetLan Error:", text::Utf8ToWide(e.what()));
  } catch (...) {
    Trace(L"ResetLan Error:", L"unknown");
  }
}

void SearchController::WireList() {
  list_.OnDeletion = [](controls::TRdListView&, controls::TkListItem& item) {
    delete static_cast<TPingMsg*>(item.Data);
    item.Data = nullptr;
  };
  auto windowMove = list_.OnMouseMove;
  list_.OnMouseMove = [this, windowMove](ui::Control& c, ui::ShiftState s, int x, int y) {
    if (windowMove) windowMove(c, s, x, y);
    MoveOverResults(x, y);
  };
  list_.OnMouseDown = [this](ui::Control&, ui::MouseButton button, ui::ShiftState, int x, int y) {
    PressResult(button, x, y);
  };
  list_.OnMouseUp = [this](ui::Control&, ui::MouseButton button, ui::ShiftState, int, int) {
    ReleaseResult(button);
  };
}

bool SearchController::OnSearchTextChanged(const std::wstring& text) {
  if (worker_) worker_->Cancel();  // the running search and its later batches are stale now
  if (!IsWebAddress(text)) {
    searchPending_ = true;
    return false;
  }
  const std::wstring trimmed = text::Trim(text);
  controls::TkListItems& items = list_.Items();
  items.BeginUpdate();
  if (!InternetGroupHasItems()) {
    list_.Clear();
    shell::TAppFrame frame;
    const std::wstring browser =
        win::IncludeTrailingBackslash(frame.UserFolder(29)) + L"Internet Explorer\\iexplore.exe";
    AddRow(ResultItem{kGroupInternet, trimmed, TPingMsg{browser, kTagProgram},
                      shell::GetSysIconIndex(browser, false)});
  } else if (items.Count() > 0) {
    items[items.Count() - 1]->SetCaption(trimmed);
  }
  items.SetItemIndex(items.Count() - 1);
  items.EndUpdate();
  searchPending_ = false;
  window_.Components().searchBusy->Hide();
  list_.Show();
  Trace(L"Search shown:", trimmed, L"|7:", trimmed);
  return true;
}

void SearchController::OnSearchDelay(const std::wstring& text) {
  if (!worker_) {
    worker_ = std::make_unique<SearchWorker>(
        [this](const SearchRequest& request, SearchSession& session) {
          sources_->Run(request, session);
        },
        [alive = std::weak_ptr<SearchController*>(alive_)](SearchBatch batch) {
          ui::PostToUi([alive, batch = std::move(batch)]() mutable {
            if (auto self = alive.lock()) (*self)->Apply(std::move(batch));
          });
        },
        [] { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); });
  }
  const int height = std::max(window_.Components().searchClient->Height(), kRowPixels);
  handedOver_ = std::chrono::steady_clock::now();
  firstRowsMicroseconds_ = -1;
  worker_->Request(SearchRequest{text, 0, height, height / kRowPixels, handedOver_});
  searchedKey_ = text::Trim(text);
}

void SearchController::Apply(SearchBatch batch) {
  if (!worker_ || batch.generation != worker_->Generation()) return;
  const int64_t received = MicrosecondsSinceHandOver();
  auto& c = window_.Components();
  if (batch.emptyKey) {
    c.searchBusy->Hide();
    c.searchTitle->Hide();
    list_.Clear();
    list_.Show();
    searchPending_ = false;
    return;
  }
  if (batch.first) {
    list_.Clear();
    selectionMade_ = false;
  }
  if (!batch.items.empty()) {
    list_.Items().BeginUpdate();
    for (const ResultItem& item : batch.items) AddRow(item);
    list_.Items().EndUpdate();
  }
  ShowResultsOrNone(batch.done, batch.completion);
  const int64_t inserted = MicrosecondsSinceHandOver();
  int64_t painted = -1;
  if (batch.done || (firstRowsMicroseconds_ < 0 && list_.Items().Count() > 0)) painted = PaintAndTime(batch.done);
  if (batch.done) {
    const SearchSteps& s = batch.steps;
    Trace(L"Search steps, microseconds:", searchedKey_, L" started=", s[SearchStep::Started],
          L" queried=", s[SearchStep::Queried], L" ruled=", s[SearchStep::Ruled], L" posted=",
          s[SearchStep::Posted], L" received=", received, L" inserted=", inserted,
          L" painted=", painted);
    TraceShown(searchedKey_);
  }
}

int64_t SearchController::MicrosecondsSinceHandOver() const {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                               handedOver_).count();
}

int64_t SearchController::PaintAndTime(bool done) {
  // The first rows and the finished list go on the screen at once, not after whatever else
  // waits in the queue.
  RedrawWindow(window_.Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  const int64_t elapsed = MicrosecondsSinceHandOver();
  if (firstRowsMicroseconds_ < 0 && list_.Items().Count() > 0) firstRowsMicroseconds_ = elapsed;
  if (done)
    Trace(L"Search painted, microseconds:", searchedKey_, L" first=", firstRowsMicroseconds_,
          L" done=", elapsed, L" rows=", list_.Items().ItemCount());
  return elapsed;
}

void SearchController::AddRow(const ResultItem& item) {
  controls::TkListItems& items = list_.Items();
  controls::TkListItem* row = item.group >= 0 ? items.AddToGroup(item.group) : items.Add();
  row->SetCaption(item.caption);
  row->ImageIndex = item.image;
  row->Data = new TPingMsg(item.data);
}

void SearchController::ShowResultsOrNone(bool done, bool completion) {
  auto& c = window_.Components();
  const int rows = list_.Items().Count();
  if (rows > 0) {
    c.searchBusy->Hide();
    c.searchTitle->Hide();
    list_.Show();
    // The first rows choose the selection once; rows that come later never move it, so
    // Enter opens what the user sees selected.
    if (!selectionMade_ && rows >= 2) {
      list_.SetItemIndex(completion ? 0 : 1);
      selectionMade_ = true;
    }
    searchPending_ = false;
  } else if (done) {
    c.searchBusy->Hide();
    c.searchTitle->Show();
    list_.Hide();
    searchPending_ = false;
  }
  if (pendingEnter_ && (selectionMade_ || done)) {
    const std::wstring text = std::move(*pendingEnter_);
    pendingEnter_.reset();
    EnterLaunch(text);
  }
}

void SearchController::TraceShown(const std::wstring& key) const {
  // One line per finished search: what the list shows, by group (tests read it).
  std::wstring line;
  const controls::TkListItems& items = const_cast<controls::TRdListView&>(list_).Items();
  for (int row = 0; row < items.Count(); ++row) {
    const controls::TkListItem* item = items[row];
    if (item->IsHeader()) continue;
    line += L"|" + std::to_wstring(item->GroupID()) + L":" + item->Caption();
  }
  const int selected = items.ItemIndex();
  Trace(L"Search shown:", key, line, L" selected=", selected);
}

const TPingMsg* SearchController::DataAt(int row) const {
  controls::TkListItem* item = const_cast<controls::TRdListView&>(list_).Items().Row(row);
  return item && !item->IsHeader() ? static_cast<const TPingMsg*>(item->Data) : nullptr;
}

bool SearchController::InternetGroupHasItems() const {
  const controls::TkListGroup* group = const_cast<controls::TRdListView&>(list_).Groups()[kGroupInternet];
  return group && group->Members().Count() > 0;
}

void SearchController::HoverResult(int x, int y) {
  const int row = list_.RowAt(POINT{x, y});
  if (!DataAt(row) || row == list_.ItemIndex()) return;
  list_.SetItemIndex(row);
  selectionMade_ = true;
}

void SearchController::ShowResultInBox(int row) {
  // A path-completion entry (one of no group) shows its path, so the walk can go on from
  // there by typing; other results leave the typed text alone.
  const controls::TkListItem* item = list_.Items().Row(row);
  const TPingMsg* data = DataAt(row);
  if (item && data && item->GroupID() < 0) window_.ShowTextInSearchBox(data->Path);
}

void SearchController::ClickResult(ui::MouseButton button, int x, int y) {
  const int row = list_.RowAt(POINT{x, y});
  const TPingMsg* data = DataAt(row);
  if (!data) return;
  const controls::TkListItem& item = *list_.Items()[row];
  if (button != ui::MouseButton::Left) {
    if (item.GroupID() == kGroupControlPanel) {
      rememberedCommand_ = data->Path;
      POINT at{};
      GetCursorPos(&at);
      if (controlPanelMenu_) controlPanelMenu_->Popup(at.x, at.y);
    } else {
      list_.SetItemIndex(row);
      selectionMade_ = true;
      shell::ReportRightClick(ResolveSideBySidePath(data->Path));
    }
    return;
  }
  const ChosenResult chosen{data->Path, data->Tag, item.Caption(), item.GroupID()};
  const OpenAction action =
      DecideClick(chosen, win::FileExists(data->Path), InternetGroupHasItems(), ExpandEnvironment);
  CarryOut(window_.Handle(), action);
  CloseMenuAfterOpening();
}

void SearchController::OpenControlPanelCommand() {
  const std::wstring command = std::move(rememberedCommand_);
  rememberedCommand_.clear();
  if (command.empty()) return;
  RunViaShell(text::FindNoCase(command, L"control.exe") != std::wstring::npos
                  ? command
                  : ExpandEnvironment(command));
  CloseMenuAfterOpening();
}

void SearchController::EnterLaunch(const std::wstring& text) {
  Trace(L"Search Enter:", text, L" selected=", list_.ItemIndex());
  if (searchPending_ && IsWebAddress(text) == false && !text::Trim(text).empty()) {
    // The typed text has not been searched yet: search it now and open once its first
    // rows are there, rather than opening rows of an older text.
    pendingEnter_ = text;
    window_.Components().delayTimer->SetEnabled(false);
    OnSearchDelay(text);
    return;
  }
  EnterContext context;
  context.text = text;
  context.environment = EnvironmentValue;
  context.folderExists = [](const std::wstring& path) { return win::DirectoryExists(path); };
  context.expand = ExpandEnvironment;
  context.listHasItems = list_.Items().ItemCount() > 0;
  context.internetGroupHasItems = InternetGroupHasItems();
  const int row = list_.ItemIndex();
  if (const TPingMsg* data = DataAt(row)) {
    const controls::TkListItem& item = *list_.Items()[row];
    context.selected = ChosenResult{data->Path, data->Tag, item.Caption(), item.GroupID()};
  }
  context.knownTools = index_->KnownTools();
  const OpenAction action = DecideEnter(context);
  if (action.kind == OpenKind::None) return;
  CarryOut(window_.Handle(), action);
  CloseMenuAfterOpening();
}

void SearchController::RequestIndex() { handshake_->RequestIndex(); }

void SearchController::CloseMenuAfterOpening() {
  if (window_.IsShowing()) window_.CloseMenu();
}

}  // namespace menuvo::search
