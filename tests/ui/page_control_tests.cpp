/*
 * Tests the page control. The fixture makes a tab control with three named sheets attached through
 * SetPageControl, counts OnChange calls, and keeps the tab control's window handle so tabs can be
 * read with tab-control messages. TabText reads a tab's caption through TCM_GETITEMW into a
 * 64-character buffer. Shown reports a sheet as shown only when its Visible flag and its window
 * both say so.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include "test_support.h"
#include "ui/form.h"
#include "ui/page_control.h"

namespace menuvo::ui {
namespace {

class Pages : public ::testing::Test {
 protected:
  void SetUp() override {
    form_.SetBounds(100, 100, 320, 240);
    pages_ = MakeNamed<PageControl>(&form_, L"pages");
    pages_->SetBounds(10, 10, 300, 200);
    pages_->SetParent(&form_);
    for (const wchar_t* caption : {L"General", L"Look", L"Advanced"}) {
      TabSheet* sheet = MakeNamed<TabSheet>(&form_, caption);
      sheet->SetCaption(caption);
      sheet->SetPageControl(pages_);
      sheets_.push_back(sheet);
    }
    pages_->OnChange = [this](PageControl&) { ++changes_; };
    form_.ShowNoActivate();
    ASSERT_TRUE(form_.Handle());
    h_ = pages_->Handle();
  }
  std::wstring TabText(int index) {
    wchar_t text[64] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = 64;
    ::SendMessageW(h_, TCM_GETITEMW, WPARAM(index), reinterpret_cast<LPARAM>(&item));
    return text;
  }
  std::vector<bool> Shown() {
    std::vector<bool> out;
    for (TabSheet* s : sheets_) out.push_back(s->Visible() && ::IsWindowVisible(s->Handle()));
    return out;
  }
  Form form_;
  PageControl* pages_ = nullptr;
  std::vector<TabSheet*> sheets_;
  HWND h_ = nullptr;
  int changes_ = 0;
};

TEST_F(Pages, SheetCaptionsAreTheTabsAndTheFirstSheetFillsTheDisplayArea) {
  ASSERT_EQ(::SendMessageW(h_, TCM_GETITEMCOUNT, 0, 0), 3);
  EXPECT_EQ(TabText(0), L"General");
  EXPECT_EQ(TabText(2), L"Advanced");
  sheets_[1]->SetCaption(L"Appearance");
  EXPECT_EQ(TabText(1), L"Appearance");
  EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
  RECT area = pages_->ClientRect();
  ::SendMessageW(h_, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
  EXPECT_EQ(sheets_[0]->BoundsRect(), area);
  EXPECT_GT(area.top, 10);  // below the tabs
  // Sheets are children of the tab control's window, not of the form.
  EXPECT_EQ(::GetParent(sheets_[0]->Handle()), h_);
  EXPECT_TRUE(sheets_[0]->IsKindOf(Kind::Panel));
}

TEST_F(Pages, ClickOnATabShowsItsSheet) {
  RECT tab = pages_->TabRect(2);
  ASSERT_GT(tab.right, tab.left);
  LPARAM at = MAKELPARAM((tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
  ::SendMessageW(h_, WM_LBUTTONDOWN, MK_LBUTTON, at);
  ::SendMessageW(h_, WM_LBUTTONUP, 0, at);
  EXPECT_EQ(pages_->ActivePage(), sheets_[2]);
  EXPECT_EQ(::SendMessageW(h_, TCM_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(changes_, 1);

  pages_->SetActivePage(sheets_[1]);  // in code: shown, no change event
  EXPECT_EQ(::SendMessageW(h_, TCM_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(changes_, 1);
}

TEST_F(Pages, RemovingTheActiveSheetActivatesItsNeighbour) {
  pages_->SetActivePage(sheets_[2]);
  // Deleting the sheet removes its tab; with the last tab gone, the one before it, index 1,
  // becomes active.
  delete sheets_[2];
  sheets_.pop_back();
  EXPECT_EQ(::SendMessageW(h_, TCM_GETITEMCOUNT, 0, 0), 2);
  EXPECT_EQ(pages_->ActivePage(), sheets_[1]);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace menuvo::ui
