#include "common/shell/single_instance.h"

namespace menuvo::shell {

SingleInstance::SingleInstance(std::wstring name)
    : name_(std::move(name)), message_(RegisterWindowMessageW(name_.c_str())) {}

SingleInstance::Outcome SingleInstance::Acquire() {
  SetLastError(ERROR_SUCCESS);
  mutex_.Reset(CreateMutexW(nullptr, FALSE, name_.c_str()));
  if (!mutex_) return Outcome::Failed;
  return GetLastError() == ERROR_ALREADY_EXISTS ? Outcome::Second : Outcome::First;
}

void SingleInstance::BroadcastToRunningCopy() const {
  // The user just started this copy, so it may hand the right to come to the front on to the
  // running one, which answers by showing itself.
  AllowSetForegroundWindow(ASFW_ANY);
  DWORD recipients = BSM_APPLICATIONS;
  BroadcastSystemMessageW(BSF_IGNORECURRENTTASK | BSF_POSTMESSAGE, &recipients, message_, 0, 0);
}

}  // namespace menuvo::shell
