#pragma once
// TCheckFullScreenMsg: a hidden appbar window through which the shell says when a full-screen
// program comes to the front or leaves it.
#include <windows.h>

#include <functional>

#include "common/win/handles.h"

namespace menuvo::startmenu {

class FullScreenDetector {
 public:
  using Callback = std::function<void(bool isFull)>;
  // Creates the window and registers it as an appbar at once.
  explicit FullScreenDetector(Callback onChange);
  // Unregisters the appbar and releases the window.
  ~FullScreenDetector();
  FullScreenDetector(const FullScreenDetector&) = delete;
  FullScreenDetector& operator=(const FullScreenDetector&) = delete;

  HWND Handle() const { return window_.Get(); }
  bool IsFull() const { return full_; }

 private:
  static LRESULT CALLBACK WndProc(HWND window, UINT msg, WPARAM wp, LPARAM lp);
  void OnAppbarNotice(WPARAM notice, LPARAM lp);

  Callback onChange_;
  win::UniqueWindow window_;
  bool registered_ = false;
  bool full_ = false;
};

}  // namespace menuvo::startmenu
