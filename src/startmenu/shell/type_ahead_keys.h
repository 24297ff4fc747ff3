#pragma once
// Holds back the keys typed right after the Windows key until the menu's search box has the
// keyboard, then hands them on in order (type_ahead_queue.h). A low-level keyboard hook on a
// thread of its own: it must answer at once, also while the user-interface thread is busy
// bringing the menu up. It touches no window; it only holds keys and presses them again.
#include <windows.h>

#include <atomic>
#include <thread>
#include <vector>

#include "common/win/handles.h"
#include "startmenu/shell/type_ahead_queue.h"

namespace menuvo::startmenu {

class TypeAheadKeys {
 public:
  TypeAheadKeys();
  ~TypeAheadKeys();  // held keys are let go first
  TypeAheadKeys(const TypeAheadKeys&) = delete;
  TypeAheadKeys& operator=(const TypeAheadKeys&) = delete;

  // The Windows key is opening the menu: keep holding.
  void MenuOpening();
  // The search box has the keyboard (or nothing opened): the held keys go on now.
  void Release();

 private:
  void Run();
  static LRESULT CALLBACK Hook(int code, WPARAM wp, LPARAM lp);
  void OnThreadMessage(const MSG& msg);
  void HandOn(const std::vector<HeldKey>& keys);
  void KeepTicking();

  win::UniqueHandle started_;
  std::thread thread_;
  std::atomic<DWORD> threadId_{0};
  // Hook thread only.
  TypeAheadQueue queue_;
  UINT_PTR timer_ = 0;
};

}  // namespace menuvo::startmenu
