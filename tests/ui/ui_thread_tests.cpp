#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "test_support.h"
#include "ui/timer.h"
#include "ui/ui_thread.h"

namespace menuvo::ui {
namespace {

TEST(UiThread, WorkFromOtherThreadsRunsOnTheUiThreadInOrder) {
  InitUiThread();
  DWORD uiThread = ::GetCurrentThreadId();
  std::vector<int> order;
  std::vector<DWORD> threads;
  std::atomic<bool> sent{false};
  std::thread worker([&] {
    for (int i = 0; i < 5; ++i)
      PostToUi([&, i] {
        order.push_back(i);
        threads.push_back(::GetCurrentThreadId());
      });
    SendToUi([&] { order.push_back(100); });  // blocks until the UI thread ran it
    sent = true;
  });
  ASSERT_TRUE(testing::PumpUntil([&] { return sent.load(); }));
  worker.join();
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 100}));
  for (DWORD t : threads) EXPECT_EQ(t, uiThread);
}

TEST(UiThread, ThrowingWorkIsReportedAndTheLoopGoesOn) {
  InitUiThread();
  int reported = 0;
  SetErrorHandler([&](std::exception_ptr) { ++reported; });
  bool after = false;
  PostToUi([] { throw std::runtime_error("boom"); });
  PostToUi([&] { after = true; });
  EXPECT_TRUE(testing::PumpUntil([&] { return after; }));
  EXPECT_EQ(reported, 1);
  SetErrorHandler(nullptr);
}

TEST(ThreadTimer, ThrowingHandlerDoesNotStopTheTimer) {
  int ticks = 0;
  SetErrorHandler([](std::exception_ptr) {});
  ThreadTimer timer;
  ASSERT_TRUE(timer.Start(10, [&] {
    ++ticks;
    throw std::runtime_error("tick failed");
  }));
  EXPECT_TRUE(testing::PumpUntil([&] { return ticks >= 3; }));
  timer.Stop();
  int stoppedAt = ticks;
  testing::PumpFor(100);
  EXPECT_EQ(ticks, stoppedAt);
  SetErrorHandler(nullptr);
}

TEST(ThreadTimer, DestroyedWhileArmedLeavesNoTickBehind) {
  int ticks = 0;
  {
    auto timer = std::make_unique<ThreadTimer>();
    ASSERT_TRUE(timer->Start(5, [&] { ++ticks; }));
    testing::PumpUntil([&] { return ticks > 0; });
  }
  int at = ticks;
  testing::PumpFor(80);
  EXPECT_EQ(ticks, at);
}

TEST(ThreadTimer, StopFromAnotherThreadEndsTicksOnTheArmingThread) {
  int ticks = 0;
  ThreadTimer timer;
  ASSERT_TRUE(timer.Start(5, [&] { ++ticks; }));
  testing::PumpUntil([&] { return ticks > 0; });
  std::thread([&] { timer.Stop(); }).join();
  testing::PumpFor(30);  // the next tick finds no binding and kills the system timer
  int at = ticks;
  testing::PumpFor(80);
  EXPECT_EQ(ticks, at);
}

TEST(Timer, ReArmsOnChangesAndSurvivesAThrowingHandler) {
  InitUiThread();
  SetErrorHandler([](std::exception_ptr) {});
  Component owner(nullptr);
  auto* timer = new Timer(&owner);
  int ticks = 0;
  timer->OnTimer = [&](Timer&) {
    ++ticks;
    throw std::runtime_error("x");
  };
  timer->SetInterval(10);
  EXPECT_TRUE(testing::PumpUntil([&] { return ticks >= 2; }));
  timer->SetInterval(0);
  EXPECT_FALSE(timer->Running());
  int at = ticks;
  testing::PumpFor(60);
  EXPECT_EQ(ticks, at);
  timer->SetInterval(10);
  EXPECT_TRUE(timer->Running());
  EXPECT_TRUE(testing::PumpUntil([&] { return ticks > at; }));
  delete timer;  // armed: nothing may tick into freed memory afterwards
  testing::PumpFor(50);
  SetErrorHandler(nullptr);
}

}  // namespace
}  // namespace menuvo::ui
