#include <windows.h>

#include <gtest/gtest.h>


#include "list_test_support.h"

namespace menuvo::controls {
namespace {
using testing::AddGroups;
using testing::AddTo;
using testing::RecordingHost;

struct CountingHost : RecordingHost {
  std::vector<int> shownCounts;
  void ShownRowCountChanged(int count) override { shownCounts.push_back(count); }
};

TEST(ListUpdate, PreparedBracketWithOneAddLeavesOneMoreRow) {
  CountingHost host;
  TkListItems items(&host);
  AddGroups(items, 8);
  AddTo(items, 0, L"x");
  const int before = items.Count();
  ASSERT_EQ(items.ShownRowCount(), before);
  host.shownCounts.clear();
  EXPECT_TRUE(items.BeginUpdate(5000));
  EXPECT_EQ(items.ShownRowCount(), before + 5000);  // raised once, not row by row
  items.AddToGroup(3);
  EXPECT_EQ(items.ShownRowCount(), before + 5000);
  EXPECT_TRUE(items.EndUpdate());
  // One item, plus the header row its group needed.
  EXPECT_EQ(items.Count(), before + 2);
  EXPECT_EQ(items.ShownRowCount(), items.Count());
  EXPECT_EQ(host.shownCounts, (std::vector<int>{before + 5000, before + 2}));
}

TEST(ListUpdate, PreparedBracketIntoAnExistingGroupAddsExactlyOneRow) {
  TkListItems items;
  AddGroups(items, 8);
  AddTo(items, 3, L"x");
  const int before = items.Count();
  items.BeginUpdate(5000);
  items.AddToGroup(3);
  items.EndUpdate();
  EXPECT_EQ(items.Count(), before + 1);
  EXPECT_EQ(items.ShownRowCount(), before + 1);
}

TEST(ListUpdate, OnlyTheOutermostEndUpdateClosesAndTooManyThrow) {
  RecordingHost host;
  TkListItems items(&host);
  EXPECT_TRUE(items.BeginUpdate());
  EXPECT_FALSE(items.BeginUpdate(10));
  EXPECT_FALSE(items.BeginUpdate());
  items.Add();
  EXPECT_FALSE(items.EndUpdate());
  EXPECT_FALSE(items.EndUpdate());
  EXPECT_EQ(host.closed, 0);
  EXPECT_TRUE(items.EndUpdate());
  EXPECT_EQ(host.opened, 1);
  EXPECT_EQ(host.closed, 1);
  EXPECT_EQ(items.ShownRowCount(), 1);
  try {
    items.EndUpdate();
    FAIL() << "expected the overflow error";
  } catch (const ListViewError& e) {
    EXPECT_EQ(e.Text(), L"LV\\EndUpdate\\: EndUpdate Overflow call! ");
  }
  EXPECT_FALSE(items.InUpdate());
}

TEST(ListUpdate, NestedPreparedBracketsKeepTheShownCountConsistent) {
  TkListItems items;
  items.Add();
  items.BeginUpdate(10);
  items.Add();
  items.BeginUpdate(5);
  EXPECT_EQ(items.ShownRowCount(), 1 + 10 + 5);
  items.Add();
  items.Add();
  items.EndUpdate();
  EXPECT_EQ(items.ShownRowCount(), 1 + 10 + 2);  // inner record: current - 5 + 2
  items.Delete(0);
  items.EndUpdate();
  EXPECT_EQ(items.ShownRowCount(), 3);
  EXPECT_EQ(items.Count(), 3);
}

TEST(ListUpdate, NegativeCountAnnouncesRemovalsWithinTheRowsThereAre) {
  TkListItems items;
  for (int i = 0; i < 4; ++i) items.Add();
  items.BeginUpdate(-100);
  EXPECT_EQ(items.ShownRowCount(), 0);  // never more than the rows there are
  items.Delete(0);
  items.EndUpdate();
  EXPECT_EQ(items.ShownRowCount(), 3);
}

TEST(ListUpdate, MoreRemovalsThanAdditionsInAPreparedBracketAreTraced) {
  testing::TraceCapture traces;
  TkListItems items;
  for (int i = 0; i < 5; ++i) items.Add();
  items.BeginUpdate(3);
  items.Delete(0);
  items.Delete(0);
  items.EndUpdate();
  EXPECT_NE(traces.Text().find("LV\\EndUpdate\\: PrepareCount <> RealCount : 3,-2"), std::string::npos);
  EXPECT_EQ(items.ShownRowCount(), 3);  // still corrected
}

}  // namespace
}  // namespace menuvo::controls
