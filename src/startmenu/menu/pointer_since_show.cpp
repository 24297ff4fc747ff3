#include "startmenu/menu/pointer_since_show.h"

namespace menuvo::menu {

void PointerSinceShow::Reset() {
  first_.reset();
  moved_ = false;
}

void PointerSinceShow::Seen(POINT at) {
  if (moved_) return;
  if (!first_) {
    first_ = at;
    return;
  }
  moved_ = at.x != first_->x || at.y != first_->y;
}

}  // namespace menuvo::menu
