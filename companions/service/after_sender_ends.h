#pragma once
// Work that must wait until a request's sender has ended: the start menu program asks for
// its own restart and then ends, and a new copy started while the old one still holds the
// single-instance name would end at once. Each piece of work waits on a thread of its own
// (at most a few seconds), so the endpoint serves on meanwhile; stopping cuts the waits short
// and drops the work that has not begun.
#include <windows.h>

#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <thread>

#include "common/win/handles.h"

namespace menuvo::service {

class AfterSenderEnds {
 public:
  AfterSenderEnds();
  // Cuts the waits short and joins every thread.
  ~AfterSenderEnds();
  AfterSenderEnds(const AfterSenderEnds&) = delete;
  AfterSenderEnds& operator=(const AfterSenderEnds&) = delete;

  // Runs work once the process ends or limitMs have passed (at once when it cannot be
  // watched), unless the object goes first. Called from one thread.
  void Run(DWORD senderProcessId, DWORD limitMs, std::function<void()> work);

 private:
  struct Pending {
    std::thread thread;
    std::atomic<bool> done{false};
  };
  void JoinFinished();

  win::UniqueHandle stopping_;
  std::list<std::unique_ptr<Pending>> pending_;
};

}  // namespace menuvo::service
