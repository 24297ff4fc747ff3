#include "startmenu/shell/single_instance.h"

#include <gtest/gtest.h>

#include <string>

namespace menuvo::startmenu {
namespace {

TEST(SingleInstance, SecondCopyWithTheSameNameIsRecognised) {
  const std::wstring name = L"menuvo_test_" + std::to_wstring(GetCurrentProcessId()) + L".exe";
  SingleInstance first(name);
  SingleInstance second(name);
  SingleInstance other(L"other_" + name);
  EXPECT_EQ(first.Acquire(), SingleInstance::Outcome::First);
  EXPECT_EQ(second.Acquire(), SingleInstance::Outcome::Second);
  EXPECT_EQ(other.Acquire(), SingleInstance::Outcome::First);
  // The registered message is named after the executable too: same name, same number.
  EXPECT_NE(first.Message(), 0u);
  EXPECT_EQ(first.Message(), second.Message());
  EXPECT_EQ(first.Message(), RegisterWindowMessageW(name.c_str()));
  EXPECT_NE(first.Message(), other.Message());
}

TEST(SingleInstance, ReleasedNameCanBeTakenAgain) {
  const std::wstring name = L"menuvo_again_" + std::to_wstring(GetCurrentProcessId()) + L".exe";
  {
    SingleInstance first(name);
    ASSERT_EQ(first.Acquire(), SingleInstance::Outcome::First);
  }
  SingleInstance later(name);
  EXPECT_EQ(later.Acquire(), SingleInstance::Outcome::First);
}

}  // namespace
}  // namespace menuvo::startmenu

#include "startmenu/shell/elevation.h"

namespace menuvo::startmenu {
namespace {

// The restart request reaches the companion, which starts the unelevated copy at once: by
// then this copy must no longer hold the name, or the new copy would take itself for a
// second one and end, leaving no copy running.
TEST(ElevationGuard, LetsGoOfTheNameBeforeAskingForTheRestart) {
  const std::wstring name = L"menuvo_elevated_" + std::to_wstring(GetCurrentProcessId()) + L".exe";
  SingleInstance elevated(name);
  ASSERT_EQ(elevated.Acquire(), SingleInstance::Outcome::First);
  int requests = 0;
  SingleInstance::Outcome restarted = SingleInstance::Outcome::Failed;
  const bool ends = HandOverToUnelevatedCopy(true, false, elevated, [&] {
    ++requests;
    SingleInstance fresh(name);
    restarted = fresh.Acquire();
  });
  EXPECT_TRUE(ends);
  EXPECT_EQ(requests, 1);
  EXPECT_EQ(restarted, SingleInstance::Outcome::First);
}

TEST(ElevationGuard, OtherwiseKeepsRunningAndKeepsTheName) {
  const std::wstring name = L"menuvo_kept_" + std::to_wstring(GetCurrentProcessId()) + L".exe";
  SingleInstance running(name);
  ASSERT_EQ(running.Acquire(), SingleInstance::Outcome::First);
  int requests = 0;
  for (const auto& [elevated, shellAdmin] : {std::pair{false, false}, std::pair{false, true}, std::pair{true, true}})
    EXPECT_FALSE(HandOverToUnelevatedCopy(elevated, shellAdmin, running, [&] { ++requests; }));
  EXPECT_EQ(requests, 0);
  SingleInstance second(name);
  EXPECT_EQ(second.Acquire(), SingleInstance::Outcome::Second);
}

}  // namespace
}  // namespace menuvo::startmenu
