// The pointer counts as moved only once it was seen somewhere other than where the menu
// found it resting.
#include <gtest/gtest.h>

#include <vector>

#include "startmenu/menu/pointer_since_show.h"

namespace menuvo::menu {
namespace {

TEST(PointerSinceShow, OnlyADifferentPositionAfterTheFirstIsAMove) {
  struct Case {
    const char* name;
    std::vector<POINT> seen;
    bool moved;
  } cases[] = {
      {"nothing seen", {}, false},
      {"resting where the menu appeared", {{374, 1019}}, false},
      {"told the same place again", {{374, 1019}, {374, 1019}}, false},
      {"moved by one pixel", {{374, 1019}, {375, 1019}}, true},
      {"moved and back stays moved", {{10, 10}, {12, 10}, {10, 10}}, true},
  };
  for (const Case& c : cases) {
    PointerSinceShow pointer;
    pointer.Reset();
    for (POINT p : c.seen) pointer.Seen(p);
    EXPECT_EQ(pointer.Moved(), c.moved) << c.name;
  }
  // A new show starts over.
  PointerSinceShow pointer;
  pointer.Seen({1, 1});
  pointer.Seen({2, 2});
  pointer.Reset();
  pointer.Seen({2, 2});
  EXPECT_FALSE(pointer.Moved());
}

}  // namespace
}  // namespace menuvo::menu
