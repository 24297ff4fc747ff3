#pragma once
// The style 1 backdrop of one show, made on a worker thread from the moment the show is
// asked for, so that copying the screen (slow under X) overlaps the show's other work.
// The result is used only when it is of exactly the place and tint the show ends up
// with; otherwise the backdrop is made there and then. Either way it is a copy of the
// screen taken during this show, never an earlier one.
//
// The worker thread is made on the first capture and then waits for the next one: a new
// thread per show cost about a millisecond of the show's own thread under Wine.
#include <windows.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "ui/bitmap32.h"

namespace menuvo::menu::skin {

// A rectangle of the screen.
struct BackdropPlace {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const BackdropPlace&) const = default;
};

class BackdropCapture {
 public:
  BackdropCapture() = default;
  BackdropCapture(const BackdropCapture&) = delete;
  BackdropCapture& operator=(const BackdropCapture&) = delete;
  ~BackdropCapture();

  // Starts copying, blurring and tinting the screen rectangle place on the worker; a capture
  // still under way is finished first. readTint runs on the worker (it reads settings and
  // the registry, never a window).
  void Start(const BackdropPlace& place, std::function<COLORREF()> readTint);
  void Start(const BackdropPlace& place, COLORREF tint);
  bool Started() const { return started_; }
  // Waits for a capture under way (Take does too; apart, the wait can be timed).
  void Wait() { Finish(); }
  // Waits only until the started capture has copied the screen (or failed to): from then
  // on the window may appear while the worker blurs and tints the copy.
  void WaitForCopy();
  // The tint the started capture read; valid after Wait or WaitForCopy.
  COLORREF StartedTint() const { return tint_; }
  // Whether Take(place, tint) will be the started capture: it was of place and tint and
  // its copy succeeded. Valid after Wait or WaitForCopy.
  bool Holds(const BackdropPlace& place, COLORREF tint) const {
    return started_ && copied_ && place_ == place && tint_ == tint;
  }
  // The backdrop of place: the started capture when it was of place and tint, else one
  // made now; empty when the screen cannot be read. previous (the last show's backdrop,
  // no longer painted) is kept to be filled again by a later capture of the same size.
  ui::Bitmap32 Take(const BackdropPlace& place, COLORREF tint, ui::Bitmap32 previous);
  // Drops the kept bitmaps (style 0 needs none); waits for a capture under way.
  void Release();

 private:
  ui::Bitmap32 BufferOf(int width, int height);
  void Finish();
  void Work();
  void Capture();

  std::thread worker_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool pending_ = false;  // a capture handed to the worker and not yet done
  bool copyDone_ = false;  // the pending capture's screen copy is over (copied_ says how)
  bool stopping_ = false;

  // Written by the worker only while pending_; read by the caller after Finish.
  BackdropPlace place_;
  std::function<COLORREF()> readTint_;
  COLORREF tint_ = 0;
  bool copied_ = false;
  bool captured_ = false;
  ui::Bitmap32 target_;

  bool started_ = false;  // a capture was started and not yet taken (Wait keeps it)
  ui::Bitmap32 spare_;
};

}  // namespace menuvo::menu::skin
