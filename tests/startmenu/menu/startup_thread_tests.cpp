// The start-up thread: the first load runs on the window's thread, the name travels through
// the mailbox and a posted message, and joining never deadlocks against a worker that is
// still sending to the joining thread.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "startmenu/menu/startup_thread.h"
#include "tests/common/win/message_receiver.h"

namespace menuvo::menu {
namespace {

constexpr UINT kLoad = WM_APP + 1;
constexpr UINT kName = 0xFBA;

// Where the load ran and how many names arrived.
struct Receiver {
  std::atomic<DWORD> loadThread{0};
  int names = 0;
  testing::MessageReceiver receiver{[this](UINT msg, WPARAM, LPARAM) {
    if (msg == kLoad) loadThread = GetCurrentThreadId();
    if (msg == kName) ++names;
  }};
  HWND window = receiver.Window();
  bool PumpUntil(const std::function<bool()>& done) { return receiver.PumpUntil(done, 5000); }
};

TEST(StartupThread, LoadRunsOnTheWindowsThreadAndTheNameArrivesByMessage) {
  Receiver receiver;
  StartupThread worker;
  std::atomic<bool> afterRan{false};
  ASSERT_TRUE(worker.Start(receiver.window,
                           {kLoad, kName, [] { return std::wstring(L"Ada Lovelace"); },
                            [&] { afterRan = true; }}));
  ASSERT_TRUE(receiver.PumpUntil([&] { return receiver.names == 1; }));
  EXPECT_EQ(receiver.loadThread.load(), GetCurrentThreadId());
  EXPECT_EQ(worker.TakeName().value_or(L""), L"Ada Lovelace");
  EXPECT_FALSE(worker.TakeName().has_value()) << "taken once";
  EXPECT_TRUE(worker.Join(5000));
  EXPECT_TRUE(afterRan);
}

TEST(StartupThread, JoiningWhileTheWorkerSendsToThisThreadDoesNotHang) {
  Receiver receiver;
  StartupThread worker;
  // The worker is sending the load message to this thread while this thread joins: the
  // join handles the sent message, so both go on.
  ASSERT_TRUE(worker.Start(receiver.window, {kLoad, kName, [] { return std::wstring(L"x"); }, {}}));
  EXPECT_TRUE(worker.Join(5000));
  EXPECT_EQ(receiver.loadThread.load(), GetCurrentThreadId());
}

TEST(StartupThread, AWindowGoneBeforeTheNameLeavesNothingDangling) {
  auto receiver = std::make_unique<Receiver>();
  HWND window = receiver->window;
  StartupThread worker;
  std::atomic<bool> release{false};
  ASSERT_TRUE(worker.Start(window, {0, kName, [&] {
                                      while (!release) Sleep(1);
                                      return std::wstring(L"late");
                                    }, {}}));
  receiver.reset();  // the window goes while the query runs
  release = true;
  EXPECT_TRUE(worker.Join(5000));
  EXPECT_EQ(worker.TakeName().value_or(L""), L"late");  // the mailbox outlived the window
}

}  // namespace
}  // namespace menuvo::menu
