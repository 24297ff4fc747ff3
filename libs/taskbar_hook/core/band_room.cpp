#include "band_room.h"

#include <algorithm>

namespace menuvo::taskbar_hook {

void BandRoom::KeepFrom(const Rect& band, bool horizontal) {
  // The other direction, should the taskbar move to another edge, gets the button's size.
  kept_ = horizontal ? Kept{std::max(band.left, 0), kButtonHeight}
                     : Kept{kButtonWidth, std::max(band.top, 0)};
}

void BandRoom::KeepButtonRoom() { kept_ = Kept{kButtonWidth, kButtonHeight}; }

Rect BandRoom::Adjust(const Rect& proposed, bool horizontal) const {
  if (!kept_) return proposed;
  Rect adjusted = proposed;
  if (horizontal) {
    if (adjusted.left < kept_->alongX) adjusted.left = kept_->alongX;
    adjusted.right = std::max(adjusted.right, adjusted.left);
  } else {
    if (adjusted.top < kept_->alongY) adjusted.top = kept_->alongY;
    adjusted.bottom = std::max(adjusted.bottom, adjusted.top);
  }
  return adjusted;
}

}  // namespace menuvo::taskbar_hook
