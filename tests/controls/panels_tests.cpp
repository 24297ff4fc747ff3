/*
 * Covers ImageItemRect placing an image item by alignment inside a panel, and the painting of
 * TRdImagePanel items in order, skipping hidden ones. The FoldPanel fixture puts a TRdFoldPanel
 * between two sibling panels inside an outer panel, with a log of its events. Header clicks sent
 * to its window fold it to its header height and open it again; the panel below moves and the
 * outer panel resizes by the same amount.
 */
#include <gtest/gtest.h>

#include "controls/image_panel.h"
#include "test_support.h"
#include "ui/form.h"
#include "ui/panel.h"

namespace menuvo::controls {
namespace {

using testing::Blue;
using testing::Green;
using testing::Red;
using testing::SolidPicture;

// The item is at 5,6, size 20x10, in a 100x60 panel. None and Custom keep their own rectangle; the
// other alignments keep only the width or height that matters. For example, Bottom gives rows
// 60-10=50..60 and Right gives columns 100-20=80..100.
TEST(ImagePanel, ItemRectanglesByAlignment) {
  TImageItem item;
  item.Left = 5;
  item.Top = 6;
  item.Width = 20;
  item.Height = 10;
  struct Case {
    ui::Align align;
    RECT expected;
  } cases[] = {
      {ui::Align::None, {5, 6, 25, 16}},    {ui::Align::Custom, {5, 6, 25, 16}},
      {ui::Align::Top, {0, 0, 100, 10}},    {ui::Align::Bottom, {0, 50, 100, 60}},
      {ui::Align::Left, {0, 0, 20, 60}},    {ui::Align::Right, {80, 0, 100, 60}},
      {ui::Align::Client, {0, 0, 100, 60}},
  };
  for (const Case& c : cases) {
    item.Align = c.align;
    EXPECT_EQ(ImageItemRect(item, 100, 60), c.expected) << int(c.align);
  }
}

TEST(ImagePanel, NewItemsTakeThePanelSizeAndItemsPaintInOrder) {
  ui::Form form;
  form.SetBounds(0, 0, 200, 200);
  auto* panel = ui::MakeNamed<TRdImagePanel>(&form, L"pnl");
  panel->SetBounds(0, 0, 80, 60);
  panel->SetColor(RGB(0, 0, 0));
  panel->SetParent(&form);
  TImageItem& first = panel->AddItem();
  EXPECT_EQ(first.Name, L"Image_0");
  // A new item takes the panel's current size, 80x60.
  EXPECT_EQ(first.Width, 80);
  EXPECT_EQ(first.Height, 60);
  first.Picture = SolidPicture(4, 4, 0xFFFF0000);
  first.Stretch = true;
  first.Align = ui::Align::Client;
  TImageItem& second = panel->AddItem();
  EXPECT_EQ(second.Name, L"Image_1");
  second.Picture = SolidPicture(10, 10, 0xFF0000FF);
  second.Left = 30;
  second.Top = 20;  // not stretched: drawn at its own size
  TImageItem& hidden = panel->AddItem();
  hidden.Picture = SolidPicture(80, 60, 0xFF00FF00);
  hidden.Visible = false;
  ASSERT_TRUE(form.Handle());
  ui::Bitmap32 shot = panel->RenderToBitmap();
  // The stretched red item fills the panel; the blue 10x10 covers 30..40 x 20..30, so 41 is red
  // again. The hidden green item is never drawn.
  EXPECT_EQ(Red(shot.Pixel(70, 50)), 255);
  EXPECT_EQ(Blue(shot.Pixel(35, 25)), 255);
  EXPECT_EQ(Red(shot.Pixel(41, 25)), 255);
  EXPECT_EQ(Green(shot.Pixel(5, 5)), 0);
}

// Inside the outer panel, above takes rows 0..10, fold 10..115 (height 105) and below starts at
// 150.
class FoldPanel : public ::testing::Test {
 protected:
  void SetUp() override {
    form_.SetBounds(0, 0, 300, 400);
    outer_ = ui::MakeNamed<ui::Panel>(&form_, L"outer");
    outer_->SetBounds(0, 0, 200, 300);
    outer_->SetParent(&form_);
    fold_ = ui::MakeNamed<TRdFoldPanel>(&form_, L"fold");
    fold_->SetBounds(0, 10, 200, 105);
    fold_->SetParent(outer_);
    below_ = ui::MakeNamed<ui::Panel>(&form_, L"below");
    below_->SetBounds(0, 150, 200, 40);
    below_->SetParent(outer_);
    above_ = ui::MakeNamed<ui::Panel>(&form_, L"above");
    above_->SetBounds(0, 0, 200, 10);
    above_->SetParent(outer_);
    fold_->OnOpened = [this](TRdFoldPanel&) { log_.push_back(L"opened"); };
    fold_->OnClosed = [this](TRdFoldPanel&) { log_.push_back(L"closed"); };
    fold_->OnTopButtonClick = [this](TRdFoldPanel&) { log_.push_back(L"header"); };
    form_.ShowNoActivate();
    ASSERT_TRUE(form_.Handle());
  }
  // Move, press and release at (50,10), which is inside the 25-pixel header.
  void ClickHeader() {
    HWND h = fold_->Handle();
    ::SendMessageW(h, WM_MOUSEMOVE, 0, MAKELPARAM(50, 10));
    ::SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 10));
    ::SendMessageW(h, WM_LBUTTONUP, 0, MAKELPARAM(50, 10));
  }
  bool Settled() {
    // Pumps messages until the fold animation has ended and returns PumpUntil's result.
    return testing::PumpUntil([this] { return !fold_->Folding(); });
  }

  ui::Form form_;
  ui::Panel* outer_ = nullptr;
  TRdFoldPanel* fold_ = nullptr;
  ui::Panel* below_ = nullptr;
  ui::Panel* above_ = nullptr;
  std::vector<std::wstring> log_;
};

TEST_F(FoldPanel, HeaderDefaultsAndFoldingMovesTheControlsBelowAndBack) {
  EXPECT_EQ(fold_->Button().Name(), L"Button");
  EXPECT_EQ(fold_->ButtonCaption(), L"ButtonCaption");
  EXPECT_EQ(fold_->ButtonHeight(), 25);
  EXPECT_EQ(fold_->Button().Width(), 200);
  EXPECT_FALSE(fold_->IsOpen());

  fold_->SetIsOpen(true);  // open without the click event
  ASSERT_TRUE(Settled());
  EXPECT_EQ(fold_->Height(), 105);
  EXPECT_TRUE(fold_->Button().Expand());

  ClickHeader();  // fold
  ASSERT_TRUE(Settled());
  EXPECT_FALSE(fold_->IsOpen());
  EXPECT_EQ(fold_->Height(), 25);
  EXPECT_EQ(fold_->OldHeight(), 105);
  // Folding shrinks the panel by 105-25=80, so below moves from 150 to 70 and outer from 300 to
  // 220. above sits before the fold and stays put; OldHeight keeps 105 for reopening.
  EXPECT_EQ(below_->Top(), 70);
  EXPECT_EQ(above_->Top(), 0);
  EXPECT_EQ(outer_->Height(), 220);
  EXPECT_FALSE(fold_->Button().Expand());

  ClickHeader();  // open again: everything back where it was
  ASSERT_TRUE(Settled());
  EXPECT_EQ(fold_->Height(), 105);
  EXPECT_EQ(below_->Top(), 150);
  EXPECT_EQ(outer_->Height(), 300);
  // SetIsOpen logs "opened" without "header"; each click logs "header" before the fold event.
  EXPECT_EQ(log_, (std::vector<std::wstring>{L"opened", L"header", L"closed", L"header", L"opened"}));
}

TEST_F(FoldPanel, WithoutCanExpandTheHeaderOnlyReportsTheClick) {
  fold_->SetCanExpand(false);
  ClickHeader();
  // Gives any animation time to run; with CanExpand off none should start.
  testing::PumpFor(50);
  EXPECT_EQ(fold_->Height(), 105);
  EXPECT_FALSE(fold_->IsOpen());
  EXPECT_EQ(log_, (std::vector<std::wstring>{L"header"}));
}

TEST_F(FoldPanel, NeverLowerThanTheHeader) {
  // A height below the header is raised to the header's 25.
  fold_->SetHeight(5);
  EXPECT_EQ(fold_->Height(), 25);
}

}  // namespace
}  // namespace menuvo::controls
