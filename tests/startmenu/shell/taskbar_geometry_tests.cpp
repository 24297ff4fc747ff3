/*
 * Checks the geometry that places the start button on the taskbar. It covers the button's screen
 * point for each edge, reading direction and auto-hidden state, and a small picture offset for
 * bottom bands. It also covers when and where the taskbar's first band must move to make room for
 * the button, how that room is given back, and which monitor a taskbar belongs to. Each function
 * takes plain rectangles and flags, so no windows are needed. The chosen monitor becomes
 * ButtonPosition's screen, as the last test shows.
 */
#include "startmenu/shell/taskbar_geometry.h"

#include <gtest/gtest.h>

#include <optional>

#include "common/shell/shell_logic.h"

namespace menuvo::startmenu {
namespace {

using shell::kEdgeBottom;
using shell::kEdgeLeft;
using shell::kEdgeRight;
using shell::kEdgeTop;

constexpr RECT kScreen{0, 0, 1920, 1080};
// The expected points below fit a button 54 wide and 40 tall. For example, right to left on a bar
// 1920 wide gives 1920 - 54 = 1866.
constexpr SIZE kButton{kButtonWidth, kButtonHeight};

struct PositionCase {
  const char* name;
  int edge;
  bool rtl;
  RECT taskbar;
  POINT expected;
};

class ButtonPositionTest : public ::testing::TestWithParam<PositionCase> {};

TEST_P(ButtonPositionTest, SitsAtTheTaskbarsStart) {
  const PositionCase& c = GetParam();
  const POINT p = ButtonPosition({c.edge, c.rtl, c.taskbar, kScreen}, kButton);
  EXPECT_EQ(p.x, c.expected.x) << c.name;
  EXPECT_EQ(p.y, c.expected.y) << c.name;
}

// A bar taller than the button centres it: (80 - 40) / 2 + 1000 = 1020. A bar thinner than the
// button pushes it back onto the screen: 1080 - 40 = 1040. Side bars centre it across their width:
// (62 - 54) / 2 = 4, and 1858 + 4 = 1862. An auto-hidden bar puts the button one pixel further out
// than its on-screen edge, so bottom gives 1078 + 1 = 1079 and left gives 2 - 1 - 54 = -53.
INSTANTIATE_TEST_SUITE_P(
    Edges, ButtonPositionTest,
    ::testing::Values(
        PositionCase{"bottom", kEdgeBottom, false, {0, 1040, 1920, 1080}, {0, 1040}},
        PositionCase{"bottom, thin bar keeps the button on screen", kEdgeBottom, false,
                     {0, 1050, 1920, 1080}, {0, 1040}},
        PositionCase{"bottom, tall bar centres", kEdgeBottom, false, {0, 1000, 1920, 1080},
                     {0, 1020}},
        PositionCase{"bottom, right to left", kEdgeBottom, true, {0, 1040, 1920, 1080},
                     {1866, 1040}},
        PositionCase{"bottom, auto-hidden", kEdgeBottom, false, {0, 1078, 1920, 1118},
                     {0, 1079}},
        PositionCase{"top", kEdgeTop, false, {0, 0, 1920, 40}, {0, 0}},
        PositionCase{"top, thin bar", kEdgeTop, false, {0, 0, 1920, 30}, {0, 0}},
        PositionCase{"top, right to left", kEdgeTop, true, {0, 0, 1920, 40}, {1866, 0}},
        PositionCase{"top, auto-hidden", kEdgeTop, false, {0, -38, 1920, 2}, {0, -39}},
        PositionCase{"left", kEdgeLeft, false, {0, 0, 62, 1080}, {4, 0}},
        PositionCase{"left, narrow bar", kEdgeLeft, false, {0, 0, 40, 1080}, {0, 0}},
        PositionCase{"left, auto-hidden", kEdgeLeft, false, {-60, 0, 2, 1080}, {-53, 0}},
        PositionCase{"right", kEdgeRight, false, {1858, 0, 1920, 1080}, {1862, 0}},
        PositionCase{"right, narrow bar", kEdgeRight, false, {1880, 0, 1920, 1080}, {1866, 0}},
        PositionCase{"right, auto-hidden", kEdgeRight, false, {1918, 0, 1980, 1080},
                     {1919, 0}}));

// Only bottom bands from 35 to 39 pixels get an offset, and the listed values agree with (39 -
// band) / 2. Other edges and other band sizes give 0.
TEST(ButtonPictureOffset, OnlyBottomBandsOf35To39Pixels) {
  struct {
    int edge, band, offset;
  } cases[] = {{kEdgeBottom, 37, 1}, {kEdgeBottom, 35, 2}, {kEdgeBottom, 39, 0},
               {kEdgeBottom, 34, 0}, {kEdgeBottom, 40, 0}, {kEdgeTop, 37, 0},
               {kEdgeLeft, 36, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(ButtonPictureOffset(c.edge, c.band), c.offset) << c.edge << " " << c.band;
}

struct BandMoveCase {
  const char* name;
  int edge;
  bool rtl;
  RECT taskbar, band;
  std::optional<BandPlacement> move;  // in the taskbar's client coordinates (mirrored for rtl)
};

// A band whose near end is closer to the bar's start than the button's 54 pixels moves to 54 and
// keeps its far end, so it becomes 1700 - 54 = 1646 wide. A band at 54 or beyond stays put. Right
// to left, distances are measured from the bar's right end: band {220, 1920} spans 0 to 1700, and
// band {-1700, -10} on the off-screen bar spans 10 to 1700. Both move the same way.
TEST(BandMoveForButton, MovesOnlyBandsThatLeaveNoRoom) {
  constexpr RECT bottom{0, 1040, 1920, 1080};
  constexpr RECT top{0, 0, 1920, 40};
  const BandMoveCase cases[] = {
      {"bottom, band at the start", kEdgeBottom, false, bottom, {0, 1040, 1700, 1080},
       BandPlacement{54, 0, 1646, 40}},
      {"top, one pixel short", kEdgeTop, false, top, {53, 0, 1700, 40},
       BandPlacement{54, 0, 1646, 40}},
      {"bottom, room left already", kEdgeBottom, false, bottom, {54, 1040, 1700, 1080}, {}},
      {"bottom, far from the start", kEdgeBottom, false, bottom, {120, 1040, 1700, 1080}, {}},
      // Right to left: the band starts at the bar's right end and its far end lies left.
      {"rtl bottom, band at the start", kEdgeBottom, true, bottom, {220, 1040, 1920, 1080},
       BandPlacement{54, 0, 1646, 40}},
      {"rtl top, one pixel short", kEdgeTop, true, top, {220, 0, 1867, 40},
       BandPlacement{54, 0, 1646, 40}},
      {"rtl bottom, room left already", kEdgeBottom, true, bottom, {220, 1040, 1866, 1080}, {}},
      {"rtl bottom, a bar off the screen's left", kEdgeBottom, true, {-1920, 1040, 0, 1080},
       {-1700, 1040, -10, 1080}, BandPlacement{54, 0, 1646, 40}},
      {"left", kEdgeLeft, false, {0, 0, 62, 1080}, {0, 2, 62, 1000},
       BandPlacement{0, 40, 62, 1000}},
      {"rtl left is not mirrored top to bottom", kEdgeLeft, true, {0, 0, 62, 1080},
       {0, 2, 62, 1000}, BandPlacement{0, 40, 62, 1000}},
      {"right, room left already", kEdgeRight, false, {1858, 0, 1920, 1080},
       {1858, 40, 1920, 1000}, {}},
  };
  for (const BandMoveCase& c : cases) {
    const auto move = BandMoveForButton(c.edge, c.rtl, c.taskbar, c.band);
    // ASSERT ends the whole test on a mismatch, so the dereferences below run only when both sides
    // hold a placement.
    ASSERT_EQ(move.has_value(), c.move.has_value()) << c.name;
    if (!move) continue;
    EXPECT_EQ(move->x, c.move->x) << c.name;
    EXPECT_EQ(move->y, c.move->y) << c.name;
    EXPECT_EQ(move->width, c.move->width) << c.name;
    EXPECT_EQ(move->height, c.move->height) << c.name;
  }
}

// Giving the room back keeps the band's far end where it was, in client coordinates: 11 + 1689 =
// 1700 across a bottom bar and -3 + 1003 = 1000 down a left bar.
TEST(BandRestore, GivesTheRoomBack) {
  const BandPlacement h = BandRestore(kEdgeBottom, {0, 1040, 1920, 1080}, {54, 1040, 1700, 1080});
  EXPECT_EQ(h.x, 11);
  EXPECT_EQ(h.y, 0);
  EXPECT_EQ(h.width, 1689);
  EXPECT_EQ(h.height, 40);
  const BandPlacement v = BandRestore(kEdgeLeft, {0, 0, 62, 1080}, {0, 40, 62, 1000});
  EXPECT_EQ(v.x, 0);
  EXPECT_EQ(v.y, -3);
  EXPECT_EQ(v.width, 62);
  EXPECT_EQ(v.height, 1003);
}

}  // namespace
}  // namespace menuvo::startmenu

namespace menuvo::startmenu {
namespace {

constexpr RECT kPrimary{0, 0, 1920, 1080};
// A second monitor to the right, shorter than the first.
constexpr RECT kShortRight{1920, 0, 3840, 900};
// A second monitor to the left, as tall as the first.
constexpr RECT kLeft{-1920, 0, 0, 1080};

struct MonitorCase {
  const char* name;
  RECT taskbar;
  RECT expected;
};

class TaskbarMonitorTest : public ::testing::TestWithParam<MonitorCase> {};

TEST_P(TaskbarMonitorTest, IsTheMonitorNearestTheTaskbar) {
  const MonitorCase& c = GetParam();
  // The primary monitor is listed second, so in the tie case below the primary flag decides, not
  // list order.
  const std::vector<MonitorArea> monitors = {{kLeft, false}, {kPrimary, true}, {kShortRight, false}};
  const auto m = MonitorNearestTaskbar(monitors, c.taskbar);
  ASSERT_TRUE(m.has_value()) << c.name;
  EXPECT_TRUE(EqualRect(&*m, &c.expected)) << c.name << ": " << m->left << "," << m->top;
}

// A bar that overlaps monitors goes to the one it covers most: 20 pixels of the primary against
// 1920 of the right one. A bar on no monitor goes to the closest, like the bar below the 900 pixel
// tall right monitor. The bar 920 pixels below both the left and the primary monitor goes to the
// primary.
INSTANTIATE_TEST_SUITE_P(
    Monitors, TaskbarMonitorTest,
    ::testing::Values(
        MonitorCase{"on the primary monitor", {0, 1040, 1920, 1080}, kPrimary},
        MonitorCase{"on the right monitor", {1920, 860, 3840, 900}, kShortRight},
        MonitorCase{"on the left monitor", {-1920, 1040, 0, 1080}, kLeft},
        MonitorCase{"mostly on the right monitor", {1900, 860, 3840, 900}, kShortRight},
        MonitorCase{"hidden below the right monitor, on no monitor", {1920, 900, 3840, 940}, kShortRight},
        MonitorCase{"hidden off the left monitor's left edge", {-1960, 0, -1920, 1080}, kLeft},
        MonitorCase{"equally far from two monitors: the primary", {-10, 2000, 10, 2040}, kPrimary}));

// An empty monitor list yields no value rather than a default rectangle.
TEST(TaskbarMonitor, NoMonitorsGiveNothing) {
  EXPECT_FALSE(MonitorNearestTaskbar({}, RECT{0, 1040, 1920, 1080}).has_value());
}

// What the choice changes: an auto-hidden taskbar below a shorter second monitor is hidden on
// that monitor, so the button sits one pixel below the taskbar's top; measured against the
// primary monitor it would not count as hidden.
TEST(TaskbarMonitor, HiddenTaskbarOfTheSecondMonitorPlacesTheButtonThere) {
  const RECT taskbar{1920, 900, 3840, 940};
  const std::vector<MonitorArea> monitors = {{kPrimary, true}, {kShortRight, false}};
  // The optional is dereferenced unchecked because the list is not empty. The right monitor's
  // bottom of 900 leaves the bar fully below it, so the button sits at 900 + 1.
  const POINT p = ButtonPosition({kEdgeBottom, false, taskbar, *MonitorNearestTaskbar(monitors, taskbar)}, kButton);
  EXPECT_EQ(p.x, 1920);
  EXPECT_EQ(p.y, 901);
}

}  // namespace
}  // namespace menuvo::startmenu
