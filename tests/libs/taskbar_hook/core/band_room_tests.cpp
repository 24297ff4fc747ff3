#include "band_room.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace menuvo::taskbar_hook {
namespace {

TEST(BandRoom, GivesTheShellsLayoutUntilRoomIsKept) {
  BandRoom room;
  const Rect proposed{0, 0, 900, 40};
  EXPECT_FALSE(room.Keeping());
  EXPECT_EQ(room.Adjust(proposed, true), proposed);
}

TEST(BandRoom, KeepsTheStartThroughLayoutPasses) {
  struct Case {
    std::string name;
    Rect kept;
    bool keptHorizontal;
    Rect proposed;
    bool horizontal;
    Rect expected;
  };
  const std::vector<Case> cases = {
      {"back to the start", {54, 0, 900, 40}, true, {0, 0, 900, 40}, true, {54, 0, 900, 40}},
      {"wider bar", {54, 0, 900, 40}, true, {0, 0, 1800, 40}, true, {54, 0, 1800, 40}},
      {"taller bar", {54, 0, 900, 40}, true, {0, 0, 900, 80}, true, {54, 0, 900, 80}},
      {"band beyond the room stays", {54, 0, 900, 40}, true, {120, 0, 900, 40}, true,
       {120, 0, 900, 40}},
      {"far end before the room", {54, 0, 900, 40}, true, {0, 0, 30, 40}, true, {54, 0, 54, 40}},
      {"vertical", {0, 40, 60, 700}, false, {0, 0, 60, 700}, false, {0, 40, 60, 700}},
      {"moved from bottom to left", {54, 0, 900, 40}, true, {0, 0, 60, 700}, false,
       {0, kButtonHeight, 60, 700}},
      {"moved from left to top", {0, 40, 60, 700}, false, {0, 0, 1000, 40}, true,
       {kButtonWidth, 0, 1000, 40}},
  };
  for (const auto& c : cases) {
    BandRoom room;
    room.KeepFrom(c.kept, c.keptHorizontal);
    EXPECT_EQ(room.Adjust(c.proposed, c.horizontal), c.expected) << c.name;
  }
}

TEST(BandRoom, ReleaseGivesTheLayoutBack) {
  BandRoom room;
  room.KeepFrom({54, 0, 900, 40}, true);
  room.Release();
  EXPECT_EQ(room.Adjust({0, 0, 900, 40}, true), (Rect{0, 0, 900, 40}));
}

TEST(BandRoom, ButtonRoomForABandNeverMoved) {
  BandRoom room;
  room.KeepButtonRoom();
  EXPECT_EQ(room.Adjust({0, 0, 900, 40}, true), (Rect{kButtonWidth, 0, 900, 40}));
  EXPECT_EQ(room.Adjust({0, 0, 60, 700}, false), (Rect{0, kButtonHeight, 60, 700}));
}

TEST(BandRoom, ABandLeftOfTheBarKeepsNoNegativeRoom) {
  BandRoom room;
  room.KeepFrom({-20, 0, 900, 40}, true);
  EXPECT_EQ(room.Adjust({-30, 0, 900, 40}, true), (Rect{0, 0, 900, 40}));
}

}  // namespace
}  // namespace menuvo::taskbar_hook
