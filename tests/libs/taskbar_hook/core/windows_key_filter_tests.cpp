#include "windows_key_filter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace menuvo::taskbar_hook {
namespace {

constexpr uint32_t kLWin = kVkLeftWindows, kRWin = kVkRightWindows;
constexpr uint32_t kR = 'R', kE = 'E', kShift = 0x10, kCtrl = 0xA2;

struct Step {
  uint32_t vk;
  bool down;
  bool marked;
  KeyVerdict expected;
};

KeyEvent Down(uint32_t vk) { return {vk, true, false}; }

struct Case {
  std::string name;
  std::vector<Step> steps;
};

constexpr KeyVerdict P = KeyVerdict::Pass, S = KeyVerdict::Swallow, H = KeyVerdict::HandOver,
                     R = KeyVerdict::ReplayAfterWindows;

TEST(WindowsKeyFilter, DecidesEachEventOfAPress) {
  const std::vector<Case> cases = {
      {"lone left key", {{kLWin, true, false, S}, {kLWin, false, false, H}}},
      {"lone right key", {{kRWin, true, false, S}, {kRWin, false, false, H}}},
      {"auto-repeat while held",
       {{kLWin, true, false, S}, {kLWin, true, false, S}, {kLWin, false, false, H}}},
      {"Win+R given back whole",
       {{kLWin, true, false, S}, {kR, true, false, R}, {kR, false, false, P},
        {kLWin, false, false, P}}},
      {"key released after Windows",
       {{kLWin, true, false, S}, {kE, true, false, R}, {kLWin, false, false, P},
        {kE, false, false, P}}},
      {"modifier first: combination from the start",
       {{kShift, true, false, P}, {kLWin, true, false, P}, {kLWin, false, false, P},
        {kShift, false, false, P}}},
      {"both Windows keys",
       {{kLWin, true, false, S}, {kRWin, true, false, R}, {kRWin, false, false, P},
        {kLWin, false, false, P}}},
      {"marked press passes", {{kLWin, true, true, P}, {kLWin, false, true, P}}},
      {"up never seen down passes", {{kLWin, false, false, P}}},
      {"the next press after a combination is lone again",
       {{kLWin, true, false, S}, {kR, true, false, R}, {kR, false, false, P},
        {kLWin, false, false, P}, {kLWin, true, false, S}, {kLWin, false, false, H}}},
      {"other key released before the press",
       {{kCtrl, true, false, P}, {kCtrl, false, false, P}, {kLWin, true, false, S},
        {kLWin, false, false, H}}},
      {"plain typing passes", {{kR, true, false, P}, {kR, false, false, P}}},
  };
  for (const auto& c : cases) {
    WindowsKeyFilter filter;
    for (size_t i = 0; i < c.steps.size(); ++i) {
      const Step& s = c.steps[i];
      EXPECT_EQ(filter.Decide({s.vk, s.down, s.marked}), s.expected) << c.name << ", step " << i;
    }
  }
}

TEST(WindowsKeyFilter, SwitchedOffEverythingPassesAndAHeldPressIsForgotten) {
  WindowsKeyFilter filter;
  EXPECT_EQ(filter.Decide(Down(kLWin)), S);
  filter.SetEnabled(false);
  EXPECT_EQ(filter.Decide({kLWin, false, false}), P);
  EXPECT_EQ(filter.Decide(Down(kLWin)), P);
  EXPECT_EQ(filter.Decide({kLWin, false, false}), P);
  filter.SetEnabled(true);
  EXPECT_EQ(filter.Decide(Down(kRWin)), S);
  EXPECT_EQ(filter.HeldWindowsKey(), kRWin);
  EXPECT_EQ(filter.Decide({kRWin, false, false}), H);
}

TEST(WindowsKeyFilter, KeysHeldWhileSwitchedOffStillCount) {
  WindowsKeyFilter filter;
  filter.SetEnabled(false);
  EXPECT_EQ(filter.Decide(Down(kShift)), P);
  filter.SetEnabled(true);
  EXPECT_EQ(filter.Decide(Down(kLWin)), P);  // Shift+Win: the system's
}

TEST(WindowsKeyFilter, KeyCodesBeyondTheTableAreOnlyPassed) {
  WindowsKeyFilter filter;
  EXPECT_EQ(filter.Decide(Down(0x1234)), P);
  EXPECT_EQ(filter.Decide(Down(kLWin)), S);  // not counted as held
  EXPECT_EQ(filter.Decide({kLWin, false, false}), H);
}

}  // namespace
}  // namespace menuvo::taskbar_hook
