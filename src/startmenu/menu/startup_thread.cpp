/*
 * Starts each worker on a heap WorkerContext that the new thread takes over. Inside
 * RunThreadGuarded the worker runs its steps in order: it sends the load message, queries the
 * name, leaves it in the mailbox and posts the name message, then runs after. The thread handles
 * are kept for Running and Join. The mailbox sits behind a shared_ptr captured by deliver, so a
 * worker can still write the name after this object is gone.
 */
#include "startmenu/menu/startup_thread.h"

#include "common/win/crash_report.h"

namespace menuvo::menu {

namespace {

struct WorkerContext {
  HWND window;
  StartupThread::Steps steps;
  std::shared_ptr<void> keepAlive;
  std::function<void(std::wstring)> deliver;
};

DWORD WINAPI WorkerEntry(void* raw) {
  // The unique_ptr frees the context however the thread function returns.
  std::unique_ptr<WorkerContext> context(static_cast<WorkerContext*>(raw));
  win::RunThreadGuarded([&] {
    const StartupThread::Steps& steps = context->steps;
    if (steps.loadMessage) {
      DWORD_PTR ignored = 0;
      // The window's thread runs the load; a window that is gone answers at once.
      SendMessageTimeoutW(context->window, steps.loadMessage, 0, 0, SMTO_NORMAL, 60000, &ignored);
    }
    if (steps.queryName) {
      context->deliver(steps.queryName());
      // The post comes after deliver, so the window finds the name already in the mailbox when the
      // message arrives.
      if (steps.nameMessage) PostMessageW(context->window, steps.nameMessage, 0, 0);
    }
    if (steps.after) steps.after();
  });
  return 0;
}

}  // namespace

StartupThread::StartupThread() : mailbox_(std::make_shared<Mailbox>()) {}

StartupThread::~StartupThread() { Join(); }

bool StartupThread::Start(HWND window, Steps steps) {
  auto context = std::make_unique<WorkerContext>();
  context->window = window;
  context->steps = std::move(steps);
  std::shared_ptr<Mailbox> mailbox = mailbox_;
  context->deliver = [mailbox](std::wstring name) {
    std::lock_guard guard(mailbox->lock);
    mailbox->name = std::move(name);
  };
  HANDLE thread = CreateThread(nullptr, 0, &WorkerEntry, context.get(), 0, nullptr);
  // If CreateThread fails, context still owns the WorkerContext and frees it here.
  if (!thread) return false;
  context.release();  // the worker owns it now
  threads_.emplace_back(thread);
  return true;
}

std::optional<std::wstring> StartupThread::TakeName() {
  std::lock_guard guard(mailbox_->lock);
  std::optional<std::wstring> name = std::move(mailbox_->name);
  // A moved-from optional still holds a value, so it is reset to make the name readable only once.
  mailbox_->name.reset();
  return name;
}

int StartupThread::Running() const {
  int running = 0;
  // A zero-timeout wait that times out means that thread's handle is not yet signalled, so it is
  // still running.
  for (const auto& t : threads_) running += WaitForSingleObject(t.Get(), 0) == WAIT_TIMEOUT;
  return running;
}

bool StartupThread::Join(DWORD limitMs) {
  // The limit covers all the workers together, not each one.
  const ULONGLONG end = GetTickCount64() + limitMs;
  for (auto it = threads_.begin(); it != threads_.end();) {
    const ULONGLONG now = GetTickCount64();
    if (now >= end) break;
    HANDLE handle = it->Get();
    // Waking on QS_SENDMESSAGE lets a worker's blocking SendMessageTimeoutW to a window on this
    // thread be served, instead of both threads waiting until the 60 s timeout.
    const DWORD r = MsgWaitForMultipleObjects(1, &handle, FALSE, DWORD(end - now), QS_SENDMESSAGE);
    // A message was sent to this thread: the peek dispatches it, and the loop waits on the same
    // handle again.
    if (r == WAIT_OBJECT_0 + 1) {
      MSG msg;
      PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);  // runs sent messages
      continue;
    }
    // An ended worker is erased; a timeout or a failed wait stops the loop, leaving the remaining
    // handles in threads_.
    if (r == WAIT_OBJECT_0) it = threads_.erase(it);
    else break;
  }
  return threads_.empty();
}

}  // namespace menuvo::menu
