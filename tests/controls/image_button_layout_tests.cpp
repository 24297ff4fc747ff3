#include <gtest/gtest.h>

#include "controls/button_layout.h"
#include "test_support.h"

namespace menuvo::controls {
namespace {

using ui::Alignment;
using ui::VerticalAlignment;

TEST(ButtonLayout, IconRectByAlignment) {
  struct Case {
    Alignment align;
    int offset;
    bool visible;
    RECT expected;
  } cases[] = {
      {Alignment::Left, 10, true, {10, 7, 26, 23}},
      {Alignment::Right, 10, true, {74, 7, 90, 23}},
      {Alignment::Center, 0, true, {42, 7, 58, 23}},
      {Alignment::Center, 5, true, {47, 7, 63, 23}},
      {Alignment::Right, 10, false, {0, 0, 0, 0}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IconRect(100, 31, SIZE{16, 16}, c.align, c.offset, c.visible), c.expected)
        << int(c.align) << " " << c.offset;
  // vertical centring rounds toward zero when the icon is taller than the button
  EXPECT_EQ(IconRect(40, 10, SIZE{16, 13}, Alignment::Left, 0, true), (RECT{0, -1, 16, 12}));
}

TEST(ButtonLayout, TextAreaMakesRoomForOffsetAndIcon) {
  const RECT client{0, 0, 200, 30};
  const RECT iconLeft{10, 7, 26, 23}, iconRight{174, 7, 190, 23}, iconMid{92, 7, 108, 23};
  struct Case {
    const char* what;
    Alignment caption;
    bool iconInUse;
    RECT icon;
    Alignment iconAlign;
    RECT expected;
  } cases[] = {
      {"centre, no icon", Alignment::Center, false, iconLeft, Alignment::Left, {0, 0, 200, 30}},
      {"left caption, no icon", Alignment::Left, false, iconLeft, Alignment::Left, {20, 0, 200, 30}},
      {"right caption, no icon", Alignment::Right, false, iconLeft, Alignment::Left, {0, 0, 180, 30}},
      {"left caption after left icon plus offset", Alignment::Left, true, iconLeft, Alignment::Left, {46, 0, 200, 30}},
      {"centre caption after left icon", Alignment::Center, true, iconLeft, Alignment::Left, {26, 0, 200, 30}},
      {"right caption before right icon less offset", Alignment::Right, true, iconRight, Alignment::Right, {0, 0, 154, 30}},
      {"left caption before right icon", Alignment::Left, true, iconRight, Alignment::Right, {20, 0, 174, 30}},
      {"centred icon does not move text", Alignment::Left, true, iconMid, Alignment::Center, {20, 0, 200, 30}},
      {"icon not in use", Alignment::Left, false, iconRight, Alignment::Right, {20, 0, 200, 30}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CaptionTextArea(client, c.caption, 20, c.iconInUse, c.icon, c.iconAlign), c.expected) << c.what;
}

TEST(ButtonLayout, CaptionPlacementAndLeftMargin) {
  const RECT client{0, 0, 100, 30};
  // A fake text of 40 x 12 that wraps to 20 x 24 when the room is narrower than 40.
  int measured = 0;
  auto measure = [&](const RECT& room) {
    ++measured;
    int w = ui::RectWidth(room) >= 40 ? 40 : 20, h = w == 40 ? 12 : 24;
    return RECT{room.left, room.top, room.left + w, room.top + h};
  };
  struct Case {
    const char* what;
    RECT area;
    Alignment align;
    int margin;
    RECT expected;
  } cases[] = {
      {"left spans the area", {20, 0, 100, 30}, Alignment::Left, 0, {20, 9, 100, 21}},
      {"right ends at the area", {0, 0, 80, 30}, Alignment::Right, 0, {40, 9, 80, 21}},
      {"right never before the area", {50, 0, 65, 30}, Alignment::Right, 0, {50, 3, 65, 27}},
      {"centre in both directions", {0, 0, 100, 30}, Alignment::Center, 0, {30, 9, 70, 21}},
      {"margin moves it right", {0, 0, 100, 30}, Alignment::Center, 50, {50, 9, 90, 21}},
      {"margin pushes past the area: measured again", {0, 0, 80, 30}, Alignment::Center, 50, {50, 3, 80, 27}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PlaceCaption(client, c.area, c.align, c.margin, measure), c.expected) << c.what;
}

TEST(ButtonLayout, CheckBoxPlaces) {
  const RECT client{0, 0, 120, 40};
  const RECT caption{30, 12, 90, 26};
  struct Case {
    Alignment x;
    VerticalAlignment y;
    int dx, dy;
    RECT expected;
  } cases[] = {
      {Alignment::Left, VerticalAlignment::Center, 10, 0, {10, 13, 23, 26}},
      {Alignment::Right, VerticalAlignment::Center, 10, 0, {97, 13, 110, 26}},
      {Alignment::Center, VerticalAlignment::Center, 3, 2, {56, 15, 69, 28}},
      {Alignment::Left, VerticalAlignment::Top, 0, 1, {0, 13, 13, 26}},
      {Alignment::Left, VerticalAlignment::Bottom, 0, 1, {0, 12, 13, 25}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CheckBoxRect(client, SIZE{13, 13}, caption, c.x, c.y, c.dx, c.dy), c.expected);
}

TEST(ButtonLayout, CheckBoxToggles) {
  EXPECT_EQ(ToggledCheckState(TCheckState::Unchecked), TCheckState::Checked);
  EXPECT_EQ(ToggledCheckState(TCheckState::Grayed), TCheckState::Checked);
  EXPECT_EQ(ToggledCheckState(TCheckState::Checked), TCheckState::Unchecked);
}

TEST(ButtonLayout, BackgroundFirstMatchWins) {
  auto all = [](TRdButtonState s, bool hot, bool expand, bool enabled) {
    return BackgroundInputs{s, hot, expand, enabled, true, true, true, true, true};
  };
  struct Case {
    const char* what;
    BackgroundInputs in;
    Background expected;
  } cases[] = {
      {"down while hot", all(rbsDown, true, false, true), Background::Down},
      {"down but dragged off: over is not hot either", all(rbsDown, false, false, true), Background::Normal},
      {"expand shows down", all(rbsUp, false, true, true), Background::Down},
      {"expand without down picture", {rbsUp, false, true, true, false, true, true, true, true}, Background::Expand},
      {"hover", all(rbsUp, true, false, true), Background::Over},
      {"hot but disabled", all(rbsDisabled, true, false, false), Background::Disabled},
      {"disabled without picture", {rbsDisabled, false, false, false, true, true, false, true, true}, Background::Normal},
      {"selected", all(rbsSelected, false, false, true), Background::Selected},
      {"selected without picture", {rbsSelected, false, false, true, true, true, true, false, false}, Background::Normal},
      {"up", all(rbsUp, false, false, true), Background::Normal},
  };
  for (const Case& c : cases) EXPECT_EQ(ChooseBackground(c.in), c.expected) << c.what;
}

TEST(ButtonLayout, AutoMarginsOnlyForSquaresWiderThanFourteen) {
  EXPECT_EQ(AutoMarginFor(15, 15), 5);
  EXPECT_EQ(AutoMarginFor(30, 30), 10);
  EXPECT_EQ(AutoMarginFor(14, 14), 0);
  EXPECT_EQ(AutoMarginFor(30, 29), 0);
}

TEST(ButtonLayout, GreyFormulaKeepsAlpha) {
  struct Case {
    uint32_t in, out;
  } cases[] = {
      {0xFFFFFFFF, 0xFFFFFFFF},  // 256 x 255 >> 8
      {0xFFFF0000, 0xFF4C4C4C},  // red: 77 x 255 >> 8 = 76
      {0xFF00FF00, 0xFF969696},  // green: 151 x 255 >> 8 = 150
      {0xFF0000FF, 0xFF1B1B1B},  // blue: 28 x 255 >> 8 = 27
      {0x80400000, 0x80131313},  // half-transparent premultiplied red: 77 x 64 >> 8 = 19
      {0x00000000, 0x00000000},
  };
  for (const Case& c : cases) EXPECT_EQ(GreyPixel(c.in), c.out) << std::hex << c.in;
}

TEST(ButtonLayout, MaskLetsBlackAndOutsidePointsThrough) {
  EXPECT_TRUE(MaskAllows(ui::Bitmap32(), 500, 500));
  ui::Bitmap32 mask(4, 4);
  mask.SetPixel(1, 1, 0xFF010000);  // any channel counts
  mask.SetPixel(2, 2, 0xFF000000);  // opaque black: not part
  EXPECT_TRUE(MaskAllows(mask, 1, 1));
  EXPECT_FALSE(MaskAllows(mask, 2, 2));
  EXPECT_FALSE(MaskAllows(mask, 0, 0));
  EXPECT_FALSE(MaskAllows(mask, 4, 1));
  EXPECT_FALSE(MaskAllows(mask, -1, 1));
}

}  // namespace
}  // namespace menuvo::controls
