/*
 * Exercises the TkListItems row model without any window, plus the FitColumnWidths and
 * ResolveCellKind helpers. The test-support helpers add numbered groups, add captioned items to a
 * group, and render the rows as one string in which "Hn" is group n's header row. The tests check
 * several things: where header and item rows stand, when headers appear and go, selection and
 * Home/End targets, collapsing under GroupCanExpand or a refusing host, and OnDeletion reports
 * recorded by RecordingHost. They also check that per-group and whole-list checked counts stay in
 * step.
 */
#include <gtest/gtest.h>

#include <functional>

#include "controls/listview/list_column.h"
#include "list_test_support.h"

namespace menuvo::controls {
namespace {
using testing::AddGroups;
using testing::AddTo;
using testing::Picture;
using testing::RecordingHost;

// One addition to the list, passed to AddTo as a group ID and a caption.
struct AddStep {
  int group;
  const wchar_t* caption;
};

// Whatever order items arrive in, each group's block is its header then its items in the
// order they joined, and blocks follow the group order.
TEST(ListModel, GroupBlocksFollowGroupOrderAndJoinOrder) {
  // The same five additions in three orders, first grouped by group, then interleaved two ways.
  // Each order must give the same picture.
  const std::vector<std::vector<AddStep>> orders = {
      {{5, L"a"}, {5, L"b"}, {5, L"c"}, {0, L"x"}, {0, L"y"}},
      {{0, L"x"}, {5, L"a"}, {0, L"y"}, {5, L"b"}, {5, L"c"}},
      {{5, L"a"}, {0, L"x"}, {5, L"b"}, {0, L"y"}, {5, L"c"}},
  };
  for (const auto& order : orders) {
    TkListItems items;
    AddGroups(items, 8);
    for (const AddStep& s : order) AddTo(items, s.group, s.caption);
    // Only groups 0 and 5 received items, so only two of the eight groups get a header row.
    EXPECT_EQ(Picture(items), L"H0 x y H5 a b c");
    EXPECT_EQ(items.HeaderRowCount(), 2);
  }
}

// AddToGroup(-1) and a plain Add() both make ungrouped items, which keep their arrival order after
// the last group block.
TEST(ListModel, UngroupedItemsStandAfterAllGroups) {
  TkListItems items;
  AddGroups(items, 8);
  items.AddToGroup(-1)->SetCaption(L"p");
  AddTo(items, 6, L"f");
  AddTo(items, 0, L"x");
  items.Add()->SetCaption(L"q");
  AddTo(items, 6, L"g");
  EXPECT_EQ(Picture(items), L"H0 x H6 f g p q");
}

TEST(ListModel, GroupLosingItsLastItemLosesItsHeaderRow) {
  struct Case {
    const char* how;
    void (*remove)(TkListItems&, TkListItem*);
    const wchar_t* expected;
  };
  // Each case takes away a, the only member of group 3, by deleting it, moving it to group 0
  // (where it follows x) or ungrouping it. Group 3's header row must go every time.
  const Case cases[] = {
      {"delete", [](TkListItems& l, TkListItem* i) { l.DeleteItem(i); }, L"H0 x"},
      {"move to group 0", [](TkListItems&, TkListItem* i) { i->SetGroupID(0); }, L"H0 x a"},
      {"leave to no group", [](TkListItems&, TkListItem* i) { i->SetGroupID(-1); }, L"H0 x a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    TkListItems items;
    AddGroups(items, 8);
    AddTo(items, 0, L"x");
    TkListItem* a = AddTo(items, 3, L"a");
    ASSERT_EQ(Picture(items), L"H0 x H3 a");
    c.remove(items, a);
    EXPECT_EQ(Picture(items), c.expected);
    EXPECT_EQ(items.Groups()[3]->HeaderRow(), nullptr);
  }
}

// The selected item changes group in the middle of an update. After EndUpdate, its selection,
// focus and ItemIndex must follow it to its new row, which is 7 in "H0 x H1 w H2 z H4 y".
TEST(ListModel, SelectedItemStaysSelectedWhenItMovesDuringAnUpdate) {
  TkListItems items;
  AddGroups(items, 8);
  AddTo(items, 0, L"x");
  TkListItem* moving = AddTo(items, 0, L"y");
  AddTo(items, 2, L"z");
  items.SetItemIndex(moving->Index());
  items.BeginUpdate(5000);
  moving->SetGroupID(4);
  AddTo(items, 1, L"w");
  items.EndUpdate();
  EXPECT_EQ(Picture(items), L"H0 x H1 w H2 z H4 y");
  EXPECT_TRUE(moving->Selected());
  EXPECT_EQ(items.ItemIndex(), moving->Index());
  EXPECT_TRUE(moving->Focused());
}

// Selection is single by default, so selecting row 1 clears row 0. An index past the end is
// ignored rather than clamped.
TEST(ListModel, SingleSelectionAndNegativeItemIndex) {
  TkListItems items;
  items.Add();
  items.Add();
  items.SetItemIndex(0);
  items.SetItemIndex(1);
  EXPECT_FALSE(items[0]->Selected());
  EXPECT_EQ(items.ItemIndex(), 1);
  items.SetItemIndex(-1);
  EXPECT_EQ(items.ItemIndex(), -1);
  items.SetItemIndex(7);  // no such row: nothing happens
  EXPECT_EQ(items.ItemIndex(), -1);
}

TEST(ListModel, HomeAndEndSkipLeadingHeaderRows) {
  struct Case {
    std::vector<int> groupsOfItems;  // -1: no group
    int visibleRows;
    int home;
    int end;
  };
  // In the first case the rows are H0 i i H5 i, so Home lands on row 1, just past the leading
  // header, and End lands on row 4. Home always reports scrollTo -1 and End reports 1.
  const Case cases[] = {
      {{0, 0, 5}, 10, 1, 4},        // H0 i i H5 i: Home row 1, End the last item
      {{3, 3, -1}, 10, 1, 3},       // End: an item without a group
      {{}, 10, -1, -1},             // empty list
      {{-1, 0}, 10, 1, 2},          // H0 i p: the ungrouped row stays last
  };
  for (const Case& c : cases) {
    TkListItems items;
    AddGroups(items, 8);
    for (int g : c.groupsOfItems) items.AddToGroup(g);
    EXPECT_EQ(items.HomeTarget(c.visibleRows).row, c.home);
    EXPECT_EQ(items.HomeTarget(c.visibleRows).scrollTo, -1);
    EXPECT_EQ(items.EndTarget().row, c.end);
    EXPECT_EQ(items.EndTarget().scrollTo, 1);
  }
}

// Three collapsed groups leave H0 H1 H2 H3 i. With a two-row page holding only headers, Home picks
// row 2, the row just past the page, even though it is a header. With four visible rows it reaches
// the item on row 4. With no item row at all, both fields are -1.
TEST(ListModel, HomeTakesRowVWhenThePageHoldsOnlyHeaderRows) {
  TkListItems items;
  AddGroups(items, 8);
  items.SetUseHeaderRows(true);
  for (int g = 0; g < 4; ++g) items.AddToGroup(g);
  for (int g = 0; g < 3; ++g) items.Groups()[g]->SetGroupExpand(false);  // H0 H1 H2 H3 i
  ASSERT_EQ(items.Count(), 5);
  EXPECT_EQ(items.HomeTarget(2).row, 2);  // rows 0..1 are headers: row V = 2, itself a header
  EXPECT_EQ(items.HomeTarget(4).row, 4);
  items.Groups()[3]->SetGroupExpand(false);  // only header rows remain
  EXPECT_EQ(items.HomeTarget(10).row, -1);
  EXPECT_EQ(items.HomeTarget(10).scrollTo, -1);
}

// When GroupCanExpand is false, SetGroupExpand(false) is ignored. When it is true, w joins group 0
// while it is collapsed and shows up in join order once the group opens.
TEST(ListModel, CollapsingFollowsGroupCanExpand) {
  for (bool canExpand : {false, true}) {
    TkListItems items;
    AddGroups(items, 8);
    items.GroupCanExpand = canExpand;
    AddTo(items, 0, L"x");
    AddTo(items, 0, L"y");
    AddTo(items, 1, L"z");
    items.Groups()[0]->SetGroupExpand(false);
    EXPECT_EQ(items.Groups()[0]->GroupExpand(), !canExpand);
    EXPECT_EQ(Picture(items), canExpand ? L"H0 H1 z" : L"H0 x y H1 z");
    AddTo(items, 0, L"w");  // joins hidden while collapsed
    items.Groups()[0]->SetGroupExpand(true);
    EXPECT_EQ(Picture(items), L"H0 x y w H1 z");
  }
}

// The host's allowShowHide answers the collapse request. A refusal leaves the group open with its
// rows.
TEST(ListModel, GroupShowHideHandlerCanRefuse) {
  RecordingHost host;
  TkListItems items(&host);
  AddGroups(items, 2);
  AddTo(items, 0, L"x");
  host.allowShowHide = false;
  items.Groups()[0]->SetGroupExpand(false);
  EXPECT_EQ(Picture(items), L"H0 x");
  host.allowShowHide = true;
  items.Groups()[0]->SetGroupExpand(false);
  EXPECT_EQ(Picture(items), L"H0");
}

// Deleting a header row reports nothing. Deleting the row after group 6's header removes c and
// reports it. Clear then reports every remaining item, with e (hidden in collapsed group 2) after
// ungrouped d, while destroying the list reports nothing.
TEST(ListModel, OnDeletionFiresForItemsOnly) {
  RecordingHost host;
  {
    TkListItems items(&host);
    AddGroups(items, 8);
    AddTo(items, 0, L"a");
    AddTo(items, 0, L"b");
    AddTo(items, 6, L"c");
    items.AddToGroup(-1)->SetCaption(L"d");
    items.Delete(0);  // a header row: no event, the row goes
    EXPECT_TRUE(host.deleted.empty());
    items.Delete(items.RowOf(items.Groups()[6]->HeaderRow()) + 1);
    EXPECT_EQ(host.deleted, (std::vector<std::wstring>{L"c"}));
    AddTo(items, 2, L"e");
    items.Groups()[2]->SetGroupExpand(false);  // hidden items are deleted too
    host.deleted.clear();
    items.Clear();
    EXPECT_EQ(host.deleted, (std::vector<std::wstring>{L"a", L"b", L"d", L"e"}));
    EXPECT_EQ(items.Count(), 0);
    EXPECT_EQ(items.ItemCount(), 0);
    AddTo(items, 1, L"f");
    host.deleted.clear();
  }  // destruction: no events
  EXPECT_TRUE(host.deleted.empty());
}

// DeleteSelected works from the last row to the first, so OnDeletion sees d before b.
TEST(ListModel, DeleteSelectedRemovesSelectedRows) {
  RecordingHost host;
  TkListItems items(&host);
  items.MultiSelect = true;
  for (const wchar_t* c : {L"a", L"b", L"c", L"d"}) items.Add()->SetCaption(c);
  items.SetSelected(items[1], true);
  items.SetSelected(items[3], true);
  items.DeleteSelected();
  EXPECT_EQ(Picture(items), L"a c");
  EXPECT_EQ(host.deleted, (std::vector<std::wstring>{L"d", L"b"}));  // last to first
}

// The group counts as checked only when all of its members are. When b leaves, the count drops to
// 1, which still covers the remaining member a.
TEST(ListModel, CheckedMembersCheckTheGroup) {
  TkListItems items;
  AddGroups(items, 1);
  TkListItem* a = items.AddToGroup(0);
  TkListItem* b = items.AddToGroup(0);
  a->SetChecked(true);
  EXPECT_FALSE(items.Groups()[0]->GroupChecked());
  b->SetChecked(true);
  EXPECT_TRUE(items.Groups()[0]->GroupChecked());
  b->SetGroupID(-1);  // leaving keeps the count honest
  EXPECT_EQ(items.Groups()[0]->CheckedCount(), 1);
  EXPECT_TRUE(items.Groups()[0]->GroupChecked());
}

// Without header rows the items keep their arrival order, with ungrouped ones last. Turning header
// rows on re-sorts the rows into group order and inserts the headers.
TEST(ListModel, WithoutHeaderRowsGroupsStillOrderTheirBlocks) {
  TkListItems items;
  AddGroups(items, 3);
  items.SetUseHeaderRows(false);
  AddTo(items, 2, L"c");
  AddTo(items, 0, L"a");
  items.AddToGroup(-1)->SetCaption(L"p");
  AddTo(items, 1, L"b");
  EXPECT_EQ(Picture(items), L"c a b p");  // no headers: arrival order, ungrouped last
  items.SetUseHeaderRows(true);
  EXPECT_EQ(Picture(items), L"H0 a H1 b H2 c p");
}

// The room is the first input value minus the second. For example, 200 - 16 = 184, less the fixed
// 40, leaves 144, which is split as 72 each. A cap of 50 sends the rest to the other column, a
// minimum of 400 wins even beyond the room, and negative room gives 0.
TEST(ColumnFit, SharesTheWidthAmongAutoSizeColumns) {
  struct Case {
    std::vector<TkListColumn> columns;
    ColumnFitInput in;
    std::vector<int> widths;
  };
  // Builds a column. A zero maximum imposes no cap, since in the second case a column with maximum
  // 0 still takes 151.
  auto col = [](int width, bool autoSize, int minW = 0, int maxW = 0) {
    TkListColumn c;
    c.Width = width;
    c.AutoSize = autoSize;
    c.MinWidth = minW;
    c.MaxWidth = maxW;
    return c;
  };
  const Case cases[] = {
      {{col(10, true)}, {300, 17}, {283}},
      {{col(10, true), col(10, true)}, {301, 0}, {151, 150}},       // first takes the remainder
      {{col(40, false), col(0, true), col(0, true)}, {200, 16}, {40, 72, 72}},
      {{col(0, true, 0, 50), col(0, true)}, {300, 0}, {50, 250}},  // held by its maximum
      {{col(0, true, 400), col(0, true)}, {300, 0}, {400, 0}},     // minimum beyond the room
      {{col(0, true)}, {10, 17}, {0}},
  };
  for (const Case& c : cases) EXPECT_EQ(FitColumnWidths(c.columns, c.in), c.widths);
}

// A leading character code 4 turns even an ltNone column's cell into a button and is stripped from
// the text. Code 13 changes nothing and stays in the text.
TEST(CellKind, ControlCodeOverridesTheColumnKind) {
  const std::wstring text = std::wstring(1, wchar_t(4)) + L"Go";
  const CellKind k = ResolveCellKind(TListColumnType::ltNone, text);
  EXPECT_EQ(k.type, TListColumnType::ltButton);
  EXPECT_EQ(k.text, L"Go");
  const CellKind plain = ResolveCellKind(TListColumnType::ltLabel, L"\x0DGo");  // 13: no override
  EXPECT_EQ(plain.type, TListColumnType::ltLabel);
  EXPECT_EQ(plain.text.size(), 3u);
}

}  // namespace
}  // namespace menuvo::controls

namespace menuvo::controls {
namespace {

// The checked count follows every way an item can change: checking, deleting, hiding in a
// collapsed group (still counted), clearing; CheckAll needs at least one item.
TEST(ListModel, CheckedCountAndCheckAll) {
  TkListItems items;
  testing::AddGroups(items, 2);
  EXPECT_FALSE(items.CheckAll());  // no items
  TkListItem* a = testing::AddTo(items, 0, L"a");
  TkListItem* b = testing::AddTo(items, 0, L"b");
  TkListItem* c = testing::AddTo(items, 1, L"c");
  struct Step {
    const char* what;
    std::function<void()> act;
    int checked;
    bool all;
    bool group0;
  };
  // The steps run in order on the same list, and each row gives the values expected after its
  // action. Hiding group 0 keeps its checked items counted, and after deleting c the two checked
  // survivors still make CheckAll true.
  const Step steps[] = {
      {"check a", [&] { a->SetChecked(true); }, 1, false, false},
      {"check b", [&] { b->SetChecked(true); }, 2, false, true},
      {"check c", [&] { c->SetChecked(true); }, 3, true, true},
      {"hide group 0", [&] { items.HideGroup(0); }, 3, true, true},
      {"uncheck all", [&] { items.SetAllChecked(false); }, 0, false, false},
      {"check all", [&] { items.SetAllChecked(true); }, 3, true, true},
      {"delete c", [&] { items.DeleteItem(c); }, 2, true, true},
      {"recount", [&] { items.RecountChecked(); }, 2, true, true},
      {"clear", [&] { items.Clear(); }, 0, false, false},
  };
  for (const Step& s : steps) {
    s.act();
    EXPECT_EQ(items.CheckedCount(), s.checked) << s.what;
    EXPECT_EQ(items.CheckAll(), s.all) << s.what;
    EXPECT_EQ(items.Groups()[0]->GroupChecked(), s.group0) << s.what;
  }
}

}  // namespace
}  // namespace menuvo::controls
