// The start-screen watcher closes the start screen without holding the user-interface thread,
// and joins the thread that does it when the watcher goes.
#include <windows.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "common/protocol/names.h"
#include "common/win/handles.h"
#include "startmenu/shell/app_context.h"
#include "startmenu/shell/metro_window.h"

namespace menuvo::startmenu {
namespace {

// A start screen on a thread of its own (as it is in another process): counts the task-list
// requests it gets and, when asked, holds the first one until the test lets it go.
class StartScreenDouble {
 public:
  explicit StartScreenDouble(bool holdFirstRequest) : hold_(holdFirstRequest) {
    thread_ = std::thread([this] { Run(); });
    while (!window_.load()) Sleep(5);
  }
  ~StartScreenDouble() {
    SetEvent(release_.Get());
    PostMessageW(window_, WM_CLOSE, 0, 0);
    thread_.join();
  }
  int Requests() const { return requests_; }
  // Lets the held request go; whether it was still held (not given up after five seconds).
  void Release() { SetEvent(release_.Get()); }
  bool HeldUntilReleased() const { return heldUntilReleased_; }

 private:
  static LRESULT CALLBACK Proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    auto* self = reinterpret_cast<StartScreenDouble*>(GetWindowLongPtrW(w, GWLP_USERDATA));
    if (self && m == WM_SYSCOMMAND && wp == SC_TASKLIST) {
      if (++self->requests_ == 1 && self->hold_)
        self->heldUntilReleased_ = WaitForSingleObject(self->release_.Get(), 5000) == WAIT_OBJECT_0;
      return 0;
    }
    if (m == WM_CLOSE) {
      DestroyWindow(w);
      PostQuitMessage(0);
      return 0;
    }
    return DefWindowProcW(w, m, wp, lp);
  }
  void Run() {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = protocol::kStartScreenClass;
    RegisterClassExW(&wc);
    HWND w = CreateWindowExW(WS_EX_TOOLWINDOW, protocol::kStartScreenClass, L"", WS_POPUP | WS_VISIBLE, 300, 100,
                             400, 300, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(w, GWLP_USERDATA, LONG_PTR(this));
    window_ = w;
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
  }

  const bool hold_;
  win::UniqueHandle release_{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
  std::atomic<HWND> window_{nullptr};
  std::atomic<int> requests_{0};
  std::atomic<bool> heldUntilReleased_{false};
  std::thread thread_;
};

int ThreadsOfThisProcess() {
  win::UniqueFile snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
  THREADENTRY32 entry{};
  entry.dwSize = sizeof entry;
  int count = 0;
  for (BOOL more = Thread32First(snapshot.Get(), &entry); more; more = Thread32Next(snapshot.Get(), &entry))
    if (entry.th32OwnerProcessID == GetCurrentProcessId()) ++count;
  return count;
}

template <typename Done>
bool WaitUntil(Done done) {
  for (int i = 0; i < 500 && !done(); ++i) Sleep(10);
  return done();
}

TEST(StartScreenClosing, TheUserInterfaceThreadDoesNotWaitForTheStartScreen) {
  StartScreenDouble startScreen(true);
  AppContext app;
  MetroWindow watcher(app);
  watcher.CloseStartScreen();
  // Back here while the start screen still holds the first request.
  startScreen.Release();
  EXPECT_TRUE(app.startScreen.Get().closing);
  // On the primary monitor a second request follows once the first went through.
  EXPECT_TRUE(WaitUntil([&] { return startScreen.Requests() == 2; })) << startScreen.Requests();
  EXPECT_TRUE(startScreen.HeldUntilReleased()) << "the close held the user-interface thread";
}

TEST(StartScreenClosing, TheClosingThreadIsJoinedWhenTheWatcherGoes) {
  StartScreenDouble startScreen(false);
  AppContext app;
  { MetroWindow warmUp(app); }  // whatever the system starts once for the hooks
  const int before = ThreadsOfThisProcess();
  {
    MetroWindow watcher(app);
    watcher.CloseAsync();
    ASSERT_TRUE(WaitUntil([&] { return startScreen.Requests() >= 1; }));
  }
  // Gone with the watcher: nothing of it can run on (and write into freed objects) later.
  EXPECT_EQ(ThreadsOfThisProcess(), before);
  Sleep(400);
  EXPECT_EQ(startScreen.Requests(), 1) << "a request arrived after the watcher was gone";
}

}  // namespace
}  // namespace menuvo::startmenu
