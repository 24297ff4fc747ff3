#include "companions/service/after_sender_ends.h"

#include <utility>

namespace menuvo::service {
namespace {

// Waits until the sender ended or the time is up; false when the wait was stopped.
bool WaitForSender(HANDLE sender, HANDLE stopping, DWORD limitMs) {
  if (!sender) return !stopping || WaitForSingleObject(stopping, 0) != WAIT_OBJECT_0;
  HANDLE waits[2] = {sender, stopping};
  return WaitForMultipleObjects(stopping ? 2 : 1, waits, FALSE, limitMs) != WAIT_OBJECT_0 + 1;
}

}  // namespace

AfterSenderEnds::AfterSenderEnds() : stopping_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

AfterSenderEnds::~AfterSenderEnds() {
  if (stopping_) SetEvent(stopping_.Get());
  for (auto& p : pending_) {
    if (p->thread.joinable()) p->thread.join();
  }
}

void AfterSenderEnds::JoinFinished() {
  for (auto it = pending_.begin(); it != pending_.end();) {
    if ((*it)->done.load()) {
      (*it)->thread.join();
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
}

void AfterSenderEnds::Run(DWORD senderProcessId, DWORD limitMs, std::function<void()> work) {
  JoinFinished();
  // Opened now, while the sender still runs, so its number cannot pass to another process.
  win::UniqueHandle sender(OpenProcess(SYNCHRONIZE, FALSE, senderProcessId));
  auto pending = std::make_unique<Pending>();
  Pending* self = pending.get();
  HANDLE stopping = stopping_.Get();
  self->thread =
      std::thread([self, stopping, limitMs, sender = std::move(sender), work = std::move(work)] {
        try {
          if (WaitForSender(sender.Get(), stopping, limitMs)) work();
        } catch (...) {
        }
        self->done = true;
      });
  pending_.push_back(std::move(pending));
}

}  // namespace menuvo::service
