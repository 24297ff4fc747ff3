/*
 * Feeds the list's item store bad input: group ids outside its eight groups, EndUpdate calls with
 * no matching BeginUpdate, and a hundred thousand rows plus a very long caption. Each test reads
 * the rows back through Picture, the row counts or a walk over every row. Each also checks that
 * the store keeps working afterwards.
 */
#include <gtest/gtest.h>

#include <climits>

#include "list_test_support.h"

namespace menuvo::controls {
namespace {
using testing::AddGroups;
using testing::Picture;

TEST(ListBadInput, GroupIdsOutOfRangeMeanNoGroup) {
  // With eight groups, only ids 0 to 7 name a group. Each id here falls outside that range and
  // must leave the item ungrouped, after the grouped rows.
  for (int id : {-1, -100, 8, 9, INT_MAX, INT_MIN}) {
    TkListItems items;
    AddGroups(items, 8);
    items.AddToGroup(1)->SetCaption(L"a");
    TkListItem* odd = items.AddToGroup(id);
    odd->SetCaption(L"z");
    EXPECT_EQ(Picture(items), L"H1 a z") << id;
    EXPECT_EQ(odd->Group(), nullptr);
    // Row 1 is a, after group 1's header. With the bad id it loses its group and that header row
    // goes, leaving a before z.
    items[1]->SetGroupID(id);  // a member leaving to nowhere stays where it is
    EXPECT_EQ(Picture(items), L"a z") << id;
  }
}

TEST(ListBadInput, EndUpdateStormsThrowAndLeaveTheListUsable) {
  TkListItems items;
  AddGroups(items, 2);
  int thrown = 0;
  // Every EndUpdate without a BeginUpdate throws, a thousand times in a row.
  for (int i = 0; i < 1000; ++i) {
    try {
      items.EndUpdate();
    } catch (const ListViewError&) {
      ++thrown;
    }
  }
  EXPECT_EQ(thrown, 1000);
  items.BeginUpdate(5000);
  items.AddToGroup(1);
  // A paired update after the storm still ends normally.
  EXPECT_TRUE(items.EndUpdate());
  EXPECT_EQ(items.ShownRowCount(), 2);
}

TEST(ListBadInput, HugeCaptionsAndManyRows) {
  TkListItems items;
  AddGroups(items, 8);
  items.BeginUpdate(5000);
  // With eight groups, ids -1 and 8 are out of range, so a fifth of the rows end ungrouped.
  for (int i = 0; i < 100000; ++i) items.AddToGroup(i % 10 - 1);  // ids -1..8
  items.AddToGroup(0)->SetCaption(std::wstring(100000, L'x'));
  items.EndUpdate();
  EXPECT_EQ(items.ItemCount(), 100001);
  // Every group has members, so all eight header rows are counted.
  EXPECT_EQ(items.Count(), 100001 + 8);
  EXPECT_EQ(items.ShownRowCount(), items.Count());
  // Spot-check the block order: every header row in group order, ungrouped rows last.
  int lastHeader = -1;
  bool seenUngrouped = false;
  for (int r = 0; r < items.Count(); ++r) {
    const TkListItem* item = items[r];
    if (item->IsHeader()) {
      ASSERT_GT(item->GroupID(), lastHeader);
      ASSERT_FALSE(seenUngrouped);
      lastHeader = item->GroupID();
    } else if (!item->Group()) {
      seenUngrouped = true;
    } else {
      ASSERT_EQ(item->GroupID(), lastHeader) << r;
    }
  }
  items.Clear();
  EXPECT_EQ(items.Count(), 0);
}

}  // namespace
}  // namespace menuvo::controls
