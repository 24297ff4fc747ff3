// Columns wider than the list: the rows scroll sideways with the skinned horizontal bar or
// the system one, and the sideways position survives an update that refills the list.
#include <gtest/gtest.h>

#include "list_window_support.h"

namespace menuvo::controls {
namespace {

// Three fixed columns of 200 pixels in a list 300 wide: 300 pixels to scroll.
class ListHorzScroll : public testing::ListWindow {
 protected:
  void SetUp() override {
    MakeList(300, 200);
    for (int c = 0; c < 3; ++c) {
      TkListColumn column;
      column.Width = 200;
      list_->Columns().push_back(column);
    }
    Fill(20);
  }
  void Fill(int rows) {
    list_->Items().BeginUpdate();
    for (int i = 0; i < rows; ++i) {
      TkListItem* item = list_->Items().Add();
      item->SetCaption(L"row " + std::to_wstring(i));
      item->SubItems().Add(L"second");
      item->SubItems().Add(L"third");
    }
    list_->Items().EndUpdate();
    menuvo::testing::PumpFor(30);
  }
  void ClickBar(TRdScrollBar& bar, const RECT& part) {
    const LPARAM at = MAKELPARAM((part.left + part.right) / 2, (part.top + part.bottom) / 2);
    ::SendMessageW(bar.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageW(bar.Handle(), WM_LBUTTONUP, 0, at);
  }
};

TEST_F(ListHorzScroll, SkinnedBarShowsAtTheBottomAndDrivesTheRows) {
  list_->SetShowCustomHorzScroll(true);
  TRdScrollBar& bar = list_->HorzScrollBar();
  ASSERT_TRUE(bar.Visible());
  EXPECT_TRUE(::IsWindowVisible(bar.HandleIfCreated()));
  const RECT client = list_->ClientRect();
  EXPECT_EQ(bar.Top() + bar.Height(), client.bottom);
  EXPECT_EQ(bar.Width(), client.right);
  EXPECT_EQ(bar.Max(), 599);
  EXPECT_EQ(bar.PageSize(), 300);
  EXPECT_EQ(list_->VisibleRows(), (client.bottom - bar.Height()) / list_->ItemHeight());
  EXPECT_EQ(list_->Columns()[0].Width, 200);  // fixed columns keep their width

  ClickBar(bar, bar.Layout().trackAfter);  // a page: 270 pixels
  EXPECT_EQ(list_->ScrollX(), 270);
  EXPECT_EQ(bar.Position(), 270);
  EXPECT_EQ(list_->PartAt(RowPoint(0, 10)).column, 1);  // column 1 now starts at -70
  ::SendMessageW(Hwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
  EXPECT_EQ(list_->ScrollX(), 270 - 2 * 27);  // two small steps of 9% of the page
  EXPECT_EQ(bar.Position(), list_->ScrollX());

  // With the skinned vertical bar too, the horizontal one makes room for it.
  list_->SetShowCustomVertScroll(true);
  menuvo::testing::PumpFor(30);
  TRdScrollBar& vert = list_->VertScrollBar();
  ASSERT_TRUE(vert.Visible());
  EXPECT_EQ(bar.Width(), client.right - vert.Width());
  EXPECT_EQ(vert.Height(), client.bottom - bar.Height());
  EXPECT_EQ(bar.PageSize(), client.right - vert.Width());
}

TEST_F(ListHorzScroll, BarHidesWhenTheColumnsFitOrTheListIsEmpty) {
  list_->SetShowCustomHorzScroll(true);
  TRdScrollBar& bar = list_->HorzScrollBar();
  ASSERT_TRUE(bar.Visible());
  list_->Clear();
  EXPECT_FALSE(bar.Visible());
  Fill(3);
  EXPECT_TRUE(bar.Visible());
  for (TkListColumn& c : list_->Columns()) c.Width = 90;
  list_->Refresh();
  EXPECT_FALSE(bar.Visible());
  EXPECT_EQ(list_->MaxScrollX(), 0);
}

TEST_F(ListHorzScroll, SystemBarScrollsTheRows) {
  list_->SetShowHorzScroll(true);
  EXPECT_TRUE(::GetWindowLongW(Hwnd(), GWL_STYLE) & WS_HSCROLL);
  EXPECT_FALSE(list_->HorzScrollBar().Visible());
  SCROLLINFO si{};
  si.cbSize = sizeof(si);
  si.fMask = SIF_ALL;
  ASSERT_TRUE(::GetScrollInfo(Hwnd(), SB_HORZ, &si));
  EXPECT_EQ(si.nMax, 599);
  EXPECT_EQ(int(si.nPage), list_->ClientRect().right);
  struct Step {
    WORD code;
    int expected;
  };
  for (Step s : {Step{SB_LINERIGHT, 27}, Step{SB_RIGHT, 300}, Step{SB_LINERIGHT, 300}, Step{SB_PAGELEFT, 0}}) {
    ::SendMessageW(Hwnd(), WM_HSCROLL, MAKEWPARAM(s.code, 0), 0);
    EXPECT_EQ(list_->ScrollX(), s.expected) << s.code;
  }
  // The arrow keys scroll sideways by the same line.
  ::SendMessageW(Hwnd(), WM_KEYDOWN, VK_RIGHT, 0);
  ::SendMessageW(Hwnd(), WM_KEYDOWN, VK_RIGHT, 0);
  EXPECT_EQ(list_->ScrollX(), 54);
  ::SendMessageW(Hwnd(), WM_KEYDOWN, VK_LEFT, 0);
  EXPECT_EQ(list_->ScrollX(), 27);
}

TEST_F(ListHorzScroll, PositionIsRestoredWhenTheOutermostUpdateCloses) {
  list_->SetShowCustomHorzScroll(true);
  list_->ScrollToX(120);
  list_->Clear();  // outside an update a cleared list starts at its left edge
  EXPECT_EQ(list_->ScrollX(), 0);
  Fill(5);
  list_->ScrollToX(120);
  list_->Items().BeginUpdate();
  list_->Items().BeginUpdate();
  list_->Clear();
  Fill(5);
  list_->Items().EndUpdate();
  list_->Items().EndUpdate();
  EXPECT_EQ(list_->ScrollX(), 120);
  EXPECT_EQ(list_->HorzScrollBar().Position(), 120);
}

}  // namespace
}  // namespace menuvo::controls
