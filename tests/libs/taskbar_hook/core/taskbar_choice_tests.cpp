#include "taskbar_choice.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace menuvo::taskbar_hook {
namespace {

TEST(ChooseShellTaskbar, TakesTheShellsVisibleTaskbar) {
  const TaskbarCandidate hidden{1, 10, false, 0, 0};
  const TaskbarCandidate hiddenSized{2, 10, false, 1024, 40};
  const TaskbarCandidate zeroSize{3, 10, true, 0, 0};
  const TaskbarCandidate other{4, 20, true, 1024, 40};
  const TaskbarCandidate shell{5, 10, true, 1024, 40};
  const TaskbarCandidate autoHidden{6, 10, true, 1024, 2};
  struct Case {
    std::string name;
    std::vector<TaskbarCandidate> candidates;
    uint32_t shellPid;
    std::optional<size_t> expected;
  };
  const std::vector<Case> cases = {
      {"none", {}, 10, std::nullopt},
      {"only hidden ones", {hidden, hiddenSized, zeroSize}, 10, std::nullopt},
      {"the shell's before another's", {hidden, other, shell}, 10, 2},
      {"another's when the shell has none showing", {hidden, other}, 10, 1},
      {"no shell process known", {hidden, other, shell}, 0, 1},
      {"an auto-hidden strip counts", {hidden, autoHidden}, 10, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ChooseShellTaskbar(c.candidates, c.shellPid), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace menuvo::taskbar_hook
