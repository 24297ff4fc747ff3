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
  };
  const std::vector<Case> cases = {
      {{}, false},        {{2}, true},        {{4}, true},     {{2, 3}, false},
      {{4, 3, 2}, true},  {{2, 0}, true},     {{2, 1}, true},  {{0, 1}, false},
      {{3}, false},       {{4, 99}, true},
  };
  for (const auto& c : cases) {
    TaskbarHold hold;
    std::string seen;
    for (intptr_t n : c.notices) {
      hold.OnNotice(n);
      seen += std::to_string(n) + " ";
    }
    EXPECT_EQ(hold.Holding(), c.holding) << seen;
  }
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
}

}  // namespace
}  // namespace menuvo::taskbar_hook
