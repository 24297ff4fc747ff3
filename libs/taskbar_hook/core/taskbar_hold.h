#pragma once
// The taskbar kept in view at its edge of the screen. Two things hold it: the menu or the
// start-screen panel while open (the band's notices 2 and 4; 3 ends that) and the side bar,
// switched on by notice 1 and off by 0. The side bar is the taskbar itself, the bar along
// the side of the screen: an auto-hidden one stays in view while the side bar is on; one
// that never hides is left as it is. What the hold moved it moves back once nothing holds.
// Portable: no Windows headers.
#include <cstdint>
#include <optional>

#include "rect.h"

namespace menuvo::taskbar_hook {

class TaskbarHold {
 public:
  // Any other notice leaves the hold as it is.
  void OnNotice(intptr_t notice);
  // Nothing holds the taskbar any more (the Start button is going away).
  void Release();
  bool Holding() const { return forMenu_ || sideBar_; }
  bool SideBarOn() const { return sideBar_; }

  // Where the taskbar, now at `taskbar` on `monitor`, goes: into view while held; back to
  // where the hold found it once nothing holds, when the hold moved it and it has not moved
  // since. nullopt: it stays where it is.
  std::optional<Rect> Placement(const Rect& taskbar, const Rect& monitor);

 private:
  struct Moved {
    Rect from, to;
  };
  bool forMenu_ = false;
  bool sideBar_ = false;
  std::optional<Moved> moved_;
};

// Where a taskbar hidden beyond an edge of its monitor shows: slid back onto the monitor at
// that edge. nullopt when it lies on the monitor already.
std::optional<Rect> ShownPlace(const Rect& taskbar, const Rect& monitor);
// Whether moving the taskbar from `now` to `proposed` leaves a smaller share of it on the
// monitor (sliding out of view does; a move to another edge or a new thickness does not).
bool HidesMore(const Rect& now, const Rect& proposed, const Rect& monitor);

}  // namespace menuvo::taskbar_hook
