// The full-screen detector's appbar callback, driven directly (the shell under Wine never
// sends ABN_FULLSCREENAPP).
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <vector>

#include "common/protocol/messages.h"
#include "startmenu/shell/full_screen_detector.h"

namespace menuvo::startmenu {
namespace {

TEST(FullScreenDetector, ReportsEachChangeOnceAndIgnoresOtherNotices) {
  std::vector<bool> calls;
  FullScreenDetector detector([&](bool isFull) { calls.push_back(isFull); });
  ASSERT_TRUE(detector.Handle());
  struct Notice {
    WPARAM code;
    LPARAM value;
  } notices[] = {
      {ABN_FULLSCREENAPP, 0},  // not full while not full: nothing
      {ABN_FULLSCREENAPP, 1},  // full
      {ABN_FULLSCREENAPP, 1},  // still full: nothing
      {ABN_POSCHANGED, 0},     // another notice: nothing
      {ABN_STATECHANGE, 1},
      {ABN_FULLSCREENAPP, 0},  // gone
      {ABN_FULLSCREENAPP, 7},  // any nonzero value means full
  };
  for (const Notice& n : notices)
    SendMessageW(detector.Handle(), protocol::kMsgFullScreenAppbar, n.code, n.value);
  EXPECT_EQ(calls, (std::vector<bool>{true, false, true}));
  EXPECT_TRUE(detector.IsFull());
}

}  // namespace
}  // namespace menuvo::startmenu
