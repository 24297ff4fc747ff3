#pragma once
// Whether the pointer has moved since the menu appeared. A window that appears under a
// resting pointer is told of the pointer as if it had moved there; what opens on hovering
// (the power menu, a row's submenu) should open only when the user moves the pointer, not
// because the menu came to it.
#include <windows.h>

#include <optional>

namespace menuvo::menu {

class PointerSinceShow {
 public:
  // The menu shows: no position seen yet.
  void Reset();
  // A pointer position reported to the window (client or screen: one kind throughout). The
  // first one after a show is where the pointer rested; a different one later is a move.
  void Seen(POINT at);
  bool Moved() const { return moved_; }

 private:
  std::optional<POINT> first_;
  bool moved_ = false;
};

}  // namespace menuvo::menu
