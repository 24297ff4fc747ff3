#include "companions/tunevo/settings_form.h"

#include <commctrl.h>

#include <algorithm>

#include "common/protocol/messages.h"
#include "common/protocol/names.h"
#include "common/win/files.h"
#include "controls/translate.h"
#include "ui/ui_thread.h"

namespace menuvo::tunevo {

namespace {

constexpr wchar_t kFormName[] = L"frmSetting";
constexpr wchar_t kFormSection[] = L"Tunevo_frmSetting";
// Pages with more rows than this show them in two columns.
constexpr size_t kRowsPerColumn = 12;
// A settings file is a few kilobytes; anything past this is not one to edit.
constexpr uint64_t kLargestFile = 16u * 1024 * 1024;

// The font dialogs use on this system; it follows the display's DPI.
ui::Font MessageFont() {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0) &&
      metrics.lfMessageFont.lfHeight != 0)
    return ui::Font(metrics.lfMessageFont.lfFaceName, std::abs(metrics.lfMessageFont.lfHeight));
  return ui::Font(L"Tahoma", 11);
}

template <typename T>
T* Named(ui::Form* form, ui::WindowedControl* parent, const wchar_t* name) {
  T* made = ui::MakeNamed<T>(form, name);
  made->SetParent(parent);
  return made;
}

// The room the screen's work area leaves for the window's client area.
SIZE ClientRoom(HWND window) {
  RECT work{};
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  RECT frame{0, 0, 0, 0};
  ::AdjustWindowRectEx(&frame, DWORD(::GetWindowLongPtrW(window, GWL_STYLE)), FALSE,
                       DWORD(::GetWindowLongPtrW(window, GWL_EXSTYLE)));
  return SIZE{(work.right - work.left) - (frame.right - frame.left), (work.bottom - work.top) - (frame.bottom - frame.top)};
}

}  // namespace

SettingsForm::SettingsForm(std::wstring exeFolder, std::wstring iniPath)
    : exeFolder_(std::move(exeFolder)),
      iniPath_(std::move(iniPath)),
      language_(kLanguagePrefix, exeFolder_ + L"Language") {
  const IniDocument shown = ReadFile().value_or(IniDocument());
  model_ = std::make_unique<SettingsModel>(shown);
  folders_ = std::make_unique<FolderLists>(shown);
  context_.model = model_.get();
  context_.language = &language_;
  context_.skinFolder = exeFolder_ + L"StartButtonSkin\\";
  context_.languageNames = language_.Names();
  context_.languageDisplayNames = language_.DisplayNames();
  context_.status = [this](const std::wstring& text) { SetStatus(text); };

  form_ = std::make_unique<ui::Form>();
  form_->SetName(kFormName);
  form_->SetWindowClassName(protocol::kSettingsWindowClass);
  form_->SetCaption(protocol::kSettingsWindowCaption);
  form_->SetBorder(ui::FormBorder::Single);
  form_->SetFont(MessageFont());
  form_->OnMessage = [this](UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    return HandleMessage(msg, wp, lp, result);
  };
  form_->OnClose = [this](ui::Form&) { ui::QuitMessageLoop(0); };
  context_.form = form_.get();
  CreatePages();
  CreateButtons();
  ApplyLanguage();
  ShowAll();
  ShowPage(0);
}

SettingsForm::~SettingsForm() {
  editors_.clear();
  form_.reset();
}

std::optional<IniDocument> SettingsForm::ReadFile() const {
  // A missing file is an empty one; one that exists but cannot be read (locked, absurdly
  // large) is shown as defaults and never written over.
  if (const auto bytes = win::ReadFileBytes(iniPath_, kLargestFile)) return IniDocument::Parse(*bytes);
  if (::GetFileAttributesW(iniPath_.c_str()) == INVALID_FILE_ATTRIBUTES) return IniDocument();
  return std::nullopt;
}

void SettingsForm::CreatePages() {
  pageList_ = Named<ui::TreeView>(form_.get(), form_.get(), L"tv_Pages");
  pages_.assign(kPageCount, nullptr);
  editors_.resize(kPageCount);
  const auto table = SettingTable();
  for (int p = 0; p < kPageCount; ++p) {
    for (size_t i = 0; i < table.size(); ++i) {
      if (int(table[i].page) != p) continue;
      if (!pages_[size_t(p)]) {
        pages_[size_t(p)] = ui::MakeNamed<ScrollingPage>(form_.get(), L"pnl_Page" + std::to_wstring(p));
        pages_[size_t(p)]->SetParent(form_.get());
        pages_[size_t(p)]->SetVisible(false);
        pageList_->AddChild(nullptr, PageTitle(Page(p)), -1, reinterpret_cast<void*>(intptr_t(p)));
      }
      editors_[size_t(p)].push_back(MakeEditor(context_, int(i), pages_[size_t(p)]));
    }
  }
  folderPanel_ = std::make_unique<FolderListsPanel>(context_, *folders_, pages_[size_t(Page::RightColumn)]);
  pageList_->OnSelectionChange = [this](ui::TreeView&, ui::TreeNode* node) {
    if (node) ShowPage(int(reinterpret_cast<intptr_t>(node->Data())));
  };
}

void SettingsForm::CreateButtons() {
  status_ = Named<ui::Label>(form_.get(), form_.get(), L"lbl_Status");
  status_->SetTransparent(true);
  defaults_ = Named<ui::Button>(form_.get(), form_.get(), L"btn_Defaults");
  ok_ = Named<ui::Button>(form_.get(), form_.get(), L"btn_OK");
  cancel_ = Named<ui::Button>(form_.get(), form_.get(), L"btn_Cancel");
  apply_ = Named<ui::Button>(form_.get(), form_.get(), L"btn_Apply");
  defaults_->OnClick = [this](ui::Control&) { RestoreDefaults(); };
  ok_->OnClick = [this](ui::Control&) { Finish(true); };
  cancel_->OnClick = [this](ui::Control&) { Finish(false); };
  apply_->OnClick = [this](ui::Control&) { Apply(); };
}

// Built-in texts first, so a language file that lacks a key shows English and never the
// previous language; then the file's texts, then the layout for their widths.
void SettingsForm::ApplyLanguage() {
  language_.LoadLanguage(model_->Value(FindSetting(L"Main", L"Language")).text);
  int node = 0;
  for (int p = 0; p < kPageCount; ++p)
    if (pages_[size_t(p)]) pageList_->AllNodes()[size_t(node++)]->SetText(PageTitle(Page(p)));
  defaults_->SetCaption(L"&Restore defaults");
  ok_->SetCaption(L"OK");
  cancel_->SetCaption(L"Cancel");
  apply_->SetCaption(L"&Apply");
  for (auto& page : editors_)
    for (auto& editor : page) editor->ResetTexts();
  folderPanel_->ResetTexts();
  controls::ApplyTo(language_, *form_);
  LayOut();
}

Metrics SettingsForm::MeasureMetrics() {
  TEXTMETRICW tm{};
  HDC dc = ::GetDC(nullptr);
  HGDIOBJ old = ::SelectObject(dc, form_->GetFont().Handle());
  ::GetTextMetricsW(dc, &tm);
  ::SelectObject(dc, old);
  ::ReleaseDC(nullptr, dc);
  Metrics m;
  m.unit = std::max<int>(tm.tmHeight, 8);
  m.controlHeight = m.unit + m.unit / 2 + 4;
  m.rowHeight = m.controlHeight + m.unit / 2;
  m.controlWidth = std::max<int>(tm.tmAveCharWidth * 26, m.unit * 12);
  return m;
}

SettingsForm::PageExtents SettingsForm::LayOutPages(const Metrics& base, bool foldersBelow) {
  const int margin = base.unit;
  PageExtents extents;
  extents.heights.assign(kPageCount, 0);
  for (int p = 0; p < kPageCount; ++p) {
    auto& editors = editors_[size_t(p)];
    if (editors.empty()) continue;
    Metrics m = base;
    m.controlWidth = base.unit * 6;
    for (auto& e : editors) {
      m.labelWidth = std::max(m.labelWidth, e->LabelWidth());
      const int wanted = e->ControlWidth();
      m.controlWidth = std::max(m.controlWidth, wanted == 0 ? base.controlWidth : wanted);
    }
    if (m.labelWidth == 0) m.labelWidth = base.controlWidth;
    const size_t perColumn = editors.size() > kRowsPerColumn ? (editors.size() + 1) / 2 : editors.size();
    const int columnWidth = m.labelWidth + m.unit / 2 + m.controlWidth + 2 * m.unit;
    int x = margin, y = margin, bottom = 0;
    for (size_t i = 0; i < editors.size(); ++i) {
      if (i == perColumn) {
        x += columnWidth;
        y = margin;
      }
      y += editors[i]->Layout(x, y, m);
      bottom = std::max(bottom, y);
    }
    int width = x + columnWidth;
    if (p == int(Page::RightColumn) && foldersBelow) {
      bottom += folderPanel_->Layout(margin, bottom, m).cy;
    } else if (p == int(Page::RightColumn)) {
      width += folderPanel_->Layout(width, margin, m).cx + margin;
    }
    extents.width = std::max(extents.width, width);
    extents.heights[size_t(p)] = bottom + margin;
  }
  return extents;
}

// The folder lists sit beside their page's rows while the window fits the screen so, and go
// under them when it would not; a page taller than the screen leaves room for scrolls.
void SettingsForm::LayOut() {
  const Metrics base = MeasureMetrics();
  const int margin = base.unit;
  int listWidth = 0;
  for (ui::TreeNode* node : pageList_->AllNodes()) listWidth = std::max(listWidth, TextWidth(*pageList_, node->Text()));
  listWidth += 3 * base.unit;

  for (ScrollingPage* page : pages_)
    if (page) page->ScrollToTop();
  const SIZE room = ClientRoom(form_->Handle());
  const int besidePage = margin + listWidth + margin + margin;
  PageExtents extents = LayOutPages(base, false);
  if (besidePage + extents.width > room.cx) extents = LayOutPages(base, true);

  const int buttonsHeight = base.controlHeight + 2 + base.unit / 2 + base.unit + 2;
  const int aroundPage = margin + margin + buttonsHeight + margin;
  const int tallest = *std::max_element(extents.heights.begin(), extents.heights.end());
  const int pageHeight = std::min(tallest, std::max<int>(room.cy - aroundPage, 6 * base.rowHeight));
  const int pageWidth = extents.width + (tallest > pageHeight ? ::GetSystemMetrics(SM_CXVSCROLL) : 0);
  for (int p = 0; p < kPageCount; ++p) {
    if (!pages_[size_t(p)]) continue;
    pages_[size_t(p)]->SetBounds(margin + listWidth + margin, margin, pageWidth, pageHeight);
    pages_[size_t(p)]->SetContentHeight(extents.heights[size_t(p)], margin);
  }
  pageList_->SetBounds(margin, margin, listWidth, pageHeight);

  const int clientWidth = besidePage + pageWidth;
  PlaceButtons(base, margin + pageHeight + margin, clientWidth, listWidth);
  PlaceWindow(clientWidth, margin + pageHeight + aroundPage - margin);
}

void SettingsForm::PlaceButtons(const Metrics& base, int top, int clientWidth, int listWidth) {
  const int margin = base.unit;
  auto buttonWidth = [&](ui::Button* b) { return std::max(TextWidth(*b, b->Caption()) + 2 * base.unit, base.unit * 6); };
  int right = clientWidth - margin;
  for (ui::Button* b : {apply_, cancel_, ok_}) {
    const int w = buttonWidth(b);
    b->SetBounds(right - w, top, w, base.controlHeight + 2);
    right -= w + base.unit / 2;
  }
  const int left = margin + listWidth + margin;
  defaults_->SetBounds(left, top, buttonWidth(defaults_), base.controlHeight + 2);
  status_->SetAutoSize(false);
  status_->SetBounds(margin, top + base.controlHeight + 2 + base.unit / 2, clientWidth - 2 * margin, base.unit + 2);
}

// Centred on the work area, its top-left corner kept on it.
void SettingsForm::PlaceWindow(int clientWidth, int clientHeight) {
  RECT frame{0, 0, clientWidth, clientHeight};
  HWND h = form_->Handle();
  ::AdjustWindowRectEx(&frame, DWORD(::GetWindowLongPtrW(h, GWL_STYLE)), FALSE,
                       DWORD(::GetWindowLongPtrW(h, GWL_EXSTYLE)));
  RECT work{};
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const int w = frame.right - frame.left, hgt = frame.bottom - frame.top;
  form_->SetBounds(work.left + std::max(0L, (work.right - work.left - w) / 2),
                   work.top + std::max(0L, (work.bottom - work.top - hgt) / 2), w, hgt);
}

void SettingsForm::ShowPage(int page) {
  if (page < 0 || page >= kPageCount || !pages_[size_t(page)]) return;
  activePage_ = page;
  for (int p = 0; p < kPageCount; ++p)
    if (pages_[size_t(p)]) pages_[size_t(p)]->SetVisible(p == page);
  for (ui::TreeNode* node : pageList_->AllNodes())
    if (int(reinterpret_cast<intptr_t>(node->Data())) == page && pageList_->Selected() != node)
      pageList_->SetSelected(node);
}

void SettingsForm::ShowAll() {
  for (auto& page : editors_)
    for (auto& editor : page) editor->Show();
  folderPanel_->Show();
}

void SettingsForm::SetStatus(const std::wstring& text) {
  status_->SetCaption(text);
  status_->Invalidate();
}

void SettingsForm::RestoreDefaults() {
  model_->RestoreDefaults(Page(activePage_));
  for (auto& editor : editors_[size_t(activePage_)]) editor->Show();
  if (activePage_ == int(Page::RightColumn)) {
    for (int list = 0; list < kFolderListCount; ++list) folders_->Clear(list);
    folderPanel_->Show();
  }
}

bool SettingsForm::Apply() {
  if (!model_->AnyChanged() && !folders_->Changed()) return true;
  const std::wstring languageBefore = model_->Loaded(FindSetting(L"Main", L"Language")).text;
  // Written over the file as it is now: what others wrote since the window opened stays.
  std::optional<IniDocument> document = ReadFile();
  SettingsModel next = *model_;
  FolderLists nextFolders = *folders_;
  if (document) {
    next.ApplyTo(*document);
    nextFolders.ApplyTo(*document);
  }
  win::ForceDirectories(win::ExtractFileDir(iniPath_));
  if (!document || !win::WriteFileAtomic(iniPath_, document->Bytes())) {
    SetStatus(language_.GetMessage(L"Save_Failed", L"The settings could not be saved."));
    return false;
  }
  *model_ = std::move(next);
  *folders_ = std::move(nextFolders);
  SetStatus(L"");
  ShowAll();  // what was saved, numbers kept to their range included
  if (HWND menu = ::FindWindowW(protocol::kMenuWindowClass, protocol::kMenuWindowCaption))
    ::SendMessageTimeoutW(menu, protocol::kMsgSettingsChanged, 0, 0, SMTO_ABORTIFHUNG, 2000, nullptr);
  if (model_->Value(FindSetting(L"Main", L"Language")).text != languageBefore) {
    ApplyLanguage();
    ShowPage(activePage_);
  }
  return true;
}

void SettingsForm::SidebarToggled() {
  const int index = FindSetting(L"Main", L"HotSidebar");
  const auto document = ReadFile();
  if (!document) return;
  model_->Reload(index, *document);
  for (auto& editor : editors_[size_t(Page::StartButton)])
    if (editor->Index() == index) editor->Show();
}

void SettingsForm::Finish(bool save) {
  if (save && !Apply()) return;  // the window stays, with its changes, when saving failed
  form_->Close();
}

bool SettingsForm::HandleMessage(UINT msg, WPARAM wParam, LPARAM, LRESULT& result) {
  result = 0;
  if (msg == protocol::kMsgSidebarToggled) {
    SidebarToggled();
    return true;
  }
  // As a dialog does: the focus leaves with the window and comes back to the same control.
  if (msg == WM_ACTIVATE) {
    HWND window = form_->HandleIfCreated();
    if (LOWORD(wParam) == WA_INACTIVE) {
      HWND focus = ::GetFocus();
      if (focus && ::IsChild(window, focus)) lastFocus_ = focus;
    } else {
      ::SetFocus(lastFocus_ && ::IsChild(window, lastFocus_) ? lastFocus_ : pageList_->Handle());
    }
    return true;
  }
  // Enter and Escape, as the dialog keyboard handling reports them.
  if (msg == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
    Finish(LOWORD(wParam) == IDOK);
    return true;
  }
  return false;
}

void SettingsForm::Show() {
  form_->Show();
  ::SetForegroundWindow(form_->Handle());
  pageList_->SetFocus();
}

int SettingsForm::Run() {
  MSG msg;
  while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
    HWND window = form_->HandleIfCreated();
    // In a shortcut box every key but Tab, Enter and Escape is the shortcut being typed,
    // never a mnemonic of the window.
    wchar_t focusClass[32] = {};
    ::GetClassNameW(::GetFocus(), focusClass, 32);
    const bool inShortcutBox = _wcsicmp(focusClass, HOTKEY_CLASSW) == 0;
    const bool dialogKey = msg.message == WM_KEYDOWN &&
                           (msg.wParam == VK_TAB || msg.wParam == VK_RETURN || msg.wParam == VK_ESCAPE);
    if (window && (!inShortcutBox || dialogKey) && ::IsDialogMessageW(window, &msg)) {
      // Tab and mnemonics may move the focus to a control scrolled out of view.
      pages_[size_t(activePage_)]->ShowControl(::GetFocus());
      continue;
    }
    if (inShortcutBox) {
      // No characters: an Alt chord would otherwise reach the window as a menu key.
      ::DispatchMessageW(&msg);
      continue;
    }
    ui::DispatchUiMessage(msg);
  }
  return int(msg.wParam);
}

}  // namespace menuvo::tunevo
