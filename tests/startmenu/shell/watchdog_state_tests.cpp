/*
 * Drives WatchdogState one Tick at a time, with the tests counting ticks as seconds. It checks the
 * decisions each tick returns: the heartbeat value to post, when an unanswered heartbeat times
 * out, when hot corners are ensured and when the hook program is checked. Answers passed to
 * OnHeartbeatAnswer lower the heartbeat count and mark the hook ready.
 */
#include "startmenu/shell/watchdog_state.h"

#include <gtest/gtest.h>

#include <vector>

namespace menuvo::startmenu {
namespace {

// Ticks that timed out within the first n seconds.
std::vector<int> TimeoutsWithin(WatchdogState& w, int seconds, LPARAM answerEachTick = -1) {
  // A negative answerEachTick means no answer is sent. Otherwise the answer follows each tick,
  // after that tick's timeout was read.
  std::vector<int> timeouts;
  for (int second = 1; second <= seconds; ++second) {
    if (w.Tick().hookTimedOut) timeouts.push_back(second);
    if (answerEachTick >= 0) w.OnHeartbeatAnswer(answerEachTick);
  }
  return timeouts;
}

TEST(Watchdog, UnansweredHeartbeatTimesOutEveryTenSeconds) {
  WatchdogState w;
  std::vector<int> posted;
  // Ten unanswered ticks post 0 to 9. The tenth tick times out and resets the count to 0, so later
  // timeouts fall on ticks 10 and 20.
  for (int i = 0; i < 10; ++i) posted.push_back(w.Tick().heartbeatToPost);
  EXPECT_EQ(posted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(w.Heartbeat(), 0) << "reset after the timeout";
  EXPECT_EQ(TimeoutsWithin(w, 25), (std::vector<int>{10, 20}));
  EXPECT_FALSE(w.HookReady());
}

TEST(Watchdog, AnswersKeepItAlive) {
  WatchdogState answeredZero;
  EXPECT_TRUE(TimeoutsWithin(answeredZero, 100, 0).empty());
  EXPECT_LE(answeredZero.Heartbeat(), 1);
  // An answer that echoes the old value does not lower the counter: it still times out.
  WatchdogState echoed;
  // Five ticks raise the count to 5, and answering 5 leaves it there, so five more ticks reach the
  // timeout.
  for (int i = 0; i < 5; ++i) echoed.Tick();
  echoed.OnHeartbeatAnswer(5);
  EXPECT_EQ(TimeoutsWithin(echoed, 5), (std::vector<int>{5}));
}

TEST(Watchdog, OnlyTheFirstAnswerMakesRoomAndAnyAnswerMakesReady) {
  WatchdogState w;
  EXPECT_FALSE(w.HookReady());
  EXPECT_TRUE(w.OnHeartbeatAnswer(0));
  EXPECT_TRUE(w.HookReady());
  EXPECT_FALSE(w.OnHeartbeatAnswer(0));
  // After a timeout, answers come back but the first-answer step is not repeated.
  TimeoutsWithin(w, 10);
  EXPECT_FALSE(w.OnHeartbeatAnswer(0));
  EXPECT_TRUE(w.HookReady());
}

TEST(Watchdog, HostileAnswerValuesCannotOverflow) {
  // A negative answer changes nothing, so the timeout stays at tick 10. The largest positive
  // values end in a timeout on the first tick, with no wrap-around to a small count.
  for (LPARAM value : {LPARAM(-5), LPARAM(0x7FFFFFFF), LPARAM(0x7FFFFFFFFFFFFFFF)}) {
    WatchdogState w;
    w.OnHeartbeatAnswer(value);
    const std::vector<int> expected = value < 0 ? std::vector<int>{10} : std::vector<int>{1};
    EXPECT_EQ(TimeoutsWithin(w, 10), expected) << value;
  }
}

TEST(Watchdog, HotCornersEverySecondWhileTheLevelIsAboveNine) {
  WatchdogState w;
  EXPECT_FALSE(w.Tick().ensureHotCorners);
  w.SetHotCornerLevel(10);
  EXPECT_TRUE(w.Tick().ensureHotCorners);
  EXPECT_TRUE(w.Tick().ensureHotCorners);
  w.SetHotCornerLevel(9);
  EXPECT_FALSE(w.Tick().ensureHotCorners);
}

TEST(Watchdog, HookProgramCheckedAfterSixtySecondsSinceLastSign) {
  WatchdogState w;
  std::vector<int> checks;
  for (int second = 1; second <= 170; ++second) {
    if (second == 100) w.ResetHookProgramCounter();  // a 0xC99 arrived
    if (w.Tick().checkHookProgram) checks.push_back(second);
  }
  // The reset before tick 100 restarts the count, so the next check comes 60 ticks later at 159
  // instead of at 120.
  EXPECT_EQ(checks, (std::vector<int>{60, 120 + 39}));
}

TEST(Watchdog, FirstHotCornerRequestOnly) {
  WatchdogState w;
  EXPECT_TRUE(w.TakeFirstHotCornerRequest());
  EXPECT_FALSE(w.TakeFirstHotCornerRequest());
}

}  // namespace
}  // namespace menuvo::startmenu
