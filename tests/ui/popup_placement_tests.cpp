/*
 * Table tests for the popup placement functions, using a 1920 by 1080 monitor whose work area ends
 * at 1040.
 */
#include <gtest/gtest.h>

#include "ui/popup_placement.h"
#include "ui/types.h"

namespace menuvo::ui {
namespace {

const RECT kMonitor{0, 0, 1920, 1080};
const RECT kWork{0, 0, 1920, 1040};  // taskbar at the bottom

TEST(PopupPlacement, AnchorHeightRule) {
  struct Case {
    const char* what;
    RECT popup;
    int anchor;
    RECT expected;
  } cases[] = {
      {"fits: unchanged", {500, 100, 700, 400}, 31, {500, 100, 700, 400}},
      {"runs off the bottom: bottom level with the anchor", {500, 900, 700, 1200}, 31, {500, 631, 700, 931}},
      {"no anchor: ends at the point", {500, 900, 700, 1200}, 0, {500, 600, 700, 900}},
      {"taller than the work area: cut and from the top", {500, 300, 700, 2000}, 31, {500, 0, 700, 1040}},
      {"moved up past the top: starts at the top", {500, 200, 700, 1100}, 0, {500, 0, 700, 900}},
      {"off the right edge: kept on the monitor", {1800, 100, 2000, 300}, 0, {1720, 100, 1920, 300}},
      {"off the left edge", {-50, 100, 150, 300}, 0, {0, 100, 200, 300}},
  };
  // E.g. {500,900,700,1200} with anchor 31: the bottom moves to 900 + 31 = 931, so the 300-high
  // popup starts at 631. A 900-high popup moved up from 200 would start at −700, so it starts at 0
  // instead.
  for (const Case& c : cases)
    EXPECT_EQ(PlaceWithAnchorHeight(c.popup, c.anchor, kWork, kMonitor), c.expected) << c.what;
}

TEST(PopupPlacement, SubmenuSide) {
  struct Case {
    const char* what;
    RECT parent;
    int width;
    bool preferLeft;
    SubmenuSide expected;
  } cases[] = {
      {"right by default", {100, 100, 300, 400}, 200, false, {297, false}},
      {"left when preferred", {500, 100, 700, 400}, 200, true, {303, true}},
      {"no room on the right: left", {1600, 100, 1800, 400}, 200, false, {1403, true}},
      {"no room on the left: right", {50, 100, 250, 400}, 200, true, {247, false}},
      {"no room anywhere, preferring right: flush right", {0, 0, 1920, 400}, 300, false, {1620, false}},
      {"no room anywhere, preferring left: flush left", {0, 0, 1920, 400}, 300, true, {0, true}},
  };
  // Submenus overlap the parent by 3 pixels: on the right at 300 − 3 = 297, on the left at 500 −
  // 200 + 3 = 303. 1800 − 3 + 200 passes 1920, so that one opens left, at 1403.
  for (const Case& c : cases) {
    SubmenuSide side = PlaceSubmenu(c.parent, c.width, kMonitor, c.preferLeft);
    EXPECT_EQ(side.left, c.expected.left) << c.what;
    EXPECT_EQ(side.opensLeft, c.expected.opensLeft) << c.what;
  }
}

}  // namespace
}  // namespace menuvo::ui
