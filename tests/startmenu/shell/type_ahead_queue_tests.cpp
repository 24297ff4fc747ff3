#include "startmenu/shell/type_ahead_queue.h"

#include <gtest/gtest.h>

#include <string>

namespace menuvo::startmenu {
namespace {

constexpr uintptr_t kOwn = 0x4D4E564F;  // the program's own presses
constexpr uint16_t kWin = 0x5B;

HeldKey Down(uint16_t vk) { return {vk, 0, 0, false}; }
HeldKey Up(uint16_t vk) { return {vk, 0, 0, true}; }

// The held keys as letters, "N" for a press and "n" for a release.
std::string Letters(const std::vector<HeldKey>& keys) {
  std::string out;
  for (const HeldKey& key : keys) out += key.up ? char(key.vk - 'A' + 'a') : char(key.vk);
  return out;
}

TEST(TypeAhead, KeysAfterTheWindowsKeyWaitForTheMenuAndGoInOrder) {
  TypeAheadQueue q;
  EXPECT_FALSE(q.OnKey(Down('A'), 0, kOwn, 0));  // nothing waits before the Windows key
  EXPECT_FALSE(q.OnKey(Down(kWin), 0, kOwn, 10));  // the Windows key itself passes
  EXPECT_FALSE(q.OnKey(Down(kWin), 0, kOwn, 40));  // and its repeat
  EXPECT_FALSE(q.OnKey(Up(kWin), 0, kOwn, 60));
  for (uint16_t vk : {'N', 'O', 'T'}) {
    EXPECT_TRUE(q.OnKey(Down(vk), 0, kOwn, 70));
    EXPECT_TRUE(q.OnKey(Up(vk), 0, kOwn, 80));
  }
  q.MenuOpening(90);
  EXPECT_TRUE(q.Tick(2000).empty());  // the menu has until 3 s after it began opening
  const std::vector<HeldKey> out = q.Release(2100);
  EXPECT_EQ(Letters(out), "NnOoTt");
  // Typed while the held keys are on their way: after them.
  EXPECT_TRUE(q.OnKey(Down('E'), 0, kOwn, 2110));
  for (size_t i = 0; i + 1 < out.size(); ++i) EXPECT_FALSE(q.OnKey(out[i], TypeAheadQueue::kReplayMarker, kOwn, 2120));
  EXPECT_FALSE(q.Due(2120));
  EXPECT_FALSE(q.OnKey(out.back(), TypeAheadQueue::kReplayMarker, kOwn, 2130));
  EXPECT_TRUE(q.Due(2130));
  EXPECT_EQ(Letters(q.Tick(2130)), "E");
  EXPECT_FALSE(q.OnKey(Down('E'), TypeAheadQueue::kReplayMarker, kOwn, 2140));
  EXPECT_EQ(q.CurrentState(), TypeAheadQueue::State::Idle);
  EXPECT_FALSE(q.OnKey(Down('X'), 0, kOwn, 2150));
}

TEST(TypeAhead, NothingStaysHeld) {
  struct Case {
    const char* what;
    uint64_t openingAt;  // 0: the Windows key opened nothing
    uint64_t tickAt;
    std::string letGo;
  };
  const Case cases[] = {
      {"no hand-over came", 0, 3000, "A"},
      {"no hand-over yet", 0, 2999, ""},
      {"the menu never got ready", 500, 3500, "A"},
      {"the menu is still opening", 500, 3499, ""},
  };
  for (const Case& c : cases) {
    TypeAheadQueue q;
    q.OnKey(Down(kWin), 0, kOwn, 0);
    q.OnKey(Up(kWin), 0, kOwn, 10);
    EXPECT_TRUE(q.OnKey(Down('A'), 0, kOwn, 20));
    if (c.openingAt) q.MenuOpening(c.openingAt);
    EXPECT_EQ(Letters(q.Tick(c.tickAt)), c.letGo) << c.what;
  }
  // Handed-on keys that never come back (another hook ate them) hold nothing for long.
  TypeAheadQueue q;
  q.OnKey(Down(kWin), 0, kOwn, 0);
  q.OnKey(Down('A'), 0, kOwn, 5);
  q.OnKey(Up(kWin), 0, kOwn, 6);
  EXPECT_EQ(Letters(q.Release(10)), "");  // 'A' came with the Windows key down: a shortcut
  q.OnKey(Down(kWin), 0, kOwn, 20);
  q.OnKey(Up(kWin), 0, kOwn, 30);
  q.OnKey(Down('B'), 0, kOwn, 40);
  EXPECT_EQ(Letters(q.Release(50)), "B");
  EXPECT_TRUE(q.OnKey(Down('C'), 0, kOwn, 60));
  EXPECT_EQ(Letters(q.Tick(50 + TypeAheadQueue::kReplayMs)), "C");
}

TEST(TypeAhead, ShortcutsAndOwnKeysPass) {
  TypeAheadQueue q;
  q.OnKey(Down(kWin), 0, kOwn, 0);
  EXPECT_FALSE(q.OnKey(Down('E'), 0, kOwn, 10));  // Windows+E is the system's
  EXPECT_EQ(q.CurrentState(), TypeAheadQueue::State::Idle);
  q.OnKey(Up(kWin), 0, kOwn, 20);
  q.OnKey(Down(kWin), 0, kOwn, 30);
  q.OnKey(Up(kWin), 0, kOwn, 40);
  EXPECT_FALSE(q.OnKey(Down('Z'), kOwn, kOwn, 50));  // pressed by the program itself
  // A second Windows key lets go of what was held.
  EXPECT_TRUE(q.OnKey(Down('K'), 0, kOwn, 60));
  q.OnKey(Down(kWin), 0, kOwn, 70);
  EXPECT_EQ(Letters(q.Tick(70)), "K");
}

}  // namespace
}  // namespace menuvo::startmenu
