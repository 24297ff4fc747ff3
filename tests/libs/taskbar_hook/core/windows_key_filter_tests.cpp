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

constexpr KeyVerdict P = KeyVerdict::Pass, H = KeyVerdict::HandOver;

TEST(WindowsKeyFilter, DecidesEachEventOfAPress) {
  const std::vector<Case> cases = {
      {"lone left key", {{kLWin, true, false, P}, {kLWin, false, false, H}}},
      {"lone right key", {{kRWin, true, false, P}, {kRWin, false, false, H}}},
      {"auto-repeat while held",
       {{kLWin, true, false, P}, {kLWin, true, false, P}, {kLWin, false, false, H}}},
      {"Win+R is the system's",
       {{kLWin, true, false, P}, {kR, true, false, P}, {kR, false, false, P},
        {kLWin, false, false, P}}},
      {"key released after Windows",
       {{kLWin, true, false, P}, {kE, true, false, P}, {kLWin, false, false, P},
        {kE, false, false, P}}},
      {"modifier first: combination from the start",
       {{kShift, true, false, P}, {kLWin, true, false, P}, {kLWin, false, false, P},
        {kShift, false, false, P}}},
      {"both Windows keys",
       {{kLWin, true, false, P}, {kRWin, true, false, P}, {kRWin, false, false, P},
        {kLWin, false, false, P}}},
      {"marked press passes", {{kLWin, true, true, P}, {kLWin, false, true, P}}},
      {"marked key inside a lone press does not combine",
       {{kLWin, true, false, P}, {kR, true, true, P}, {kLWin, false, false, H}}},
      {"up never seen down passes", {{kLWin, false, false, P}}},
      {"the other key's release ends nothing",
       {{kLWin, true, false, P}, {kRWin, false, false, P}, {kLWin, false, false, H}}},
      {"the next press after a combination is lone again",
       {{kLWin, true, false, P}, {kR, true, false, P}, {kR, false, false, P},
        {kLWin, false, false, P}, {kLWin, true, false, P}, {kLWin, false, false, H}}},
      {"other key released before the press",
       {{kCtrl, true, false, P}, {kCtrl, false, false, P}, {kLWin, true, false, P},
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

TEST(WindowsKeyFilter, SwitchedOffEverythingPassesAndAPressUnderWayIsForgotten) {
  WindowsKeyFilter filter;
  EXPECT_EQ(filter.Decide(Down(kLWin)), P);
  filter.SetEnabled(false);
  EXPECT_EQ(filter.Decide({kLWin, false, false}), P);
  EXPECT_EQ(filter.Decide(Down(kLWin)), P);
  EXPECT_EQ(filter.Decide({kLWin, false, false}), P);
  filter.SetEnabled(true);
  EXPECT_EQ(filter.Decide({kLWin, false, false}), P) << "its press was not seen switched on";
  EXPECT_EQ(filter.Decide(Down(kRWin)), P);
  EXPECT_EQ(filter.Decide({kRWin, false, false}), H);
}

TEST(WindowsKeyFilter, KeysHeldWhileSwitchedOffStillCount) {
  WindowsKeyFilter filter;
  filter.SetEnabled(false);
  EXPECT_EQ(filter.Decide(Down(kShift)), P);
  filter.SetEnabled(true);
  EXPECT_EQ(filter.Decide(Down(kLWin)), P);
  EXPECT_EQ(filter.Decide({kLWin, false, false}), P) << "Shift+Win is the system's";
}

TEST(WindowsKeyFilter, KeyCodesBeyondTheTableAreOnlyPassed) {
  WindowsKeyFilter filter;
  EXPECT_EQ(filter.Decide(Down(0x1234)), P);
  EXPECT_EQ(filter.Decide(Down(kLWin)), P);  // not counted as held
  EXPECT_EQ(filter.Decide({kLWin, false, false}), H);
}

}  // namespace
}  // namespace menuvo::taskbar_hook
