// The start-up thread: the first load runs on the window's thread, the name travels through
// the mailbox and a posted message, and joining never deadlocks against a worker that is
// still sending to the joining thread.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "startmenu/menu/startup_thread.h"

namespace menuvo::menu {
namespace {

constexpr UINT kLoad = WM_APP + 1;
constexpr UINT kName = 0xFBA;

struct Receiver {
  std::atomic<DWORD> loadThread{0};
  int names = 0;
  HWND window = nullptr;
  static LRESULT CALLBACK Proc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    auto* self = reinterpret_cast<Receiver*>(GetWindowLongPtrW(w, GWLP_USERDATA));
    if (self && msg == kLoad) self->loadThread = GetCurrentThreadId();
    if (self && msg == kName) ++self->names;
    return DefWindowProcW(w, msg, wp, lp);
  }
  Receiver() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"StartupThreadTestReceiver";
    RegisterClassW(&wc);
    window = CreateWindowW(wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                           wc.hInstance, nullptr);
    SetWindowLongPtrW(window, GWLP_USERDATA, LONG_PTR(this));
  }
  ~Receiver() { DestroyWindow(window); }
  bool PumpUntil(const std::function<bool()>& done) {
    const ULONGLONG end = GetTickCount64() + 5000;
    while (!done() && GetTickCount64() < end) {
      MSG msg;
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
      Sleep(5);
    }
    return done();
  }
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
