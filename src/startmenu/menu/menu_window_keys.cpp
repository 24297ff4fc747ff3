// The menu's keyboard: every key of the window passes here before the focused control. The
// window describes where the keyboard is (key_navigation.h), moves it where the navigation
// rules say and runs the chosen action. There is no focus rectangle: the place shows as the
// selected row, the highlighted All Programs or "See more results" row, a highlighted
// right-column row or power button, or the caret in the search box.
#include "common/win/trace.h"
#include "startmenu/catalogue/start_menu_catalogue.h"
#include "startmenu/menu/menu_window.h"
#include "startmenu/menu/power_menu.h"
#include "startmenu/menu/right_commands.h"

namespace menuvo::menu {

namespace {

using keys::Key;
using keys::Position;
using keys::Spot;

constexpr UINT kKeyPictureMs = 500;  // as when the pointer leaves a row
// Marks the key that highlights the first item of a menu opened from the keyboard.
constexpr LPARAM kPopupKeyMark = 0x4D4E0001;

Key KeyOf(WORD key, ui::ShiftState shift) {
  if (shift & (ui::kAlt | ui::kCtrl)) return Key::Other;  // shortcuts of the focused control
  const bool shifted = (shift & ui::kShift) != 0;
  switch (key) {
    case VK_UP: return shifted ? Key::Other : Key::Up;
    case VK_DOWN: return shifted ? Key::Other : Key::Down;
    case VK_LEFT: return shifted ? Key::Other : Key::Left;
    case VK_RIGHT: return shifted ? Key::Other : Key::Right;
    case VK_RETURN: return Key::Enter;
    case VK_ESCAPE: return Key::Escape;
    case VK_TAB: return shifted ? Key::ShiftTab : Key::Tab;
    default: return Key::Other;
  }
}

int IndexOfTop(const ui::TreeView& tree, const ui::TreeNode* node) {
  for (int i = 0; node && i < tree.TopCount(); ++i)
    if (tree.TopItem(i) == node) return i;
  return -1;
}

void AddShownRows(ui::TreeNode* node, std::vector<ui::TreeNode*>& rows) {
  rows.push_back(node);
  if (node->Count() > 0 && node->Expanded())
    for (int i = 0; i < node->Count(); ++i) AddShownRows(node->Item(i), rows);
}

keys::TreeRow TreeRowOf(const ui::TreeNode& node) {
  const auto* item = static_cast<const catalogue::TShellItem*>(node.Data());
  keys::TreeRow row;
  row.hasChildren = node.Count() > 0;
  if (!item || item->Kind == 0)
    row.kind = keys::TreeRowKind::Placeholder;
  else
    row.kind = item->Kind == catalogue::kShellItemFolder ? keys::TreeRowKind::Folder
                                                         : keys::TreeRowKind::Program;
  return row;
}

bool Selected(const controls::TRdImageButton& button) { return button.State() == controls::rbsSelected; }

}  // namespace

void MenuWindow::WireKeys() {
  form_->OnPreviewKeyDown = [this](ui::Form&, WORD& key, ui::ShiftState shift) {
    try {
      FormKeyDown(key, shift);
    } catch (...) {
      Trace(L"Menu key failed:", int(key));
    }
  };
  form_->OnPreviewKeyPress = [this](ui::Form&, wchar_t& ch) { TypedOutsideTheBox(ch); };
  // Activating the window would give the keyboard to the window itself and then on to the
  // place the keyboard is at (the search box at a show): two focus changes, each a round of
  // messages and input-method work inside the show. The activation gives it straight to
  // that place; when the window itself holds the keyboard there, it goes back to it.
  form_->OnActivateFocus = [this](ui::Form&) {
    RestoreKeyboardFocus();
    HWND focus = GetFocus();
    return focus && IsChild(Handle(), focus);
  };
  auto messages = form_->OnMessage;
  form_->OnMessage = [this, messages](UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    if (msg == WM_SETFOCUS) RestoreKeyboardFocus();
    return messages && messages(msg, wp, lp, result);
  };
}

void MenuWindow::RestoreKeyboardFocus() {
  // A show's activation leaves the keyboard with the window itself: the box takes it once
  // the window has painted (FocusSearchBoxAfterShow).
  if (!IsWindowVisible(Handle()) || focusSearchBoxOnPaint_) return;
  const Position at = KeyPositionNow();
  switch (at.spot) {
    case Spot::ProgramsRow:
    case Spot::RightRow:
    case Spot::Power: return;  // the window itself holds these
    case Spot::Pinned: c_.pinnedTree->SetFocus(); return;
    case Spot::Frequent: c_.frequentTree->SetFocus(); return;
    case Spot::Tree: c_.programTree->SetFocus(); return;
    default: c_.searchEdit->SetFocus(); return;
  }
}

bool MenuWindow::ReadyForTyping() const {
  HWND box = c_.searchEdit->HandleIfCreated();
  return IsShowing() && box && GetForegroundWindow() == Handle() && GetFocus() == box;
}

std::vector<ui::TreeNode*> MenuWindow::ShownProgramRows() const {
  std::vector<ui::TreeNode*> rows;
  const ui::TreeView& tree = *c_.programTree;
  for (int i = 0; i < tree.TopCount(); ++i) AddShownRows(tree.TopItem(i), rows);
  return rows;
}

Position MenuWindow::KeyPositionNow() const {
  if (rightColumnKeyMode_) {
    if (c_.powerButton->State() != controls::rbsUp) return {Spot::Power, -1};
    // The search view covers the rows: only the power button counts there.
    if (!searchShown_) return {Spot::RightRow, currentRightItem_ >= 0 && currentRightItem_ < kRightRows ? currentRightItem_ : -1};
  }
  if (searchShown_) {
    if (Selected(*c_.moreResultsRow)) return {Spot::MoreResults, -1};
    const int row = c_.searchList->ItemIndex();
    const controls::TkListItem* item = c_.searchList->Items().Row(row);
    if (item && !item->IsHeader() && c_.searchList->Visible()) return {Spot::Result, row};
    return {};
  }
  if (Selected(*c_.programsRow) && c_.programsRow->Visible()) return {Spot::ProgramsRow, -1};
  if (allProgramsShown_) {
    const std::vector<ui::TreeNode*> rows = ShownProgramRows();
    const ui::TreeNode* selected = c_.programTree->Selected();
    for (size_t i = 0; selected && i < rows.size(); ++i)
      if (rows[i] == selected) return {Spot::Tree, int(i)};
    return {};
  }
  if (int i = IndexOfTop(*c_.pinnedTree, c_.pinnedTree->Selected()); i >= 0 && c_.pinnedTree->Visible())
    return {Spot::Pinned, i};
  if (int i = IndexOfTop(*c_.frequentTree, c_.frequentTree->Selected()); i >= 0) return {Spot::Frequent, i};
  return {};
}

keys::KeySnapshot MenuWindow::KeySnapshotNow() const {
  keys::KeySnapshot s;
  s.view = searchShown_ ? keys::View::Search : allProgramsShown_ ? keys::View::AllPrograms : keys::View::Lists;
  s.at = KeyPositionNow();
  s.pinnedShown = c_.pinnedTree->Visible();
  s.pinnedRows = c_.pinnedTree->TopCount();
  s.frequentRows = c_.frequentTree->TopCount();
  if (allProgramsShown_)
    for (const ui::TreeNode* node : ShownProgramRows()) s.treeRows.push_back(TreeRowOf(*node));
  s.resultsShown = c_.searchList->Visible();
  controls::TkListItems& items = c_.searchList->Items();
  for (int row = 0; row < items.Count(); ++row) s.resultHeadings.push_back(items.Row(row)->IsHeader());
  for (int row = 0; row < kRightRows; ++row)
    s.rowPresent[size_t(row)] = !searchShown_ && c_.rowButtons[size_t(row)]->Visible();
  s.currentRightItem = currentRightItem_;
  s.rowMenuOpen = c_.labelButtonMenu->IsOpen() || c_.labelControlMenu->IsOpen();
  return s;
}

void MenuWindow::FormKeyDown(WORD& key, ui::ShiftState shift) {
  const Key which = KeyOf(key, shift);
  if (which == Key::Other || !IsShowing()) return;
  const keys::KeySnapshot before = KeySnapshotNow();
  const keys::KeyOutcome out = keys::FormKeyDown(before, which);
  if (!out.handled) return;
  key = 0;
  if (out.next != before.at) MoveKeyboardTo(out.next);
  RunKeyAction(out.action, out.next);
  KeepKeyboardShown();
  if (IsShowing()) Trace(L"Keyboard at:", keys::PositionName(KeyPositionNow()));
}

void MenuWindow::LeaveRightColumnKeys() {
  ResetRightItems();
  c_.powerButton->SetState(controls::rbsUp);
  c_.powerArrow->SetState(controls::rbsUp);
  // The user picture comes back, as when the pointer leaves the user's row.
  wantedPicture_ = app_.exeFolder + L"Resources\\" + kUserFramePicture;
  RestartLogoTimer(kKeyPictureMs);
  rightColumnKeyMode_ = false;
}

void MenuWindow::FocusSearchBoxNow() {
  try {
    c_.searchEdit->SetFocus();
    if (!searchShown_) c_.searchEdit->SetSelection(0, 0);
  } catch (...) {
  }
}

void MenuWindow::MoveKeyboardTo(const Position& to) {
  if (!keys::InRightColumn(to) && rightColumnKeyMode_) LeaveRightColumnKeys();
  listHint_.Hide();
  if (to.spot != Spot::ProgramsRow) c_.programsRow->SetState(controls::rbsUp);
  if (to.spot != Spot::MoreResults) c_.moreResultsRow->SetState(controls::rbsUp);
  if (to.spot != Spot::Result) c_.searchList->SetItemIndex(-1);
  for (ui::TreeView* tree : {c_.pinnedTree, c_.frequentTree, c_.programTree}) {
    const bool target = (tree == c_.pinnedTree && to.spot == Spot::Pinned) ||
                        (tree == c_.frequentTree && to.spot == Spot::Frequent) ||
                        (tree == c_.programTree && to.spot == Spot::Tree);
    if (!target && tree->Selected()) tree->SetSelected(nullptr);
  }
  switch (to.spot) {
    case Spot::SearchBox:
    case Spot::Result:
    case Spot::MoreResults:
      FocusSearchBoxNow();
      if (to.spot == Spot::Result) c_.searchList->SetItemIndex(to.index);
      if (to.spot == Spot::MoreResults) c_.moreResultsRow->SetState(controls::rbsSelected);
      break;
    case Spot::Pinned:
    case Spot::Frequent: {
      ui::TreeView& tree = to.spot == Spot::Pinned ? *c_.pinnedTree : *c_.frequentTree;
      tree.SetFocus();
      if (to.index >= 0 && to.index < tree.TopCount()) tree.SetSelected(tree.TopItem(to.index));
      break;
    }
    case Spot::Tree: {
      const std::vector<ui::TreeNode*> rows = ShownProgramRows();
      c_.programTree->SetFocus();
      if (to.index >= 0 && to.index < int(rows.size())) c_.programTree->SetSelected(rows[size_t(to.index)]);
      break;
    }
    case Spot::ProgramsRow:
      c_.programsRow->SetState(controls::rbsSelected);
      form_->SetFocus();  // no active control: the row's highlight is the place
      break;
    case Spot::RightRow:
      c_.powerButton->SetState(controls::rbsUp);
      c_.powerArrow->SetState(controls::rbsUp);
      if (to.index >= 0) HoverRightItem(to.index);
      rightColumnKeyMode_ = true;
      form_->SetFocus();
      break;
    case Spot::Power:
      if (currentRightItem_ >= 0 && currentRightItem_ < kRightRows) {
        wantedPicture_ = app_.exeFolder + L"Resources\\" + kUserFramePicture;
        RestartLogoTimer(kKeyPictureMs);
      }
      ResetRightItems();
      c_.powerButton->SetState(controls::rbsSelected);
      c_.powerArrow->SetState(controls::rbsSelected);
      currentRightItem_ = kRightRows - 1;  // also stands for the power button
      rightColumnKeyMode_ = true;
      form_->SetFocus();
      break;
  }
}

void MenuWindow::RunKeyAction(keys::Action action, const Position& at) {
  using keys::Action;
  switch (action) {
    case Action::None: return;
    case Action::CloseMenu: CloseMenu(); return;
    case Action::ToggleView: ToggleAllPrograms(); return;
    case Action::ClearSearch: ClearSearch(); return;
    case Action::SearchEnter:
      if (OnSearchEnter) OnSearchEnter(c_.searchEdit->Text());
      return;
    case Action::OpenMoreResults: OpenMoreResults(); return;
    case Action::RunPower:
      if (auto command = DefaultPowerCommand(shutdownIndex_)) RunPower(*command);
      return;
    case Action::RunRightItem:
      if (currentRightItem_ >= 0 && currentRightItem_ < kRightRows) RunRightItem();
      return;
    case Action::OpenRowMenu:
      hoverItem_ = currentRightItem_;
      OpenPopupByKey([this] { OpenItemMenu(true); });
      return;
    case Action::OpenPowerMenu:
      OpenPopupByKey([this] { OpenPowerMenu(); });
      return;
    case Action::LaunchSelected:
      if (at.spot == Spot::Pinned) ClickPinnedRow(nullptr);
      if (at.spot == Spot::Frequent) ClickFrequentRow(nullptr);
      if (at.spot == Spot::Tree) ClickProgramRow(nullptr);
      return;
    case Action::TreeFirstChild:
      if (ui::TreeNode* node = c_.programTree->Selected(); node && node->Count() > 0)
        c_.programTree->SetSelected(node->Item(0));  // opens the folder to show it
      return;
    case Action::ExpandFolder: ExpandFolderNode(c_.programTree->Selected()); return;
    case Action::TreeLeft: {
      ui::TreeNode* node = c_.programTree->Selected();
      if (!node) return;
      if (node->Count() > 0 && node->Expanded())
        node->Collapse();
      else if (node->Parent())
        c_.programTree->SetSelected(node->Parent());
      return;
    }
    case Action::ShowResultInBox:
      if (OnResultWalked) OnResultWalked(at.index);
      return;
  }
}

void MenuWindow::OpenPopupByKey(const std::function<void()>& open) {
  // A menu opened from the keyboard starts on its first item, as the system's menus do: its
  // loop takes this key first. When no menu opened, the key is taken back unseen.
  HWND window = Handle();
  PostMessageW(window, WM_KEYDOWN, VK_DOWN, kPopupKeyMark);
  open();
  MSG left{};
  if (PeekMessageW(&left, window, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE) && left.lParam == kPopupKeyMark)
    PeekMessageW(&left, window, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE);
}

void MenuWindow::TypedOutsideTheBox(wchar_t& ch) {
  // Typing always searches: a character typed while a list, a row or the power button has
  // the keyboard goes to the search box (never to a tree's type-ahead).
  if (ch < L' ' || ch == 0x7F || !IsShowing()) return;
  HWND box = c_.searchEdit->Handle();
  if (!box || GetFocus() == box) return;
  MoveKeyboardTo(Position{});
  ClearSearchPlaceholder();
  SendMessageW(box, WM_CHAR, ch, 1);
  ch = 0;
}

void MenuWindow::ResetKeyboard() {
  for (ui::TreeView* tree : {c_.pinnedTree, c_.frequentTree, c_.programTree})
    if (tree->Selected()) tree->SetSelected(nullptr);
  c_.programsRow->SetState(controls::rbsUp);
  c_.moreResultsRow->SetState(controls::rbsUp);
  c_.powerButton->SetState(controls::rbsUp);
  c_.powerArrow->SetState(controls::rbsUp);
  ResetRightItems();
  rightColumnKeyMode_ = false;
}

void MenuWindow::KeepKeyboardShown() {
  // A view that went away must not keep the keyboard: its control is hidden (or covered by
  // the search results), and keys would go nowhere the user can see.
  HWND focus = GetFocus();
  if (!focus || !IsShowing() || !IsChild(Handle(), focus)) return;
  const bool covered = searchShown_ && (focus == c_.pinnedTree->Handle() || focus == c_.frequentTree->Handle() ||
                                        focus == c_.programTree->Handle());
  if (IsWindowVisible(focus) && !covered) return;
  MoveKeyboardTo(Position{});
}

void MenuWindow::ShowTextInSearchBox(const std::wstring& text) {
  // Shown, not searched: the change event lets it pass.
  showingResultText_ = true;
  c_.searchEdit->SetText(text);
  showingResultText_ = false;
  c_.searchEdit->SetSelection(int(text.size()), int(text.size()));
}

}  // namespace menuvo::menu
