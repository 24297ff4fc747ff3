// The main of test programs that point the code under test at their own files through the
// environment (win::TestSeam): they run unelevated (see unelevated_run.h).
#include <gtest/gtest.h>

#include "tests/common/win/unelevated_run.h"

int main(int argc, char** argv) {
  if (const auto code = menuvo::test::RunAgainUnelevated()) return int(*code);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
