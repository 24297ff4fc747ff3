#pragma once
// The menu window's worker threads: the start-up thread (it hands the first data load to the
// user-interface thread, reads the user's full name, then does its last step) and later name
// refreshes. A worker holds no pointer to the window object: it knows the window's handle
// and a small mailbox it shares with this object, and posts to the window when the name is
// there. The window's owner joins the workers at exit.
#include <windows.h>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "common/win/handles.h"

namespace menuvo::menu {

class StartupThread {
 public:
  struct Steps {
    UINT loadMessage = 0;  // sent to the window first (0: none)
    UINT nameMessage = 0;  // posted once the name is in the mailbox
    std::function<std::wstring()> queryName;
    std::function<void()> after;  // the last step, on the worker (may be empty)
  };

  StartupThread();
  ~StartupThread();  // joins
  StartupThread(const StartupThread&) = delete;
  StartupThread& operator=(const StartupThread&) = delete;

  // Starts a worker for the window. False when no thread could be made.
  bool Start(HWND window, Steps steps);
  // The newest name a worker left, once.
  std::optional<std::wstring> TakeName();
  // Waits for every worker, handling messages sent to this thread meanwhile (a worker may
  // be sending the load message), for at most limitMs in all; the workers still running
  // after that are left to end with the process. True when all have ended.
  bool Join(DWORD limitMs = 10000);
  int Running() const;

 private:
  struct Mailbox {
    std::mutex lock;
    std::optional<std::wstring> name;
  };
  std::shared_ptr<Mailbox> mailbox_;
  std::vector<win::UniqueHandle> threads_;
};

}  // namespace menuvo::menu
