#include "startmenu/menu/opening_cache.h"

#include <gtest/gtest.h>

namespace menuvo::menu {
namespace {

TEST(TaskbarEdgeCache, AsksTheShellOnlyWhenTheTaskbarMovedOrChanged) {
  const HWND bar = reinterpret_cast<HWND>(0x100), other = reinterpret_cast<HWND>(0x200);
  const RECT bottom{0, 1040, 1920, 1080}, left{0, 0, 40, 1080};
  struct Step {
    const char* what;
    HWND taskbar;
    RECT rect;
    int answer;  // what the shell would say now
    int edge;
    bool asked;
  } steps[] = {
      {"first show", bar, bottom, 1, 1, true},
      {"same taskbar, same place", bar, bottom, 4, 1, false},
      {"moved to the left", bar, left, 2, 2, true},
      {"still there", bar, left, 3, 2, false},
      {"a new taskbar window (shell restarted)", other, left, 2, 2, true},
      {"no taskbar: asked every time", nullptr, RECT{}, 1, 1, true},
      {"no taskbar again", nullptr, RECT{}, 3, 3, true},
      {"a taskbar again", other, left, 2, 2, true},
  };
  TaskbarEdgeCache cache;
  for (const Step& s : steps) {
    bool asked = false;
    EXPECT_EQ(cache.Edge(s.taskbar, s.rect, [&] { return asked = true, s.answer; }), s.edge)
        << s.what;
    EXPECT_EQ(asked, s.asked) << s.what;
  }
  cache.Forget();
  bool asked = false;
  cache.Edge(other, left, [&] { return asked = true, 2; });
  EXPECT_TRUE(asked) << "forgotten";
}

TEST(RegionCache, MatchesOnlyTheStyleAndSizeItWasMadeFor) {
  RegionCache cache;
  EXPECT_FALSE(cache.Matches(0, 410, 533));
  cache.Remember(0, 410, 533);
  EXPECT_TRUE(cache.Matches(0, 410, 533));
  EXPECT_FALSE(cache.Matches(1, 410, 533));
  EXPECT_FALSE(cache.Matches(0, 431, 533));
  EXPECT_FALSE(cache.Matches(0, 410, 523));
  cache.Forget();
  EXPECT_FALSE(cache.Matches(0, 410, 533));
}

}  // namespace
}  // namespace menuvo::menu
