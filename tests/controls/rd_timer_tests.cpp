/*
 * Covers TRdTimer. It is armed only while it is enabled, its interval is positive and it has a
 * handler, and LiveTimers counts the armed ones. Assigning the same handler again keeps the
 * countdown running. An exception from the handler goes to the UI error handler, ticks are not
 * re-entered while the report pumps messages, and the timer keeps running.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "controls/rd_timer.h"
#include "test_support.h"
#include "ui/ui_thread.h"

namespace menuvo::controls {
namespace {

TEST(RdTimer, ArmsOnlyWithEnabledPositiveIntervalAndHandler) {
  ui::Component owner(nullptr);
  auto* timer = new TRdTimer(&owner);
  int ticks = 0;
  EXPECT_FALSE(timer->Armed());  // no handler yet
  // The count is taken as a base, since timers elsewhere may already be live.
  int base = TRdTimer::LiveTimers();
  timer->SetOnTimer([&](TRdTimer&) { ++ticks; }, &ticks);
  timer->SetInterval(10);
  EXPECT_TRUE(timer->Armed());
  EXPECT_EQ(TRdTimer::LiveTimers(), base + 1);
  EXPECT_TRUE(testing::PumpUntil([&] { return ticks >= 2; }));
  // An interval of 0 disarms the timer and brings the live count back to the base.
  timer->SetInterval(0);
  EXPECT_FALSE(timer->Armed());
  EXPECT_EQ(TRdTimer::LiveTimers(), base);
  timer->SetInterval(250);
  EXPECT_TRUE(timer->Armed());
  timer->SetEnabled(false);
  EXPECT_FALSE(timer->Armed());
  timer->SetEnabled(true);
  delete timer;  // armed: disabled first, nothing ticks afterwards
  EXPECT_EQ(TRdTimer::LiveTimers(), base);
  // After the delete, 40 ms of pumping leaves the tick count unchanged.
  int at = ticks;
  testing::PumpFor(40);
  EXPECT_EQ(ticks, at);
}

TEST(RdTimer, SameHandlerAgainDoesNotRestartTheCountdown) {
  ui::Component owner(nullptr);
  auto* timer = new TRdTimer(&owner);
  int ticks = 0;
  auto handler = [&](TRdTimer&) { ++ticks; };
  timer->SetInterval(150);
  timer->SetOnTimer(handler, &ticks);
  // Re-assigning every 50 ms would keep a restarted timer from ever firing.
  for (int i = 0; i < 8; ++i) {
    testing::PumpFor(50);
    timer->SetOnTimer(handler, &ticks);
  }
  // Eight reassignments span 400 ms against a 150 ms interval; at least one tick shows no restart
  // happened.
  EXPECT_GE(ticks, 1);
}

TEST(RdTimer, ErrorsAreReportedWithoutReentryAndTheTimerGoesOn) {
  ui::Component owner(nullptr);
  auto* timer = new TRdTimer(&owner);
  int calls = 0, reports = 0, callsDuringReport = 0;
  ui::SetErrorHandler([&](std::exception_ptr) {
    ++reports;
    int before = calls;
    ::Sleep(30);  // ticks due meanwhile
    ui::ProcessMessages();  // the report pumps messages: ticks must not run the handler
    callsDuringReport += calls - before;
  });
  timer->SetOnTimer([&](TRdTimer&) {
    ++calls;
    throw std::runtime_error("tick");
  }, &calls);
  timer->SetInterval(10);
  EXPECT_TRUE(testing::PumpUntil([&] { return reports >= 2; }));
  EXPECT_EQ(callsDuringReport, 0);
  // Two reported exceptions left the timer armed.
  EXPECT_TRUE(timer->Armed());
  timer->SetEnabled(false);
  // Removed because the handler captures locals of this test by reference.
  ui::SetErrorHandler(nullptr);
}

}  // namespace
}  // namespace menuvo::controls
