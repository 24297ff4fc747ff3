// Clicking a column header sorts the rows by that column, within their groups.
#include <gtest/gtest.h>

#include "list_test_support.h"
#include "list_window_support.h"

namespace menuvo::controls {
namespace {

class ListSortWindow : public testing::ListWindow {
 protected:
  void SetUp() override {
    MakeList(300, 260);
    for (int w : {100, 100}) {
      TkListColumn column;
      column.Width = w;
      list_->Columns().push_back(column);
    }
    list_->SetShowColumnHeaders(true);
    list_->SetOpenGroupDraw(true);
    list_->Refresh();
    testing::AddGroups(list_->Items(), 2);
    struct Row {
      int group;
      const wchar_t* name;
      const wchar_t* size;
    };
    for (Row r : {Row{1, L"b", L"10"}, Row{0, L"c", L"9"}, Row{1, L"a", L"2"}, Row{0, L"a", L"100"}})
      testing::AddTo(list_->Items(), r.group, r.name)->SubItems().Add(r.size);
  }
  POINT HeaderPoint(int column) const { return POINT{column * 100 + 50, list_->HeaderHeight() / 2}; }
  std::wstring Rows() const { return testing::Picture(list_->Items()); }
};

TEST_F(ListSortWindow, HeaderClicksSortAndTurnTheOrder) {
  ASSERT_EQ(Rows(), L"H0 c a H1 b a");
  list_->SetItemIndex(2);  // "a" of group 0
  TkListItem* selected = list_->Items()[2];
  std::vector<int> clicked;
  list_->OnColumnClick = [&](TRdListView&, int column) { clicked.push_back(column); };

  Click(HeaderPoint(0));
  EXPECT_EQ(Rows(), L"H0 a c H1 a b");
  EXPECT_EQ(list_->SortOrder(), SortDirection::Ascending);
  EXPECT_TRUE(selected->Selected());
  EXPECT_EQ(list_->ItemIndex(), 1);

  Click(HeaderPoint(0));
  EXPECT_EQ(Rows(), L"H0 c a H1 b a");
  EXPECT_EQ(list_->SortOrder(), SortDirection::Descending);

  Click(HeaderPoint(1));  // sizes by text, digits by value: 9 < 100, 2 < 10
  EXPECT_EQ(Rows(), L"H0 c a H1 a b");
  EXPECT_EQ(list_->SortColumnIndex(), 1);
  EXPECT_EQ(list_->SortOrder(), SortDirection::Ascending);
  EXPECT_EQ(clicked, (std::vector<int>{0, 0, 1}));
}

TEST_F(ListSortWindow, OwnerComparisonAndColumnsThatDoNotSort) {
  // By length of the size text, longest first.
  list_->OnCompare = [](TRdListView&, const TkListItem& a, const TkListItem& b, int column) {
    EXPECT_EQ(column, 1);
    return int(b.SubItems().Text(0).size()) - int(a.SubItems().Text(0).size());
  };
  Click(HeaderPoint(1));
  EXPECT_EQ(Rows(), L"H0 a c H1 b a");

  list_->Columns()[0].AutoClickSort = false;
  Click(HeaderPoint(0));
  EXPECT_EQ(Rows(), L"H0 a c H1 b a");
  EXPECT_EQ(list_->SortColumnIndex(), 1);
}

}  // namespace
}  // namespace menuvo::controls
