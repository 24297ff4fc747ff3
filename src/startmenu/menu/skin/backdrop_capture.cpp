#include "startmenu/menu/skin/backdrop_capture.h"

#include "startmenu/menu/skin/backdrop.h"

namespace menuvo::menu::skin {

BackdropCapture::~BackdropCapture() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

ui::Bitmap32 BackdropCapture::BufferOf(int width, int height) {
  if (spare_.Width() == width && spare_.Height() == height) return std::move(spare_);
  return ui::Bitmap32(width, height);
}

void BackdropCapture::Finish() {
  std::unique_lock lock(mutex_);
  wake_.wait(lock, [&] { return !pending_; });
}

void BackdropCapture::WaitForCopy() {
  std::unique_lock lock(mutex_);
  wake_.wait(lock, [&] { return !pending_ || copyDone_; });
}

void BackdropCapture::Capture() {
  try {
    tint_ = readTint_ ? readTint_() : 0;
    copied_ = CopyScreenInto(target_, place_.left, place_.top);
  } catch (...) {
    copied_ = false;
  }
  {
    std::lock_guard lock(mutex_);
    copyDone_ = true;
  }
  wake_.notify_all();
  try {
    if (copied_) BlurAndTint(target_, tint_);
    captured_ = copied_;
  } catch (...) {
    captured_ = false;
  }
}

void BackdropCapture::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return pending_ || stopping_; });
    if (stopping_) return;
    lock.unlock();
    Capture();
    lock.lock();
    pending_ = false;
    wake_.notify_all();
  }
}

void BackdropCapture::Start(const BackdropPlace& place, COLORREF tint) {
  Start(place, [tint] { return tint; });
}

void BackdropCapture::Start(const BackdropPlace& place, std::function<COLORREF()> readTint) {
  Finish();
  place_ = place;
  readTint_ = std::move(readTint);
  copied_ = false;
  captured_ = false;
  started_ = false;
  target_ = BufferOf(place.width, place.height);
  if (target_.Empty()) return;
  started_ = true;
  target_.Dc();  // made here, so the worker only draws
  try {
    if (!worker_.joinable()) worker_ = std::thread([this] { Work(); });
  } catch (...) {
    started_ = false;  // no thread: the show copies the screen itself
    return;
  }
  {
    std::lock_guard lock(mutex_);
    pending_ = true;
    copyDone_ = false;
  }
  wake_.notify_all();
}

ui::Bitmap32 BackdropCapture::Take(const BackdropPlace& place, COLORREF tint, ui::Bitmap32 previous) {
  const bool wasStarted = started_;
  Finish();
  started_ = false;
  ui::Bitmap32 result;
  if (wasStarted && captured_ && place_ == place && tint_ == tint) {
    result = std::move(target_);
  } else {
    if (!target_.Empty()) spare_ = std::move(target_);
    if (place.width > 0 && place.height > 0) {
      result = BufferOf(place.width, place.height);
      if (!CaptureBlurredBackdropInto(result, place.left, place.top, tint)) result = ui::Bitmap32();
    }
  }
  copied_ = false;
  captured_ = false;
  target_ = ui::Bitmap32();
  if (!previous.Empty() && spare_.Empty()) spare_ = std::move(previous);
  return result;
}

void BackdropCapture::Release() {
  Finish();
  started_ = false;
  copied_ = false;
  captured_ = false;
  target_ = ui::Bitmap32();
  spare_ = ui::Bitmap32();
}

}  // namespace menuvo::menu::skin
