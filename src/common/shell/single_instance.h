#pragma once
// One running copy per session: a named mutex and a registered window message, both named
// after the executable's file name. A second copy broadcasts the message and ends; the
// running copy answers it (the start menu toggles its menu, the About box comes to the front).
#include <windows.h>

#include <string>

#include "common/win/handles.h"

namespace menuvo::shell {

class SingleInstance {
 public:
  enum class Outcome { First, Second, Failed };

  // name: the executable's file name, e.g. "Menuvo.exe".
  explicit SingleInstance(std::wstring name);
  Outcome Acquire();
  // Lets go of the name, so a copy started from now on runs as the first.
  void Release() { mutex_.Reset(); }
  // Posted to every top-level window of other applications (the running copy listens).
  void BroadcastToRunningCopy() const;
  UINT Message() const { return message_; }
  const std::wstring& Name() const { return name_; }

 private:
  std::wstring name_;
  UINT message_ = 0;
  win::UniqueHandle mutex_;
};

}  // namespace menuvo::shell
