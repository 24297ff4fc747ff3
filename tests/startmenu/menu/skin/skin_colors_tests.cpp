// The colour rules as tables: the DWM tint, the colourisation message, the background and
// the backdrop tint, with the edge cases of the colourisation colour.
#include "startmenu/menu/skin/skin_colors.h"

#include <gtest/gtest.h>

namespace menuvo::menu::skin {
namespace {

struct TintCase {
  bool answered;
  uint32_t argb;
  std::optional<COLORREF> expected;
};

TEST(DwmTintFromColorization, LightensByTheMissingAlphaOrKeepsTheColour) {
  const TintCase cases[] = {
      {false, 0xC4112233, std::nullopt},                 // S_FALSE: no colour
      {true, 0xFF6496C8, RGB(0x64 - 40, 0x96 - 40, 0xC8 - 40)},  // alpha 255 takes 40 off
      {true, 0xFF2896C8, RGB(0, 0x96 - 40, 0xC8 - 40)},  // red 40 - 40 = 0: still in range
      {true, 0xFF2796C8, RGB(0x27, 0x96, 0xC8)},         // red 39 would go below 0: unchanged
      {true, 0x00000000, RGB(215, 215, 215)},            // alpha 0 adds 215
      {true, 0x00282828, RGB(255, 255, 255)},            // 40 + 215 = 255: still in range
      {true, 0x00292828, RGB(0x29, 0x28, 0x28)},         // 256 leaves the range: unchanged
      {true, 0xD7102030, RGB(0x10, 0x20, 0x30)},         // alpha 215: d = 0
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.argb << " answered " << c.answered);
    EXPECT_EQ(DwmTintFromColorization(c.answered, c.argb), c.expected);
  }
}

struct MessageCase {
  bool follows;
  uint32_t argb;
  COLORREF expected;
};

TEST(ColorFromColorizationMessage, ShiftsByAlphaExceptForTransparentColours) {
  const MessageCase cases[] = {
      {false, 0xFF112233, RGB(100, 159, 240)},        // not following: the fixed blue
      {true, 0x00000000, RGB(230, 230, 230)},         // alpha 0, black: 230 lighter
      {true, 0x00102030, RGB(0x10, 0x20, 0x30)},      // alpha 0, a colour: kept
      {true, 0xFF102030, RGB(0x10, 0x20, 0x30)},      // alpha above 230: no shift
      {true, 0xE6102030, RGB(0x10, 0x20, 0x30)},      // alpha 230: no shift
      {true, 0x80102030, RGB(0x10 + 102, 0x20 + 102, 0x30 + 102)},  // 230 - 128
      {true, 0x01F0F0F0, RGB(255, 255, 255)},         // shifted past 255: clamped
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.argb << " follows " << c.follows);
    EXPECT_EQ(ColorFromColorizationMessage(c.follows, c.argb), c.expected);
  }
}

struct BackgroundCase {
  bool follows;
  std::optional<COLORREF> tint, accent;
  COLORREF expected;
};

TEST(MenuBackgroundColor, AccentBeforeTintFixedBlueWhenNotFollowingOrNoColourAtAll) {
  const COLORREF tint = RGB(1, 2, 3), accent = RGB(4, 5, 6), blue = RGB(100, 159, 240);
  const BackgroundCase cases[] = {
      {false, tint, accent, blue},
      {true, tint, accent, accent},
      {true, std::nullopt, accent, accent},
      {true, tint, std::nullopt, tint},
      // Neither the window manager nor the registry has a colour (a fresh profile): the
      // fixed blue the right column's white captions are made for, as the backdrop's tint.
      {true, std::nullopt, std::nullopt, blue},
      {false, std::nullopt, std::nullopt, blue},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "follows " << c.follows << " tint " << c.tint.has_value()
                                      << " accent " << c.accent.has_value());
    EXPECT_EQ(MenuBackgroundColor(c.follows, c.tint, c.accent), c.expected);
  }
}

TEST(BackdropTintColor, TintWhenFollowingElseFixedBlue) {
  EXPECT_EQ(BackdropTintColor(true, RGB(7, 8, 9)), RGB(7, 8, 9));
  EXPECT_EQ(BackdropTintColor(false, RGB(7, 8, 9)), RGB(100, 159, 240));
  EXPECT_EQ(BackdropTintColor(true, std::nullopt), RGB(100, 159, 240));
}

}  // namespace
}  // namespace menuvo::menu::skin
