// The list with its skinned vertical scroll bar in place of the system one: where the bar
// stands, what range it shows, and that list and bar follow each other.
#include <gtest/gtest.h>

#include "controls/listview/rd_list_view.h"
#include "test_support.h"
#include "ui/form.h"

namespace menuvo::controls {
namespace {

class ListWithSkinnedBar : public ::testing::Test {
 protected:
  void SetUp() override {
    form_.SetBounds(20, 20, 300, 260);
    list_ = new TRdListView(&form_);
    list_->SetBounds(0, 0, 220, 230);  // ten rows of 23 pixels
    list_->SetParent(&form_);
    list_->SetItemHeight(23);
    TkListColumn column;
    column.AutoSize = true;
    list_->Columns().push_back(column);
    list_->SetShowCustomVertScroll(true);
    form_.ShowNoActivate();
    ASSERT_TRUE(list_->Handle());
    Fill(40);
  }
  void Fill(int rows) {
    list_->Clear();
    list_->Items().BeginUpdate();
    for (int i = 0; i < rows; ++i) list_->Items().AddToGroup(-1)->SetCaption(L"row " + std::to_wstring(i));
    list_->Items().EndUpdate();
    menuvo::testing::PumpFor(50);  // the posted column re-fit
  }
  void SendToBar(UINT msg, POINT p, WPARAM keys = 0) {
    ::SendMessageW(list_->VertScrollBar().Handle(), msg, keys, MAKELPARAM(p.x, p.y));
  }
  bool SystemBarStyle() const { return ::GetWindowLongW(list_->HandleIfCreated(), GWL_STYLE) & WS_VSCROLL; }

  ui::Form form_;
  TRdListView* list_ = nullptr;
};

TEST_F(ListWithSkinnedBar, BarStandsAtTheRightEdgeWithTheRowsAsItsRange) {
  TRdScrollBar& bar = list_->VertScrollBar();
  EXPECT_FALSE(SystemBarStyle());
  ASSERT_TRUE(bar.Visible());
  EXPECT_TRUE(::IsWindowVisible(bar.HandleIfCreated()));
  const RECT client = list_->ClientRect();
  EXPECT_EQ(bar.Left() + bar.Width(), client.right);
  EXPECT_EQ(bar.Top(), 0);
  EXPECT_EQ(bar.Height(), client.bottom);
  EXPECT_EQ(bar.Min(), 0);
  EXPECT_EQ(bar.Max(), 39);
  EXPECT_EQ(bar.PageSize(), 10);
  // Rows and columns make room for the bar.
  EXPECT_EQ(list_->RowRect(0).right, client.right - bar.Width());
  EXPECT_EQ(list_->Columns()[0].Width, client.right - bar.Width());
}

TEST_F(ListWithSkinnedBar, ListFollowsTheBarAndTheBarFollowsTheList) {
  TRdScrollBar& bar = list_->VertScrollBar();
  const RECT& after = bar.Layout().trackAfter;
  const POINT below{(after.left + after.right) / 2, after.bottom - 2};
  SendToBar(WM_LBUTTONDOWN, below, MK_LBUTTON);
  SendToBar(WM_LBUTTONUP, below);
  EXPECT_EQ(bar.Position(), 9);  // a page: 9/10 of the ten visible rows
  EXPECT_EQ(list_->TopRow(), 9);

  ::SendMessageW(list_->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
  EXPECT_EQ(list_->TopRow(), 12);  // three small steps of one row
  EXPECT_EQ(bar.Position(), 12);

  list_->SetItemIndex(12);
  ::SendMessageW(list_->Handle(), WM_KEYDOWN, VK_END, 0);
  EXPECT_EQ(list_->TopRow(), 30);
  EXPECT_EQ(bar.Position(), 30);
  ::SendMessageW(list_->Handle(), WM_KEYDOWN, VK_HOME, 0);
  EXPECT_EQ(bar.Position(), 0);
}

TEST_F(ListWithSkinnedBar, BarHidesWithoutRowsToScrollAndForTheSystemBar) {
  TRdScrollBar& bar = list_->VertScrollBar();
  Fill(5);  // all rows fit
  EXPECT_FALSE(bar.Visible());
  EXPECT_EQ(list_->Columns()[0].Width, list_->ClientRect().right);
  Fill(40);
  EXPECT_TRUE(bar.Visible());
  list_->Clear();
  EXPECT_FALSE(bar.Visible());
  Fill(40);
  list_->SetShowVertScroll(true);  // the system bar instead
  EXPECT_FALSE(list_->ShowCustomVertScroll());
  EXPECT_FALSE(bar.Visible());
  EXPECT_TRUE(SystemBarStyle());
}

}  // namespace
}  // namespace menuvo::controls
