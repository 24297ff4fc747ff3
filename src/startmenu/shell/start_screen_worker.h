#pragma once
// The start screen's slow requests, run off the user-interface thread: closing it takes
// pauses between requests (and a held Windows key), and moving another process's window can
// wait on that process. One worker runs them in turn; it holds window handles and values
// only, never a window object of ours, and whoever owns it joins it on destruction.
#include <windows.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace menuvo::startmenu {

class StartScreenWorker {
 public:
  StartScreenWorker() = default;
  // Cuts the pauses short, drops what has not started and joins the worker. A request under
  // way finishes its current message (each send is bounded) and releases a held key.
  ~StartScreenWorker();
  StartScreenWorker(const StartScreenWorker&) = delete;
  StartScreenWorker& operator=(const StartScreenWorker&) = delete;

  // The close sequence: a Windows-key press when there is no start screen; else Escape to
  // the flyout, the task-list request and, on the primary monitor, a second one.
  void Close(bool launcherOnPrimary);
  // A Windows-key press (held 200 ms), marked as the program's own.
  void PressWindowsKey();
  // Moves the start screen topmost over the rectangle and shows it.
  void StretchOver(HWND launcher, RECT area);

 private:
  enum class Kind { Close, WindowsKey, Stretch };
  struct Request {
    Kind kind;
    bool onPrimary = true;
    HWND launcher = nullptr;
    RECT area{};
  };
  void Queue(Request request);
  void Run();
  void Execute(const Request& request);
  void CloseSequence(bool onPrimary);
  void HoldWindowsKey();
  // Waits; false when the owner is going and the request should stop.
  bool Pause(DWORD ms);

  std::mutex lock_;
  std::condition_variable wake_;
  std::deque<Request> queue_;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace menuvo::startmenu
