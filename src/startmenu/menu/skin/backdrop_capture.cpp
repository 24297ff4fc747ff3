#include "startmenu/menu/skin/backdrop_capture.h"

#include "startmenu/menu/skin/backdrop.h"

namespace menuvo::menu::skin {

BackdropCapture::~BackdropCapture() { Finish(); }

ui::Bitmap32 BackdropCapture::BufferOf(int width, int height) {
  if (spare_.Width() == width && spare_.Height() == height) return std::move(spare_);
  return ui::Bitmap32(width, height);
}

void BackdropCapture::Finish() {
  if (worker_.joinable()) worker_.join();
}

void BackdropCapture::Start(const BackdropPlace& place, COLORREF tint) {
  Finish();
  place_ = place;
  tint_ = tint;
  captured_ = false;
  started_ = false;
  target_ = BufferOf(place.width, place.height);
  if (target_.Empty()) return;
  started_ = true;
  target_.Dc();  // made here, so the worker only draws
  worker_ = std::thread([this] {
    try {
      captured_ = CaptureBlurredBackdropInto(target_, place_.left, place_.top, tint_);
    } catch (...) {
      captured_ = false;
    }
  });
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
  captured_ = false;
  target_ = ui::Bitmap32();
  if (!previous.Empty() && spare_.Empty()) spare_ = std::move(previous);
  return result;
}

void BackdropCapture::Release() {
  Finish();
  started_ = false;
  captured_ = false;
  target_ = ui::Bitmap32();
  spare_ = ui::Bitmap32();
}

}  // namespace menuvo::menu::skin
