#include <gtest/gtest.h>

#include "controls/listview/list_sorting.h"
#include "list_test_support.h"

namespace menuvo::controls {
namespace {
using testing::AddGroups;
using testing::AddTo;
using testing::Picture;
using T = TListColumnType;

TEST(ListSorting, HeaderClicksTurnTheDirection) {
  struct Case {
    int clicked, sortColumn;
    SortDirection current, expected;
  };
  const Case cases[] = {
      {0, 0, SortDirection::None, SortDirection::Ascending},
      {0, 0, SortDirection::Ascending, SortDirection::Descending},
      {0, 0, SortDirection::Descending, SortDirection::Ascending},
      {1, 0, SortDirection::Ascending, SortDirection::Ascending},
      {1, 0, SortDirection::Descending, SortDirection::Ascending},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NextSortDirection(c.clicked, c.sortColumn, c.current), c.expected) << c.clicked << "," << int(c.current);
}

TEST(ListSorting, KeysCompareAsTheUserReadsThem) {
  struct Case {
    const wchar_t* a;
    const wchar_t* b;
    T kind;
    int expected;  // sign
  };
  const Case cases[] = {
      {L"apple", L"Banana", T::ltNone, -1},
      {L"banana", L"Apple", T::ltNone, 1},
      {L"file2", L"file10", T::ltNone, -1},
      {L"same", L"same", T::ltNone, 0},
      {L"", L"a", T::ltLabel, -1},
      {L"9", L"10", T::ltProgress, -1},
      {L"2.5", L"2", T::ltStar, 1},
      {L"", L"0", T::ltStar, -1},
      {L"x", L"3", T::ltProgress, -1},
      {L"1", L"0", T::ltCheckbox, 1},
  };
  for (const Case& c : cases) {
    const int r = CompareSortKeys(c.a, c.b, c.kind);
    EXPECT_EQ((r > 0) - (r < 0), c.expected) << c.a << L" vs " << c.b;
    const int back = CompareSortKeys(c.b, c.a, c.kind);
    EXPECT_EQ((back > 0) - (back < 0), -c.expected);
  }
  // Texts equal but for case still get one fixed order, the same both ways round.
  EXPECT_NE(CompareSortKeys(L"a", L"A", T::ltNone), 0);
  EXPECT_EQ(CompareSortKeys(L"a", L"A", T::ltNone), -CompareSortKeys(L"A", L"a", T::ltNone));
}

TEST(ListSorting, SortKeyIsTheTextTheCellShows) {
  TkListItems items;
  TkListItem* item = items.Add();
  item->SetCaption(L"//Name\r\r@@C:\\path");
  item->SubItems().Add(L"\x0A" L"42");  // drawn as a progress cell
  item->SubItems().Add(L"@@Label\r\rmore");
  EXPECT_EQ(SortKey(*item, 0, T::ltNormalIconCaption), L"Name");
  EXPECT_EQ(SortKey(*item, 0, T::ltNone), L"//Name\r\r@@C:\\path");
  EXPECT_EQ(SortKey(*item, 1, T::ltNone), L"42");
  EXPECT_EQ(SortKey(*item, 2, T::ltIconCaption), L"Label");
  EXPECT_EQ(SortKey(*item, 5, T::ltNone), L"");
}

int ByCaption(const TkListItem& a, const TkListItem& b) { return CompareSortKeys(a.Caption(), b.Caption(), T::ltNone); }

// Items sort within their group's block and the ungrouped rows at the end among
// themselves; header rows stay; selection and focus follow the items.
TEST(ListSorting, ItemsSortWithinTheirGroups) {
  TkListItems items;
  AddGroups(items, 6);
  AddTo(items, 5, L"z");
  AddTo(items, 0, L"c");
  TkListItem* a = AddTo(items, 0, L"a");
  AddTo(items, 5, L"x");
  AddTo(items, 0, L"b");
  items.Add()->SetCaption(L"q");
  items.Add()->SetCaption(L"p");
  items.SetSelected(a, true);
  items.SetFocused(a);
  ASSERT_EQ(Picture(items), L"H0 c a b H5 z x q p");

  items.SortRows(ByCaption, false);
  EXPECT_EQ(Picture(items), L"H0 a b c H5 x z p q");
  EXPECT_EQ(items.ItemIndex(), 1);
  EXPECT_TRUE(a->Selected());
  EXPECT_EQ(items.FocusedItem(), a);

  items.SortRows(ByCaption, true);
  EXPECT_EQ(Picture(items), L"H0 c b a H5 z x q p");
  EXPECT_EQ(items.ItemIndex(), 3);

  // Later joins still go to the end of their group's block.
  AddTo(items, 0, L"d");
  items.Add()->SetCaption(L"r");
  EXPECT_EQ(Picture(items), L"H0 c b a d H5 z x q p r");
}

TEST(ListSorting, EqualItemsKeepTheirOrder) {
  TkListItems items;
  AddGroups(items, 1);
  for (const wchar_t* c : {L"b1", L"a1", L"b2", L"a2", L"b3"}) AddTo(items, 0, c);
  auto byFirstLetter = [](const TkListItem& x, const TkListItem& y) { return int(x.Caption()[0]) - int(y.Caption()[0]); };
  items.SortRows(byFirstLetter, false);
  EXPECT_EQ(Picture(items), L"H0 a1 a2 b1 b2 b3");
  items.SortRows(byFirstLetter, true);
  EXPECT_EQ(Picture(items), L"H0 b1 b2 b3 a1 a2");
}

TEST(ListSorting, CollapsedGroupOpensSorted) {
  TkListItems items;
  AddGroups(items, 2);
  for (const wchar_t* c : {L"c", L"a", L"b"}) AddTo(items, 1, c);
  AddTo(items, 0, L"y");
  AddTo(items, 0, L"x");
  items.HideGroup(1);
  ASSERT_EQ(Picture(items), L"H0 y x H1");
  items.SortRows(ByCaption, false);
  EXPECT_EQ(Picture(items), L"H0 x y H1");
  items.ShowGroup(1);
  EXPECT_EQ(Picture(items), L"H0 x y H1 a b c");
}

TEST(ListSorting, ListWithoutHeaderRowsSortsAsOneRun) {
  TkListItems items;
  items.SetUseHeaderRows(false);
  AddGroups(items, 2);
  AddTo(items, 1, L"b");
  AddTo(items, 0, L"c");
  AddTo(items, 1, L"a");
  items.SortRows(ByCaption, false);
  EXPECT_EQ(Picture(items), L"a b c");
}

}  // namespace
}  // namespace menuvo::controls
