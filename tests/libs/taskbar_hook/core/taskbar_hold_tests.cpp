#include "taskbar_hold.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace menuvo::taskbar_hook {
namespace {

TEST(TaskbarHold, NoticesHoldAndLetGo) {
  struct Case {
    std::vector<intptr_t> notices;
    bool holding;
    bool sideBar;
  };
  const std::vector<Case> cases = {
      {{}, false, false},           {{2}, true, false},        {{4}, true, false},
      {{2, 3}, false, false},       {{4, 3, 2}, true, false},  {{3}, false, false},
      {{4, 99}, true, false},       {{1}, true, true},         {{1, 0}, false, false},
      {{0, 1}, true, true},         {{1, 3}, true, true},      {{1, 4, 3}, true, true},
      {{2, 1, 0}, true, false},     {{1, 2, 0, 3}, false, false},
  };
  for (const auto& c : cases) {
    TaskbarHold hold;
    std::string seen;
    for (intptr_t n : c.notices) {
      hold.OnNotice(n);
      seen += std::to_string(n) + " ";
    }
    EXPECT_EQ(hold.Holding(), c.holding) << seen;
    EXPECT_EQ(hold.SideBarOn(), c.sideBar) << seen;
  }
}

TEST(TaskbarHold, ReleaseLetsGoOfTheMenuAndTheSideBar) {
  TaskbarHold hold;
  hold.OnNotice(1);
  hold.OnNotice(4);
  hold.Release();
  EXPECT_FALSE(hold.Holding());
  EXPECT_FALSE(hold.SideBarOn());
}

constexpr Rect kMonitor{0, 0, 1920, 1080};
constexpr Rect kHidden{0, 1078, 1920, 1118};
constexpr Rect kShown{0, 1040, 1920, 1080};

TEST(TaskbarHold, ASideBarBringsAHiddenTaskbarInAndTakesItBackOut) {
  TaskbarHold hold;
  EXPECT_EQ(hold.Placement(kHidden, kMonitor), std::nullopt) << "nothing holds it";
  hold.OnNotice(1);
  EXPECT_EQ(hold.Placement(kHidden, kMonitor), kShown);
  EXPECT_EQ(hold.Placement(kShown, kMonitor), std::nullopt) << "in view already";
  hold.OnNotice(3);  // a menu closing does not end the side bar
  EXPECT_EQ(hold.Placement(kShown, kMonitor), std::nullopt);
  hold.OnNotice(0);
  EXPECT_EQ(hold.Placement(kShown, kMonitor), kHidden) << "back where it was found";
  EXPECT_EQ(hold.Placement(kHidden, kMonitor), std::nullopt) << "only once";
}

TEST(TaskbarHold, LetGoLeavesATaskbarItDidNotMoveOrThatMovedSince) {
  TaskbarHold shownByTheShell;
  shownByTheShell.OnNotice(4);
  EXPECT_EQ(shownByTheShell.Placement(kShown, kMonitor), std::nullopt);
  shownByTheShell.OnNotice(3);
  EXPECT_EQ(shownByTheShell.Placement(kShown, kMonitor), std::nullopt)
      << "the shell showed it; hiding it is the shell's";

  TaskbarHold movedSince;
  movedSince.OnNotice(1);
  ASSERT_EQ(movedSince.Placement(kHidden, kMonitor), kShown);
  movedSince.OnNotice(0);
  const Rect thicker{0, 1020, 1920, 1080};
  EXPECT_EQ(movedSince.Placement(thicker, kMonitor), std::nullopt);

  TaskbarHold released;
  released.OnNotice(2);
  ASSERT_EQ(released.Placement(kHidden, kMonitor), kShown);
  released.Release();
  EXPECT_EQ(released.Placement(kShown, kMonitor), kHidden);
}

TEST(TaskbarHold, ShownPlaceSlidesAHiddenTaskbarBackAtItsEdge) {
  const Rect monitor{0, 0, 1920, 1080};
  struct Case {
    std::string name;
    Rect taskbar;
    std::optional<Rect> shown;
  };
  const std::vector<Case> cases = {
      {"bottom", {0, 1078, 1920, 1118}, Rect{0, 1040, 1920, 1080}},
      {"top", {0, -38, 1920, 2}, Rect{0, 0, 1920, 40}},
      {"left", {-60, 0, 2, 1080}, Rect{0, 0, 62, 1080}},
      {"right", {1918, 0, 1980, 1080}, Rect{1858, 0, 1920, 1080}},
      {"shown already", {0, 1040, 1920, 1080}, std::nullopt},
      {"wholly beyond the bottom", {0, 1200, 1920, 1240}, Rect{0, 1040, 1920, 1080}},
      {"taller than the monitor", {0, 1000, 1920, 2200}, Rect{0, 0, 1920, 1200}},
  };
  for (const auto& c : cases) EXPECT_EQ(ShownPlace(c.taskbar, monitor), c.shown) << c.name;
}

TEST(TaskbarHold, HidesMoreComparesWhatIsLeftOnTheMonitor) {
  const Rect monitor{0, 0, 1920, 1080};
  const Rect shown{0, 1040, 1920, 1080}, hidden{0, 1078, 1920, 1118};
  EXPECT_TRUE(HidesMore(shown, hidden, monitor));
  EXPECT_FALSE(HidesMore(hidden, shown, monitor));
  EXPECT_FALSE(HidesMore(shown, shown, monitor));
  EXPECT_FALSE(HidesMore(shown, {0, 1032, 1920, 1080}, monitor)) << "a thicker bar hides nothing";
  EXPECT_FALSE(HidesMore(shown, {0, 0, 62, 1080}, monitor)) << "the user moves it to the left edge";
  EXPECT_FALSE(HidesMore(shown, {0, 0, 1920, 40}, monitor)) << "or to the top";
  EXPECT_TRUE(HidesMore({0, 0, 62, 1080}, {-60, 0, 2, 1080}, monitor));
  EXPECT_FALSE(HidesMore(shown, {0, 0, 0, 0}, monitor)) << "no size, no share";
}

}  // namespace
}  // namespace menuvo::taskbar_hook
