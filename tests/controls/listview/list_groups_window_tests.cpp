// Group header rows under the mouse (expand button, click-to-expand) and the window's life:
// re-creation by the private message, destruction with and without OnDeletion.
#include <gtest/gtest.h>

#include "list_test_support.h"
#include "list_window_support.h"

namespace menuvo::controls {
namespace {
using testing::Picture;

// Rows: H0 a0 a1 a2 H1 b0 b1 b2, 26 pixels each, 300 wide; the expand buttons stand right.
class ListGroups : public testing::ListWindow {
 protected:
  // Builds an owner-drawn list with one auto-size column and two groups of three items each. The
  // groups are added before Refresh and the items after it.
  void SetUp() override {
    MakeList(300, 260);
    list_->OpenOwnerDraw = true;
    list_->SetOpenGroupDraw(true);
    TkListColumn column;
    column.AutoSize = true;
    list_->Columns().push_back(column);
    list_->Groups().Add(L"First");
    list_->Groups().Add(L"Second");
    list_->Refresh();
    for (int g = 0; g < 2; ++g)
      for (int i = 0; i < 3; ++i)
        list_->Items().AddToGroup(g)->SetCaption(std::wstring(1, wchar_t(L'a' + g)) + std::to_wstring(i));
    // Records each group the list asks about and answers with allow_, so a test can make the owner
    // refuse a collapse.
    list_->OnGroupShowHide = [this](TRdListView&, TkListGroup& group, bool& allow) {
      asked_.push_back(group.GroupID());
      allow = allow_;
    };
  }
  // x = 300 - 15 - 8 = 277, a point on the expand button of the given row.
  POINT Button(int row) { return RowPoint(row, 300 - 15 - 8); }

  // Group IDs passed to OnGroupShowHide, in call order.
  std::vector<int> asked_;
  bool allow_ = true;
};

// Pressing the button only marks it pressed; the group toggles on release over the same button.
// Both toggles consult the owner.
TEST_F(ListGroups, ExpandButtonIsHotPressedAndTogglesOnRelease) {
  Move(Button(0));
  EXPECT_EQ(list_->HotPart(), (PartRef{0, -1, CellPart::ExpandButton, -1}));
  EXPECT_EQ(CursorOver(Button(0)), ::LoadCursorW(nullptr, IDC_HAND));
  Down(Button(0));
  EXPECT_EQ(list_->PressedPart().part, CellPart::ExpandButton);
  EXPECT_EQ(Picture(list_->Items()), L"H0 a0 a1 a2 H1 b0 b1 b2");  // nothing until release
  Up(Button(0));
  EXPECT_EQ(Picture(list_->Items()), L"H0 H1 b0 b1 b2");
  EXPECT_FALSE(list_->Groups()[0]->GroupExpand());
  Click(Button(0));
  EXPECT_EQ(Picture(list_->Items()), L"H0 a0 a1 a2 H1 b0 b1 b2");
  EXPECT_EQ(asked_, (std::vector<int>{0, 0}));

  // Released elsewhere: nothing happens.
  Down(Button(4));
  // Leaving the button before release cancels the toggle, so group 1 stays open.
  Move(RowPoint(4, 100));
  Up(RowPoint(4, 100));
  EXPECT_TRUE(list_->Groups()[1]->GroupExpand());
  // The owner refuses, then the skin forbids collapsing.
  allow_ = false;
  // The owner is still asked but refuses, so group 1 stays open. With the skin's GroupCanExpand
  // off, it stays open even when the owner allows it.
  Click(Button(4));
  EXPECT_TRUE(list_->Groups()[1]->GroupExpand());
  allow_ = true;
  list_->AllSkinGroup.GroupCanExpand = false;
  Click(Button(4));
  EXPECT_TRUE(list_->Groups()[1]->GroupExpand());
  EXPECT_EQ(Picture(list_->Items()), L"H0 a0 a1 a2 H1 b0 b1 b2");
}

// With GroupClickExpand, a press on the header body at x 60 toggles the group at once, and the
// release changes nothing. Without it, neither press nor release toggles.
TEST_F(ListGroups, PressElsewhereOnTheHeaderTogglesOnlyWithGroupClickExpand) {
  for (bool clickExpand : {false, true}) {
    list_->AllSkinGroup.GroupClickExpand = clickExpand;
    Down(RowPoint(0, 60));
    EXPECT_EQ(list_->Groups()[0]->GroupExpand(), !clickExpand) << clickExpand;
    Up(RowPoint(0, 60));
    EXPECT_EQ(list_->Groups()[0]->GroupExpand(), !clickExpand) << clickExpand;
  }
  // The loop leaves group 0 collapsed with GroupClickExpand on, so one more click reopens it.
  Click(RowPoint(0, 60));
  EXPECT_EQ(Picture(list_->Items()), L"H0 a0 a1 a2 H1 b0 b1 b2");
}

// Item a0 starts checked, so the group is only partly checked. The first click checks all three of
// its items and the second clears them.
TEST_F(ListGroups, HeaderCheckBoxChecksTheWholeGroup) {
  list_->SetCheckBoxes(true);
  const POINT box = RowPoint(0, 5 + 8);  // GroupCheckboxLeftOffset 5, 16 wide
  EXPECT_EQ(list_->PartAt(box).part, CellPart::HeaderCheckBox);
  list_->Items()[1]->SetChecked(true);
  for (bool expected : {true, false}) {
    Click(box);
    for (int row : {1, 2, 3}) EXPECT_EQ(list_->Items()[row]->Checked(), expected) << row;
    EXPECT_EQ(list_->Groups()[0]->GroupChecked(), expected);
    EXPECT_FALSE(list_->Items()[5]->Checked());  // the other group is left alone
  }
  // Without the header check box, the same point is plain header.
  list_->Groups()[0]->GroupHeadCheckbox = false;
  EXPECT_EQ(list_->PartAt(box).part, CellPart::Header);
}

// Of these codes, only 'd' replaces the window. The rows, their checks and CheckAll carry over,
// and OnDeletion never fires.
TEST_F(ListGroups, PrivateMessageRecreatesTheWindowKeepingTheRows) {
  int deleted = 0;
  list_->OnDeletion = [&](TRdListView&, TkListItem&) { ++deleted; };
  list_->SetCheckAll(true);
  const HWND before = Hwnd();
  for (WPARAM what : {WPARAM('h'), WPARAM('e'), WPARAM('f'), WPARAM('x')}) {
    ::SendMessageW(before, TRdListView::kPrivateMessage, what, 0);
    EXPECT_EQ(Hwnd(), before) << char(what);
  }
  ::SendMessageW(before, TRdListView::kPrivateMessage, 'd', 0);
  ASSERT_TRUE(Hwnd());
  EXPECT_NE(Hwnd(), before);
  EXPECT_FALSE(::IsWindow(before));
  EXPECT_TRUE(::IsWindowVisible(Hwnd()));
  EXPECT_EQ(deleted, 0);
  EXPECT_EQ(Picture(list_->Items()), L"H0 a0 a1 a2 H1 b0 b1 b2");
  EXPECT_TRUE(list_->CheckAll());
  EXPECT_TRUE(list_->Groups()[1]->GroupChecked());
  Click(Button(0));  // the new window works
  EXPECT_EQ(Picture(list_->Items()), L"H0 H1 b0 b1 b2");
}

// A request made while loading changes nothing. Two "CM_RecreateWnd exit!" traces are expected,
// one for each dropped request.
TEST_F(ListGroups, RecreationRequestedWhileLoadingOrCreatingIsDropped) {
  testing::TraceCapture capture;
  const HWND first = Hwnd();
  list_->BeginLoading();
  ::SendMessageW(first, TRdListView::kPrivateMessage, 'd', 0);
  list_->EndLoading();
  EXPECT_EQ(Hwnd(), first);
  // A request from inside the new window's creation is dropped too; the outer one completes.
  int nested = 0;
  list_->OnMessage = [&](UINT msg, WPARAM, LPARAM, LRESULT&) {
    // Only the first WM_CREATE sends the nested request, so the replacement window's own creation
    // cannot repeat it.
    if (msg == WM_CREATE && nested++ == 0) ::SendMessageW(list_->HandleIfCreated(), TRdListView::kPrivateMessage, 'd', 0);
    return false;
  };
  ::SendMessageW(first, TRdListView::kPrivateMessage, 'd', 0);
  // Cleared so later messages never reach a handler whose captured locals go out of scope.
  list_->OnMessage = nullptr;
  EXPECT_EQ(nested, 1);
  EXPECT_NE(Hwnd(), first);
  const std::string traces = capture.Text();
  size_t count = 0;
  for (size_t at = traces.find("CM_RecreateWnd exit!: TestList"); at != std::string::npos;
       at = traces.find("CM_RecreateWnd exit!: TestList", at + 1))
    ++count;
  EXPECT_EQ(count, 2u) << traces;
  EXPECT_EQ(Picture(list_->Items()), L"H0 a0 a1 a2 H1 b0 b1 b2");
}

// DestroyHandle reports every item in row order, including b0 to b2 hidden in collapsed group 1,
// and empties the list. Deleting the control afterwards reports none of its items.
TEST_F(ListGroups, WindowDestructionDeletesWithOnDeletionTheControlsOwnWithout) {
  std::vector<std::wstring> deleted;
  list_->OnDeletion = [&](TRdListView&, TkListItem& item) { deleted.push_back(item.Caption()); };
  list_->Groups()[1]->SetGroupExpand(false);  // hidden rows are deleted too
  list_->DestroyHandle();
  EXPECT_EQ(deleted, (std::vector<std::wstring>{L"a0", L"a1", L"a2", L"b0", L"b1", L"b2"}));
  EXPECT_EQ(list_->Items().Count(), 0);

  deleted.clear();
  ASSERT_TRUE(list_->Handle());
  list_->Items().AddToGroup(0)->SetCaption(L"kept");
  delete list_;
  // Nulled so the fixture no longer holds the freed control.
  list_ = nullptr;
  EXPECT_TRUE(deleted.empty());
}

}  // namespace
}  // namespace menuvo::controls
