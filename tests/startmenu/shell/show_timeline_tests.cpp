#include "startmenu/shell/show_timeline.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace menuvo::startmenu {
namespace {

// "request 0.00 reset 0.41 ..." as (name, milliseconds) pairs.
std::vector<std::pair<std::wstring, double>> Parse(const std::wstring& line) {
  std::wistringstream in(line);
  std::vector<std::pair<std::wstring, double>> steps;
  std::wstring name;
  double ms = 0;
  while (in >> name >> ms) steps.emplace_back(name, ms);
  return steps;
}

TEST(ShowTimeline, OneLineOfStepsInOrderFromTheRequest) {
  ShowTimeline timeline;
  timeline.Mark(L"ignored");  // no opening under way
  EXPECT_FALSE(timeline.Active());
  EXPECT_EQ(timeline.Finish(), L"");

  timeline.Begin();
  timeline.Mark(L"reset");
  Sleep(20);
  timeline.Mark(L"painted");
  const auto steps = Parse(timeline.Finish());
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps[0].first, L"request");
  EXPECT_EQ(steps[0].second, 0.0);
  EXPECT_EQ(steps[1].first, L"reset");
  EXPECT_EQ(steps[2].first, L"painted");
  EXPECT_LE(steps[1].second, steps[2].second);
  EXPECT_GE(steps[2].second - steps[1].second, 15.0);
  EXPECT_FALSE(timeline.Active()) << "finished";
  EXPECT_EQ(timeline.Finish(), L"");

  // A new opening starts from nothing; marks past the last slot are dropped.
  timeline.Begin();
  for (int i = 0; i < 100; ++i) timeline.Mark(L"step");
  EXPECT_EQ(Parse(timeline.Finish()).size(), 40u);
}

}  // namespace
}  // namespace menuvo::startmenu
