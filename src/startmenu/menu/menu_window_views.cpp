// The left column's three views: the lists, All Programs and search, and the search box
// with its placeholder, clear button and "See more results" row.
#include "common/shell/launch.h"
#include "common/text/text.h"
#include "startmenu/menu/menu_layout.h"
#include "startmenu/menu/menu_window.h"
#include "startmenu/menu/search_box_logic.h"

namespace menuvo::menu {

void MenuWindow::WireViews() {
  ui::Edit& edit = *c_.searchEdit;
  edit.OnChange = [this](ui::Edit&) { OnSearchTextChange(); };
  edit.OnKeyDown = [this](ui::Control&, WORD& key, ui::ShiftState) {
    // The result list's own keys come first once search exists; Up and Down never move
    // the caret.
    if (key == VK_UP || key == VK_DOWN) key = 0;
    if (SearchBoxHoldsPlaceholder()) ClearSearchPlaceholder();
  };
  edit.OnKeyPress = [](ui::Control&, wchar_t& ch) {
    if (ch == L'\r') ch = 0;  // Enter belongs to the keyboard navigation
  };
  edit.OnMouseDown = [this](ui::Control&, ui::MouseButton, ui::ShiftState, int, int) {
    rightColumnActive_ = false;
    c_.pinnedTree->SetSelected(nullptr);
    c_.frequentTree->SetSelected(nullptr);
    ClearSearchPlaceholder();
  };
  edit.OnMessage = [this](UINT msg, WPARAM, LPARAM, LRESULT&) {
    if (msg == WM_KILLFOCUS) ShowSearchPlaceholder();
    return false;
  };
  c_.delayTimer->SetOnTimer([this](controls::TRdTimer&) { OnDelayTimer(); }, this);

  controls::TImageNote& clear = *c_.searchCloseButton;
  clear.OnClick = [this](ui::Control&) { ClearSearch(); };
  clear.OnMouseEnter = [&clear](ui::Control&) { clear.SetImageIndex(1); };
  clear.OnMouseUp = [&clear](ui::Control&, ui::MouseButton, ui::ShiftState, int, int) {
    clear.SetImageIndex(1);
  };
  clear.OnMouseLeave = [&clear](ui::Control&) { clear.SetImageIndex(0); };

  for (ui::Control* part : {static_cast<ui::Control*>(c_.moreResultsRow),
                            static_cast<ui::Control*>(c_.moreResultsCaption),
                            static_cast<ui::Control*>(c_.moreResultsLogo)}) {
    part->OnClick = [this](ui::Control&) { OpenMoreResults(); };
    part->OnMouseEnter = [this](ui::Control&) { c_.moreResultsRow->SetState(controls::rbsSelected); };
    part->OnMouseLeave = [this](ui::Control&) { c_.moreResultsRow->SetState(controls::rbsUp); };
  }
  c_.searchList->OnMouseMove = [this](ui::Control&, ui::ShiftState, int, int) {
    c_.moreResultsRow->SetState(controls::rbsUp);
  };
}

void MenuWindow::ShowLeftView(LeftView view) {
  allProgramsShown_ = view == LeftView::AllPrograms;
  const bool pinned = c_.pinnedTree->TopCount() > 0;
  // The view that goes is hidden first, so the two never show at once. Erasing waits for
  // the paint that follows, which draws each window once.
  if (allProgramsShown_) {
    c_.pinnedTree->SetVisibleDeferringErase(false);
    c_.frequentTree->SetVisibleDeferringErase(false);
    viewTimeline_.Mark(L"lists hidden");
    c_.programTree->SetVisibleDeferringErase(true);
    viewTimeline_.Mark(L"tree shown");
    BuildProgramTree();
  } else {
    c_.programTree->SetVisibleDeferringErase(false);
    c_.pinnedTree->SetVisibleDeferringErase(pinned);
    c_.frequentTree->SetVisibleDeferringErase(true);
    // The tree is closed and scrolled back while hidden, after this switch has painted.
    PostMessageW(Handle(), kMsgProgramTreeWork, 0, 0);
  }
  c_.step1->SetVisibleDeferringErase(!allProgramsShown_ && pinned && !searchShown_);
  c_.programLogo->SetImageIndex(allProgramsShown_ ? 1 : 0);
  c_.programCaption->SetCaption(allProgramsShown_ ? backText_ : allProgramsText_);
  viewTimeline_.Mark(L"row");
  KeepKeyboardShown();
  viewTimeline_.Mark(L"keyboard");
}

bool MenuWindow::SearchBoxHoldsPlaceholder() const {
  return IsPlaceholderText(c_.searchEdit->Text(), searchPlaceholder_);
}

void MenuWindow::OnSearchTextChange() {
  if (showingResultText_) return;
  const std::wstring text = c_.searchEdit->Text();
  if (IsPlaceholderText(text, searchPlaceholder_)) return;
  c_.delayTimer->SetEnabled(false);
  c_.searchTitle->Hide();
  if (OnSearchTextEdited && OnSearchTextEdited(text)) {  // a web address, shown at once
    c_.searchBusy->Hide();
    c_.searchEdit->SetHint(text);
    EnterSearchView();
    return;
  }
  if (!text::Trim(text).empty()) c_.searchBusy->Show();
  c_.searchList->Hide();
  c_.delayTimer->SetEnabled(true);
  c_.searchEdit->SetHint(text);
  if (WantsSearchView(text, searchPlaceholder_)) {
    EnterSearchView();
  } else {
    LeaveSearchView();
  }
}

void MenuWindow::OnDelayTimer() {
  c_.delayTimer->SetEnabled(false);  // one shot
  if (OnSearchRequested) OnSearchRequested(c_.searchEdit->Text());
}

void MenuWindow::ClearSearchPlaceholder() {
  if (text::Trim(c_.searchEdit->Text()) != searchPlaceholder_) return;
  c_.searchEdit->SetText(L"");
  ui::Font font = c_.searchEdit->GetFont();
  font.SetColor(leftFontColor_);
  c_.searchEdit->SetFont(font);
}

void MenuWindow::ShowSearchPlaceholder() {
  if (c_.searchClient->Visible()) return;
  ui::Font font = c_.searchEdit->GetFont();
  // Already there (the usual case at a show): a new font and text would only redraw the box.
  if (font.GetColor() != kPlaceholderColor || c_.searchEdit->Text() != searchPlaceholder_) {
    font.SetColor(kPlaceholderColor);
    c_.searchEdit->SetFont(font);
    c_.searchEdit->SetText(searchPlaceholder_);
  }
  c_.searchEdit->SetHint(searchPlaceholder_);
}

void MenuWindow::ClearSearch() {
  c_.searchEdit->SetText(L"");
  c_.searchClient->Hide();
  LeaveSearchView();
}

void MenuWindow::OpenMoreResults() {
  shell::ShellOpen(Handle(), MoreResultsAddress(c_.searchEdit->Text()), L"");
  CloseMenu();
}

void MenuWindow::EnterSearchView() {
  if (userPicture_) userPicture_->Hide();
  ApplyPowerButtonImages(win8Style_ == 1 ? 3 : 1);
  for (ui::Control* part : {static_cast<ui::Control*>(c_.programsRow),
                            static_cast<ui::Control*>(c_.programCaption),
                            static_cast<ui::Control*>(c_.programLogo),
                            static_cast<ui::Control*>(c_.programsHitArea)})
    part->Hide();
  c_.powerCaption->SetFont([&] {
    ui::Font font = c_.powerCaption->GetFont();
    font.SetColor(PowerCaptionColor(true, rightFontColor_));
    return font;
  }());
  c_.searchClient->Show();
  c_.searchClient->BringToFront();  // over the lists it shares its place with
  c_.logoTimer->SetEnabled(false);
  if (!allProgramsShown_) c_.step1->Hide();
  c_.searchCloseButton->Show();
  c_.searchButton->Hide();
  const bool entering = !searchShown_;
  searchShown_ = true;
  if (entering) LayoutRightColumn(pictureAnchor_.y - menuPos_.y);
  LayoutBackground();
  const int width = c_.searchList->Width() - 8;
  c_.step2->SetWidth(width);
  c_.searchBackground->SetWidth(width);
  c_.powerArrow->SetState(controls::rbsUp);
  for (ui::Control* part : {static_cast<ui::Control*>(c_.moreResultsRow),
                            static_cast<ui::Control*>(c_.moreResultsCaption),
                            static_cast<ui::Control*>(c_.moreResultsLogo)})
    part->Show();
  // The results cover the right column's rows: a highlighted one lets the keyboard go.
  if (rightColumnKeyMode_ && c_.powerButton->State() == controls::rbsUp) LeaveRightColumnKeys();
  KeepKeyboardShown();
}

void MenuWindow::LeaveSearchView() {
  if (userPicture_ && !hideAccountPicture_ && !shownPicture_.empty())
    ShowWindow(userPicture_->Handle(), SW_SHOWNOACTIVATE);
  ApplyPowerButtonImages(win8Style_ == 1 ? 2 : 0);
  c_.powerCaption->SetFont([&] {
    ui::Font font = c_.powerCaption->GetFont();
    font.SetColor(powerCaptionColor_);
    return font;
  }());
  c_.searchClient->Hide();
  if (!allProgramsShown_ && c_.pinnedTree->Visible()) c_.step1->Show();
  c_.searchCloseButton->Hide();
  c_.searchButton->Show();
  const bool rightColumnHidden = searchShown_;
  searchShown_ = false;
  if (rightColumnHidden) LayoutRightColumn(pictureAnchor_.y - menuPos_.y);
  LayoutBackground();
  const int width = c_.programTree->Width() - 8;
  c_.step2->SetWidth(width);
  c_.searchBackground->SetWidth(width);
  for (ui::Control* part : {static_cast<ui::Control*>(c_.programsRow),
                            static_cast<ui::Control*>(c_.programCaption),
                            static_cast<ui::Control*>(c_.programLogo),
                            static_cast<ui::Control*>(c_.programsHitArea)})
    part->Show();
  for (ui::Control* part : {static_cast<ui::Control*>(c_.moreResultsRow),
                            static_cast<ui::Control*>(c_.moreResultsCaption),
                            static_cast<ui::Control*>(c_.moreResultsLogo)})
    part->Hide();
  c_.powerArrow->SetState(controls::rbsUp);
}

}  // namespace menuvo::menu
