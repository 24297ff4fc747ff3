#pragma once
// An auto-hidden taskbar held in view while the menu or the start-screen panel is open:
// the band's notices 2 and 4 hold it, 3 lets it hide again. Portable: no Windows headers.
#include <cstdint>
#include <optional>

#include "rect.h"

namespace menuvo::taskbar_hook {

class TaskbarHold {
 public:
  // Any other notice (the side bar's 0 and 1) leaves the hold as it is.
  void OnNotice(intptr_t notice);
  void Release() { holding_ = false; }
  bool Holding() const { return holding_; }

 private:
  bool holding_ = false;
};

// Where a taskbar hidden beyond an edge of its monitor shows: slid back onto the monitor at
// that edge. nullopt when it lies on the monitor already.
std::optional<Rect> ShownPlace(const Rect& taskbar, const Rect& monitor);
// Whether moving the taskbar from `now` to `proposed` leaves less of it on the monitor.
bool HidesMore(const Rect& now, const Rect& proposed, const Rect& monitor);

}  // namespace menuvo::taskbar_hook
