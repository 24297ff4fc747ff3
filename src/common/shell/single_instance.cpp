/*
 * Keeps the named mutex that marks the first copy and a window message registered under the same
 * name, so every copy gets the same message number.
 */
#include "common/shell/single_instance.h"

namespace menuvo::shell {

SingleInstance::SingleInstance(std::wstring name)
    : name_(std::move(name)), message_(RegisterWindowMessageW(name_.c_str())) {}

SingleInstance::Outcome SingleInstance::Acquire() {
  // Cleared first so that only this CreateMutexW call's result decides between First and Second.
  SetLastError(ERROR_SUCCESS);
  mutex_.Reset(CreateMutexW(nullptr, FALSE, name_.c_str()));
  if (!mutex_) return Outcome::Failed;
  return GetLastError() == ERROR_ALREADY_EXISTS ? Outcome::Second : Outcome::First;
}

void SingleInstance::BroadcastToRunningCopy() const {
  DWORD recipients = BSM_APPLICATIONS;
  BroadcastSystemMessageW(BSF_IGNORECURRENTTASK | BSF_POSTMESSAGE, &recipients, message_, 0, 0);
}

}  // namespace menuvo::shell
