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
