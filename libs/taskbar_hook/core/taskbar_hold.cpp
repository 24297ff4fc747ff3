#include "taskbar_hold.h"

#include <algorithm>

namespace menuvo::taskbar_hook {
namespace {

constexpr intptr_t kSideBarOff = 0;
constexpr intptr_t kSideBarOn = 1;
constexpr intptr_t kMenuOpening = 2;
constexpr intptr_t kMenuHidden = 3;
constexpr intptr_t kMenuShown = 4;

long long VisibleArea(const Rect& r, const Rect& m) {
  const long long w = std::max(0, std::min(r.right, m.right) - std::max(r.left, m.left));
  const long long h = std::max(0, std::min(r.bottom, m.bottom) - std::max(r.top, m.top));
  return w * h;
}

long long Area(const Rect& r) {
  return static_cast<long long>(std::max(0, r.right - r.left)) * std::max(0, r.bottom - r.top);
}

Rect Shifted(const Rect& r, int dx, int dy) {
  return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

}  // namespace

void TaskbarHold::OnNotice(intptr_t notice) {
  switch (notice) {
    case kMenuOpening:
    case kMenuShown: forMenu_ = true; break;
    case kMenuHidden: forMenu_ = false; break;
    case kSideBarOn: sideBar_ = true; break;
    case kSideBarOff: sideBar_ = false; break;
    default: break;
  }
}

void TaskbarHold::Release() {
  forMenu_ = false;
  sideBar_ = false;
}

std::optional<Rect> TaskbarHold::Placement(const Rect& taskbar, const Rect& monitor) {
  if (Holding()) {
    const auto shown = ShownPlace(taskbar, monitor);
    if (!shown) return std::nullopt;
    if (moved_) moved_->to = *shown;
    else moved_ = Moved{taskbar, *shown};
    return shown;
  }
  if (!moved_) return std::nullopt;
  const Moved moved = *moved_;
  moved_.reset();
  // Moved since by someone else (the user, a new thickness): that place is theirs.
  if (taskbar != moved.to) return std::nullopt;
  return moved.from;
}

std::optional<Rect> ShownPlace(const Rect& t, const Rect& m) {
  if (t.bottom > m.bottom) return Shifted(t, 0, std::max(m.bottom - t.bottom, m.top - t.top));
  if (t.top < m.top) return Shifted(t, 0, std::min(m.top - t.top, m.bottom - t.bottom));
  if (t.right > m.right) return Shifted(t, std::max(m.right - t.right, m.left - t.left), 0);
  if (t.left < m.left) return Shifted(t, std::min(m.left - t.left, m.right - t.right), 0);
  return std::nullopt;
}

bool HidesMore(const Rect& now, const Rect& proposed, const Rect& monitor) {
  // Shares compared without division: visible(p) / area(p) < visible(n) / area(n).
  return VisibleArea(proposed, monitor) * Area(now) < VisibleArea(now, monitor) * Area(proposed);
}

}  // namespace menuvo::taskbar_hook
