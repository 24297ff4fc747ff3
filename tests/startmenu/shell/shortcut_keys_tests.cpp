#include "startmenu/shell/shortcut_keys.h"

#include <gtest/gtest.h>

namespace menuvo::startmenu {
namespace {

TEST(KeysToRelease, KeyThenModifierPairs) {
  using Keys = std::vector<WORD>;
  EXPECT_EQ(KeysToRelease(0), Keys{});
  EXPECT_EQ(KeysToRelease(0x4000 | 0x8000 | 'S'),
            (Keys{'S', VK_LCONTROL, VK_RCONTROL, VK_LMENU, VK_RMENU}));
  EXPECT_EQ(KeysToRelease(0x2000), (Keys{VK_LSHIFT, VK_RSHIFT}));
  EXPECT_EQ(KeysToRelease(0xE000 | VK_F5),
            (Keys{VK_F5, VK_LCONTROL, VK_RCONTROL, VK_LSHIFT, VK_RSHIFT, VK_LMENU, VK_RMENU}));
}

}  // namespace
}  // namespace menuvo::startmenu
