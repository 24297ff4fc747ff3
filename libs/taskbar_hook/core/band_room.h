#pragma once
// The room the Start button was given at the start of the taskbar's band, kept through the
// shell's own layout passes until the start menu program gives the layout back. Works in
// the taskbar's client coordinates. Portable: no Windows headers.
#include <optional>

#include "rect.h"

namespace menuvo::taskbar_hook {

// The Start button's size: its width is the room along a horizontal taskbar, its height
// along a vertical one.
inline constexpr int kButtonWidth = 54;
inline constexpr int kButtonHeight = 40;

class BandRoom {
 public:
  // The band sits where the start menu program put it: keep its start from now on.
  void KeepFrom(const Rect& band, bool horizontal);
  // The room a Start button needs, for a taskbar whose band was never moved for it (a
  // restarted shell).
  void KeepButtonRoom();
  void Release() { kept_.reset(); }
  bool Keeping() const { return kept_.has_value(); }

  // Where the band goes when the shell proposes `proposed`: unchanged unless it would reach
  // into the room; then its start moves back out and its far end stays (but never before
  // its start).
  Rect Adjust(const Rect& proposed, bool horizontal) const;

 private:
  struct Kept {
    int alongX;  // room on a horizontal taskbar
    int alongY;  // room on a vertical one
  };
  std::optional<Kept> kept_;
};

}  // namespace menuvo::taskbar_hook
