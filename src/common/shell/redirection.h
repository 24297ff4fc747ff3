#pragma once
// File-system redirection of 32-bit programs on 64-bit Windows. The kernel's functions are
// looked up by name; where they are absent nothing happens.
#include <windows.h>

namespace menuvo::shell {

// Switches redirection of the system folder off for the calling thread; false where the
// function is absent or refuses.
bool DisableFsRedirection(PVOID* oldValue);
void RevertFsRedirection(PVOID oldValue);

// Redirection off for the lifetime of the scope.
class RedirectionOff {
 public:
  RedirectionOff() : disabled_(DisableFsRedirection(&old_)) {}
  ~RedirectionOff() {
    if (disabled_) RevertFsRedirection(old_);
  }
  RedirectionOff(const RedirectionOff&) = delete;
  RedirectionOff& operator=(const RedirectionOff&) = delete;

 private:
  PVOID old_ = nullptr;
  bool disabled_;
};

}  // namespace menuvo::shell
