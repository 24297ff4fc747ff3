// The layout procedures: they take their numbers from menu_layout and right_column_layout
// and put them on the components.
#include <algorithm>

#include "common/ini/settings.h"
#include "startmenu/menu/menu_layout.h"
#include "startmenu/menu/menu_window.h"
#include "ui/canvas.h"

namespace menuvo::menu {

namespace {

void Place(ui::Control* control, const RECT& r) {
  control->SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

void MoveTo(ui::Control* control, POINT p) {
  control->SetBounds(p.x, p.y, control->Width(), control->Height());
}

int CaptionWidth(const ui::Label& label, const ui::Font& font) {
  win::WindowDc screen(nullptr);
  ui::Canvas canvas(screen.Get());
  canvas.SetFont(font);
  return canvas.TextExtent(label.Caption()).cx;
}

}  // namespace

void MenuWindow::LayoutBackground() {
  const int panelWidth = searchShown_ ? SearchPanelWidth(menuWidth_) : kLeftPanelWidth;
  const BackgroundPieces p = LayoutBackgroundFor(form_->Height(), panelWidth);
  Place(c_.bgTopLeft, p.topLeft);
  Place(c_.bgTopCenter, p.topCenter);
  Place(c_.bgTopRight, p.topRight);
  Place(c_.bgCenterLeft, p.centerLeft);
  Place(c_.bgCenter, p.center);
  Place(c_.bgCenterRight, p.centerRight);
  Place(c_.bgBottomLeft, p.bottomLeft);
  Place(c_.bgBottomCenter, p.bottomCenter);
  Place(c_.bgBottomRight, p.bottomRight);
}

void MenuWindow::LayoutFrame() {
  FrameInput in;
  in.height = form_->Height();
  in.clientWidth = form_->Width();
  in.largeText = largeText_;
  in.programsRowLeft = c_.programsRow->Left();
  in.logoWidth = c_.moreResultsLogo->Width();
  in.powerButtonWidth = c_.powerButton->Width();
  const FrameLayout f = LayoutFrameFor(in);

  c_.searchClient->SetBounds(f.searchPanel.left, f.searchPanel.top,
                             f.searchPanel.right - f.searchPanel.left, c_.searchClient->Height());
  for (ui::Label* label : {c_.searchTitle, c_.searchBusy})
    label->SetBounds(0, label->Top(), c_.searchClient->Width(), label->Height());
  for (ui::TreeView* tree : {c_.programTree, c_.frequentTree, c_.pinnedTree})
    tree->SetBounds(kListLeft, tree->Top(), f.listWidth, tree->Height());
  c_.pinnedTree->SetTop(kListTop);
  Place(c_.searchFrame, f.searchFrame);
  const int stepWidth = searchShown_ ? c_.searchList->Width() - 8 : f.step2.right - f.step2.left;
  c_.step2->SetBounds(f.step2.left, f.step2.top, stepWidth, 1);
  c_.searchBackground->SetBounds(f.searchBackground.left, f.searchBackground.top, stepWidth, 1);
  MoveTo(c_.searchButton, f.searchButton);
  MoveTo(c_.searchCloseButton, f.searchButton);
  for (ui::Control* row : {static_cast<ui::Control*>(c_.programsRow),
                           static_cast<ui::Control*>(c_.moreResultsRow),
                           static_cast<ui::Control*>(c_.programsHitArea)})
    row->SetTop(f.programsRowTop);
  MoveTo(c_.programLogo, f.programLogo);
  MoveTo(c_.programCaption, f.programCaption);
  Place(c_.searchEdit, f.edit);
  c_.moreResultsRow->SetBounds(f.moreResultsLeft, f.programsRowTop, f.moreResultsWidth,
                               c_.moreResultsRow->Height());
  MoveTo(c_.moreResultsLogo, f.moreResultsLogo);
  MoveTo(c_.moreResultsCaption, f.moreResultsCaption);
  MoveTo(c_.powerButton, f.powerButton);
  MoveTo(c_.powerArrow, f.powerArrow);
  MoveTo(c_.powerCaption, f.powerCaption);
}

void MenuWindow::LayoutLists() {
  ListsInput in;
  in.pinnedRows = c_.pinnedTree->TopCount();
  in.pinnedHeight = c_.pinnedTree->Height();
  in.step2Top = c_.step2->Top();
  const ListsLayout l = LayoutListsFor(in);
  c_.pinnedTree->SetVisible(l.pinnedVisible && !allProgramsShown_);
  c_.step1->SetVisible(l.pinnedVisible && !allProgramsShown_ && !searchShown_);
  if (l.pinnedVisible)
    c_.step1->SetBounds(c_.step2->Left(), l.step1Top, c_.step2->Width(), 1);
  c_.frequentTree->SetTop(l.frequentTop);
  c_.programTree->SetTop(l.programTop);
  c_.programsRow->SetBounds(l.programsRowLeft, c_.programsRow->Top(), l.programsRowWidth,
                            c_.programsRow->Height());
  c_.programsHitArea->SetBounds(l.programsRowLeft, c_.programsHitArea->Top(), l.programsRowWidth,
                                c_.programsHitArea->Height());
  const PowerRow power = LayoutPowerRow(c_.searchFrame->Top(), c_.powerButton->Width(), largeText_);
  MoveTo(c_.powerButton, power.button);
  MoveTo(c_.powerArrow, power.arrow);
  MoveTo(c_.powerCaption, power.caption);
  c_.frequentTree->SetHeight(std::max(0, l.frequentHeight));
  c_.programTree->SetHeight(std::max(0, l.programHeight));
  c_.searchClient->SetHeight(std::max(0, l.programHeight));
}

void MenuWindow::FitFrequentList() {
  const int height = FitFrequentHeight(c_.pinnedTree->TopCount() > 0, c_.step1->Top(),
                                       c_.frequentTree->Top(), c_.step2->Top());
  c_.frequentTree->SetHeight(std::max(0, height));
}

void MenuWindow::FitRightColumnWidth() {
  const ui::Font& font = c_.rowLabels[18]->GetFont();  // lbl_Print's font measures them all
  int widest = CaptionWidth(*c_.rowLabels[20], font) + 8;  // lbl_AdministrativeTools
  for (int row : {18, 22, 0, 16, 19})  // Print, Run, User, Switch to Metro, Default Programs
    widest = std::max(widest, CaptionWidth(*c_.rowLabels[size_t(row)], font));
  const RightColumnWidth w = FitRightColumnWidthFor(widest);
  menuWidth_ = w.windowWidth;
  form_->SetWidth(menuWidth_);
  for (ui::Label* label : c_.rowLabels) label->SetWidth(w.labelWidth);
  for (auto* button : c_.rowButtons) button->SetWidth(w.buttonWidth);
  for (ui::Image* separator : c_.rightSeparators) separator->SetWidth(w.separatorWidth);
}

void MenuWindow::LoadRightColumn() {
  rightValues_ = ini::ReadRightItems();
  rightColumnHeight_ = RightColumnHeight(rightValues_, taskbarEdge_);
}

void MenuWindow::LayoutRightColumn(int anchorY) {
  RightColumnInput in;
  in.anchorY = anchorY;
  in.powerTop = c_.powerButton->Top();
  in.hideAccountPicture = hideAccountPicture_;
  in.largeText = largeText_;
  in.buttonWidth = c_.rowButtons[0]->Width();
  in.separatorHeight = c_.rightSeparators[0]->Height();
  const RightColumnPlaces places = LayoutRightColumnFor(rightValues_, in);
  // The search view's results cover the right column: its rows stay hidden there, so none of
  // them paints over the "See more results" row at their height or takes the pointer from it.
  const bool shown = !searchShown_;
  for (int row = 0; row < kRightRows; ++row) {
    const RightRowPlace& place = places.rows[size_t(row)];
    auto* button = c_.rowButtons[size_t(row)];
    ui::Label* label = c_.rowLabels[size_t(row)];
    button->SetVisible(shown && place.visible);
    label->SetVisible(shown && place.visible);
    if (place.visible) {
      button->SetTop(place.top);
      label->SetTop(place.captionTop);
    }
    if (auto* arrow = c_.rowArrows[size_t(row)]) {
      arrow->SetVisible(shown && place.visible && place.arrowVisible);
      MoveTo(arrow, place.arrow);
      // The dark arrow unless the captions are white.
      arrow->SetImageIndex(rightFontColor_ == RGB(255, 255, 255) ? 0 : 1);
    }
  }
  for (size_t i = 0; i < 3; ++i) {
    c_.rightSeparators[i]->SetVisible(shown && places.separatorVisible[i]);
    if (places.separatorVisible[i]) c_.rightSeparators[i]->SetTop(places.separatorTop[i]);
  }
}

}  // namespace menuvo::menu
