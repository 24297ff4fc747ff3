#include "taskbar_hold.h"

#include <algorithm>

namespace menuvo::taskbar_hook {
namespace {

constexpr intptr_t kMenuOpening = 2;
constexpr intptr_t kMenuHidden = 3;
constexpr intptr_t kMenuShown = 4;

long long VisibleArea(const Rect& r, const Rect& m) {
  const long long w = std::max(0, std::min(r.right, m.right) - std::max(r.left, m.left));
  const long long h = std::max(0, std::min(r.bottom, m.bottom) - std::max(r.top, m.top));
  return w * h;
}

Rect Shifted(const Rect& r, int dx, int dy) {
  return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

}  // namespace

void TaskbarHold::OnNotice(intptr_t notice) {
  if (notice == kMenuOpening || notice == kMenuShown) holding_ = true;
  if (notice == kMenuHidden) holding_ = false;
}

std::optional<Rect> ShownPlace(const Rect& t, const Rect& m) {
  if (t.bottom > m.bottom) return Shifted(t, 0, std::max(m.bottom - t.bottom, m.top - t.top));
  if (t.top < m.top) return Shifted(t, 0, std::min(m.top - t.top, m.bottom - t.bottom));
  if (t.right > m.right) return Shifted(t, std::max(m.right - t.right, m.left - t.left), 0);
  if (t.left < m.left) return Shifted(t, std::min(m.left - t.left, m.right - t.right), 0);
  return std::nullopt;
}

bool HidesMore(const Rect& now, const Rect& proposed, const Rect& monitor) {
  return VisibleArea(proposed, monitor) < VisibleArea(now, monitor);
}

}  // namespace menuvo::taskbar_hook
